/*
 * Turns WAV files and capture blocks into the 16 kHz mono 16-bit samples the recogniser takes.
 * ParseWav walks the RIFF chunks to find an AudioFormat and frame-aligned data. SpeechConverter
 * keeps any frame split between blocks, averages each frame's channels into a float and rounds it
 * to 16 bits, passing it through a Resampler first when the rate differs. Resampler keeps input
 * history and a fractional read position between calls, so blocks may have any size; its Flush
 * ends the stream and returns it to its start state.
 */
#include "sphinx/SpeechAudio.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace zerelda {
namespace {

// Zero crossings of the sinc on each side, at the lower of the two rates.
constexpr int kZeroCrossings = 16;
// The pass band ends a little below the lower Nyquist frequency, so that the
// window's transition band stays clear of aliasing.
constexpr double kPassBand = 0.92;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Least significant byte first; callers check the bounds. The bytes 0x80 0x3E read with size 2
// give 16000.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

float SampleAt(const std::byte* p, SampleFormat format) {
  const auto byte = [p](int i) { return static_cast<std::uint32_t>(p[i]); };
  switch (format) {
    case SampleFormat::UInt8:
      return (static_cast<float>(byte(0)) - 128.0f) / 128.0f;
    case SampleFormat::Int16:
      return static_cast<float>(static_cast<std::int16_t>(byte(0) | byte(1) << 8)) / 32768.0f;
    case SampleFormat::Int24:
      // The bytes fill the top of a 32-bit word and the arithmetic shift right by 8 brings the
      // sign down: FF FF FF gives 0xFFFFFF00, which is -256, then -1.
      return static_cast<float>(static_cast<std::int32_t>(byte(0) << 8 | byte(1) << 16 | byte(2) << 24) >> 8) /
             8388608.0f;
    case SampleFormat::Int32:
      return static_cast<float>(static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24)) /
             2147483648.0f;
    case SampleFormat::Float32: {
      const std::uint32_t bits = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
      float value;
      std::memcpy(&value, &bits, sizeof value);
      // NaN and infinities become silence rather than entering the filter's sums.
      return std::isfinite(value) ? value : 0.0f;
    }
  }
  return 0.0f;
}

std::int16_t ToInt16(float sample) {
  // 1.0 gives 32768, which is clamped to 32767; -1.0 stays -32768.
  const float scaled = std::round(sample * 32768.0f);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

std::optional<SampleFormat> SampleFormatOf(std::uint16_t tag, int bits) {
  if (tag == kFormatFloat) return bits == 32 ? std::optional(SampleFormat::Float32) : std::nullopt;
  if (tag != kFormatPcm) return std::nullopt;
  switch (bits) {
    case 8: return SampleFormat::UInt8;
    case 16: return SampleFormat::Int16;
    case 24: return SampleFormat::Int24;
    case 32: return SampleFormat::Int32;
    default: return std::nullopt;
  }
}

std::optional<AudioFormat> ParseFormatChunk(std::string_view chunk, std::string& error) {
  // Bytes 0 to 15 hold every field read below.
  if (chunk.size() < 16) {
    error = "WAV format chunk is too short";
    return std::nullopt;
  }
  std::uint16_t tag = static_cast<std::uint16_t>(LittleEndian(chunk, 0, 2));
  const int channels = static_cast<int>(LittleEndian(chunk, 2, 2));
  const std::uint32_t rate = LittleEndian(chunk, 4, 4);
  const int bits = static_cast<int>(LittleEndian(chunk, 14, 2));
  // The extensible format carries its real tag in the first two bytes of the sub-format at offset
  // 24.
  if (tag == kFormatExtensible && chunk.size() >= 26) tag = static_cast<std::uint16_t>(LittleEndian(chunk, 24, 2));
  const std::optional<SampleFormat> sample = SampleFormatOf(tag, bits);
  if (!sample) {
    error = "unsupported WAV encoding (format " + std::to_string(tag) + ", " + std::to_string(bits) +
            " bits): only 8, 16, 24 or 32-bit PCM and 32-bit float can be read";
    return std::nullopt;
  }
  // These bounds also bound the Resampler: from 768000 Hz its scale is 1/48, so the filter reaches
  // ceil(16 × 48) = 768 inputs each way.
  if (channels < 1 || channels > 32 || rate < 1000 || rate > 768000) {
    error = "WAV file with " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
    return std::nullopt;
  }
  return AudioFormat{static_cast<int>(rate), channels, *sample};
}

}  // namespace

