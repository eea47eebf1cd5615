// Audio for the recogniser: its model hears 16 kHz mono 16-bit samples, and
// microphones and WAV files come in many other shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zerelda {

inline constexpr int kSpeechRate = 16000;

enum class SampleFormat { UInt8, Int16, Int24, Int32, Float32 };

// Interleaved little-endian samples.
struct AudioFormat {
  int rate = kSpeechRate;
  int channels = 1;
  SampleFormat sample = SampleFormat::Int16;

  int BytesPerSample() const;
  int BytesPerFrame() const { return BytesPerSample() * channels; }
  bool IsSpeechFormat() const { return rate == kSpeechRate && channels == 1 && sample == SampleFormat::Int16; }
};

// Band-limited sample-rate conversion (windowed sinc), block by block, with
// the filter's state kept between blocks.
class Resampler {
 public:
  Resampler(int inRate, int outRate);
  void Push(std::span<const float> in, std::vector<float>& out);
  // Ends the stream: the samples still held by the filter; then it starts afresh.
  void Flush(std::vector<float>& out);

 private:
  float Interpolate(double position) const;
  float Tap(double distance) const;

  double step_;
  double cutoff_;
  int halfWidth_;
  std::vector<float> history_;
  double position_;
};

// Any AudioFormat to 16 kHz mono 16-bit: channels averaged, rate converted.
class SpeechConverter {
 public:
  explicit SpeechConverter(AudioFormat format);
  // Whole frames are converted; a frame split between blocks waits for the rest.
  void Push(std::span<const std::byte> bytes, std::vector<std::int16_t>& out);
  void Flush(std::vector<std::int16_t>& out);

 private:
  void Emit(std::span<const float> mono, std::vector<std::int16_t>& out);

  AudioFormat format_;
  std::vector<std::byte> partial_;
  std::optional<Resampler> resampler_;
  std::vector<float> mono_;
  std::vector<float> resampled_;
};

struct WavAudio {
  AudioFormat format;
  std::vector<std::byte> data;  // whole frames only
};

// PCM (8, 16, 24, 32 bits) or 32-bit float, any rate and channel count.
// Anything else is refused with the reason in `error`.
std::optional<WavAudio> ParseWav(std::string_view bytes, std::string& error);
std::optional<WavAudio> ReadWav(const std::string& path, std::string& error);

// The whole of a WAV file's audio as the recogniser hears it.
std::optional<std::vector<std::int16_t>> ReadSpeechWav(const std::string& path, std::string& error);

}  // namespace zerelda