int AudioFormat::BytesPerSample() const {
  switch (sample) {
    case SampleFormat::UInt8: return 1;
    case SampleFormat::Int16: return 2;
    case SampleFormat::Int24: return 3;
    case SampleFormat::Int32:
    case SampleFormat::Float32: return 4;
  }
  return 2;
}

Resampler::Resampler(int inRate, int outRate) {
  const double scale = std::min(1.0, static_cast<double>(outRate) / inRate);
  step_ = static_cast<double>(inRate) / outRate;
  cutoff_ = 0.5 * scale * kPassBand;
  halfWidth_ = static_cast<int>(std::ceil(kZeroCrossings / scale));
  // These zeros stand for silence before the stream, so the first output, at position halfWidth,
  // falls on the first real input.
  history_.assign(halfWidth_, 0.0f);
  position_ = halfWidth_;
}

// The low-pass filter's impulse response, Blackman-windowed, at a distance
// in input samples.
float Resampler::Tap(double distance) const {
  const double width = halfWidth_;
  // At exactly ±halfWidth the Blackman window is already zero: 0.42 − 0.5 + 0.08.
  if (std::abs(distance) >= width) return 0.0;
  const double x = 2.0 * cutoff_ * distance;
  const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
  const double phase = std::numbers::pi * distance / width;
  const double window = 0.42 + 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
  // The 2 × cutoff factor makes the taps sum to about one, so a steady signal keeps its level.
  return static_cast<float>(2.0 * cutoff_ * sinc * window);
}

float Resampler::Interpolate(double position) const {
  const auto base = static_cast<std::ptrdiff_t>(std::floor(position));
  double sum = 0.0;
  // Covers 2 × halfWidth inputs around the position; callers only come here when all of them are
  // in history_.
  for (std::ptrdiff_t k = base - halfWidth_ + 1; k <= base + halfWidth_; ++k) {
    sum += history_[k] * Tap(position - static_cast<double>(k));
  }
  return static_cast<float>(sum);
}

void Resampler::Push(std::span<const float> in, std::vector<float>& out) {
  history_.insert(history_.end(), in.begin(), in.end());
  // An output waits until the window's right edge is inside the history.
  while (position_ + halfWidth_ < static_cast<double>(history_.size())) {
    out.push_back(Interpolate(position_));
    position_ += step_;
  }
  // Keeps halfWidth inputs before the floor of the position: with halfWidth 48 and position
  // 1000.5, 952 inputs are erased and the position becomes 48.5.
  const auto spent = static_cast<std::ptrdiff_t>(std::floor(position_)) - halfWidth_;
  if (spent <= 0) return;
  history_.erase(history_.begin(), history_.begin() + spent);
  position_ -= static_cast<double>(spent);
}

void Resampler::Flush(std::vector<float>& out) {
  // Only the outputs that fall inside the real input: the zeros just let
  // the filter reach them.
  const double end = static_cast<double>(history_.size());
  // The padding lets the window fit every position before `end`, where the real input stops.
  history_.insert(history_.end(), halfWidth_, 0.0f);
  while (position_ < end) {
    out.push_back(Interpolate(position_));
    position_ += step_;
  }
  history_.assign(halfWidth_, 0.0f);
  position_ = halfWidth_;
}

SpeechConverter::SpeechConverter(AudioFormat format) : format_(format) {
  if (format_.rate != kSpeechRate) resampler_.emplace(format_.rate, kSpeechRate);
}

void SpeechConverter::Push(std::span<const std::byte> bytes, std::vector<std::int16_t>& out) {
  const int frameSize = format_.BytesPerFrame();
  std::span<const std::byte> whole = bytes;
  // A split frame from the last block is completed by joining the new bytes to it; otherwise the
  // block is read in place.
  if (!partial_.empty()) {
    partial_.insert(partial_.end(), bytes.begin(), bytes.end());
    whole = partial_;
  }
  const std::size_t frames = whole.size() / frameSize;
  const std::size_t used = frames * frameSize;

  if (format_.IsSpeechFormat()) {
    // Already the recogniser's format: the little-endian bytes pass through, two per sample.
    for (std::size_t i = 0; i < used; i += 2) {
      out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(whole[i]) |
                                              static_cast<std::uint16_t>(whole[i + 1]) << 8));
    }
  } else {
    mono_.clear();
    const int sampleSize = format_.BytesPerSample();
    for (std::size_t frame = 0; frame < frames; ++frame) {
      const std::byte* p = whole.data() + frame * frameSize;
      float sum = 0.0f;
      for (int c = 0; c < format_.channels; ++c) sum += SampleAt(p + c * sampleSize, format_.sample);
      // Averaged, so two channels at 0.5 give 0.5, not 1.0.
      mono_.push_back(sum / static_cast<float>(format_.channels));
    }
    Emit(mono_, out);
  }

  // Built apart because `whole` may view partial_ itself. With 4-byte frames and 10 bytes, 8 bytes
  // are used and 2 wait for the next block.
  std::vector<std::byte> rest(whole.begin() + static_cast<std::ptrdiff_t>(used), whole.end());
  partial_ = std::move(rest);
}

void SpeechConverter::Emit(std::span<const float> mono, std::vector<std::int16_t>& out) {
  if (!resampler_) {
    std::transform(mono.begin(), mono.end(), std::back_inserter(out), ToInt16);
    return;
  }
  resampled_.clear();
  resampler_->Push(mono, resampled_);
  std::transform(resampled_.begin(), resampled_.end(), std::back_inserter(out), ToInt16);
}

void SpeechConverter::Flush(std::vector<std::int16_t>& out) {
  // A trailing part of a frame can never be converted.
  partial_.clear();
  if (!resampler_) return;
  resampled_.clear();
  resampler_->Flush(resampled_);
  std::transform(resampled_.begin(), resampled_.end(), std::back_inserter(out), ToInt16);
}

std::optional<WavAudio> ParseWav(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a WAV file (no RIFF/WAVE header)";
    return std::nullopt;
  }
  std::optional<AudioFormat> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    // A size past the end (a stream that was never finished) means "the rest".
    const std::size_t size = std::min<std::size_t>(LittleEndian(bytes, at + 4, 4), bytes.size() - at - 8);
    const std::string_view chunk = bytes.substr(at + 8, size);
    if (id == "fmt ") {
      format = ParseFormatChunk(chunk, error);
      if (!format) return std::nullopt;
    } else if (id == "data") {
      if (!format) {
        error = "WAV file without a format chunk before its data";
        return std::nullopt;
      }
      // 1001 bytes of 16-bit stereo keep 1000: whole 4-byte frames only.
      const std::size_t whole = chunk.size() / format->BytesPerFrame() * format->BytesPerFrame();
      const auto* first = reinterpret_cast<const std::byte*>(chunk.data());
      // The first data chunk ends the walk; later chunks are not read.
      return WavAudio{*format, std::vector<std::byte>(first, first + whole)};
    }
    // An odd size is followed by one pad byte. A clamped size puts `at` at or past the end, which
    // ends the loop.
    at += 8 + size + (size & 1);
  }
  error = format ? "WAV file without a data chunk" : "WAV file without a format chunk";
  return std::nullopt;
}

std::optional<WavAudio> ReadWav(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::optional<WavAudio> audio = ParseWav(bytes, error);
  if (!audio) error = path + ": " + error;
  return audio;
}

std::optional<std::vector<std::int16_t>> ReadSpeechWav(const std::string& path, std::string& error) {
  std::optional<WavAudio> audio = ReadWav(path, error);
  if (!audio) return std::nullopt;
  SpeechConverter converter(audio->format);
  std::vector<std::int16_t> samples;
  // Flush after the single Push drains the resampler, so the file's last samples are not lost.
  converter.Push(audio->data, samples);
  converter.Flush(samples);
  return samples;
}

}  // namespace zerelda
