/*
 * Tests the WAV reader and the converter that turns a supported PCM or float stream into 16-bit
 * mono speech samples. Small helpers build RIFF files byte by byte in little-endian order, so each
 * case controls exactly which chunks and sizes the parser meets. ParseWav is checked for what it
 * accepts and for the wording of each refusal. SpeechConverter is checked sample by sample for
 * each format, for input split at any byte boundary, and, through its resampler, for the level and
 * pitch of sine tones. Every conversion here is a Push followed by a Flush into the same vector.
 */
#include "sphinx/SpeechAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace zerelda {
namespace {

// Writes the low `size` bytes of value, least significant first: Le(0x0102, 2) gives the bytes
// 0x02 then 0x01.
std::string Le(std::uint32_t value, int size) {
  std::string out;
  for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// Builds a RIFF chunk from a four-byte id, a little-endian size, the payload, and one zero pad
// byte when the payload length is odd. A nonzero `declared` replaces the true size, so a case can
// claim more bytes than follow. Zero means the payload size is used.
std::string Chunk(const std::string& id, const std::string& payload, std::uint32_t declared = 0) {
  std::string chunk = id + Le(declared ? declared : static_cast<std::uint32_t>(payload.size()), 4) + payload;
  if (payload.size() % 2) chunk += '\0';
  return chunk;
}

// Builds a 16-byte format body whose block align and byte rate come from the other fields. For 2
// channels of 16 bits at 16000 Hz, the block is 2*16/8 = 4 bytes and the byte rate is 64000.
std::string FormatChunk(int tag, int channels, int rate, int bits) {
  const int block = channels * bits / 8;
  return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2));
}

// The RIFF size counts the four bytes of "WAVE" and every chunk after it, but not "RIFF" or the
// size field itself.
std::string Riff(const std::string& chunks) { return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks; }

// Views the string's bytes without copying, so the span is valid only while the string lives.
std::span<const std::byte> Bytes(const std::string& bytes) {
  return {reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()};
}

// Converts everything in a single Push followed by Flush. This is the reference that the
// block-splitting test compares against.
std::vector<std::int16_t> Convert(AudioFormat format, const std::string& bytes) {
  SpeechConverter converter(format);
  std::vector<std::int16_t> out;
  converter.Push(Bytes(bytes), out);
  converter.Flush(out);
  return out;
}

// A tone as 16-bit stereo, both channels alike.
std::string StereoTone(double frequency, int rate, double seconds, double amplitude) {
  std::string bytes;
  // Truncates to whole frames: 0.5 s at 44100 Hz gives 22050 frames.
  const int count = static_cast<int>(rate * seconds);
  for (int i = 0; i < count; ++i) {
    // Scaling by 32767 keeps amplitude 1 inside int16.
    const auto sample = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * std::numbers::pi * frequency * i / rate));
    // The uint16 cast keeps the two's-complement bits of negative samples for Le. Both channels
    // get the same value, so averaging them changes nothing.
    bytes += Le(static_cast<std::uint16_t>(sample), 2) + Le(static_cast<std::uint16_t>(sample), 2);
  }
  return bytes;
}

// Root mean square over [from, to), divided by 32768 so that full scale is 1.0. A sine of
// amplitude 0.5 gives about 0.5/sqrt(2) = 0.354.
double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(to - from)) / 32768.0;
}

// A data size declared past the end of the file is cut to the bytes present. In stereo 16-bit the
// block is 4 bytes, so 9 data bytes keep 8.
TEST(ParseWav, ReadsWhatItCanAndNamesWhatItCannot) {
  // Mono 16-bit at 16 kHz has a 2-byte block, so the four samples make 8 data bytes.
  const std::string pcm = FormatChunk(1, 1, 16000, 16);
  const std::string fourSamples = Le(1, 2) + Le(2, 2) + Le(3, 2) + Le(4, 2);
  // In the extensible case, substr(8) drops the id and size of a plain format chunk. The case then
  // appends an extension size of 22, valid bits, a channel mask, and a 16-byte subformat that
  // begins with tag 3.
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t dataBytes;  // when it is read
    const char* error;      // when it is refused
  } cases[] = {
      {"plain", Riff(pcm + Chunk("data", fourSamples)), 8, nullptr},
      {"odd chunk padded before the format", Riff(Chunk("LIST", "abc") + pcm + Chunk("data", fourSamples)), 8, nullptr},
      {"unfinished stream: size past the end", Riff(pcm + Chunk("data", fourSamples, 0xFFFFFFFF)), 8, nullptr},
      {"half a frame at the end is dropped", Riff(FormatChunk(1, 2, 16000, 16) + Chunk("data", fourSamples + "x")), 8,
       nullptr},
      {"extensible float", Riff(Chunk("fmt ", FormatChunk(0xFFFE, 1, 48000, 32).substr(8) + Le(22, 2) + Le(32, 2) +
                                                   Le(4, 4) + Le(3, 2) + std::string(14, 'g')) +
                                Chunk("data", fourSamples)),
       8, nullptr},
      {"not RIFF", "RIFX" + Riff(pcm).substr(4), 0, "not a WAV file"},
      {"too short", "RIFF", 0, "not a WAV file"},
      {"ADPCM", Riff(FormatChunk(2, 1, 16000, 4) + Chunk("data", fourSamples)), 0, "unsupported WAV encoding (format 2"},
      {"12-bit PCM", Riff(FormatChunk(1, 1, 16000, 12) + Chunk("data", fourSamples)), 0, "unsupported WAV encoding"},
      {"no channels", Riff(FormatChunk(1, 0, 16000, 16) + Chunk("data", fourSamples)), 0, "0 channels"},
      {"data before format", Riff(Chunk("data", fourSamples) + pcm), 0, "without a format chunk before its data"},
      {"no data", Riff(pcm), 0, "without a data chunk"},
      {"truncated format", Riff(Chunk("fmt ", "abcd")), 0, "format chunk is too short"},
  };
  // Expected errors match as substrings, so a message may carry more detail, such as whatever
  // follows "(format 2".
  for (const Case& c : cases) {
    std::string error;
    const std::optional<WavAudio> audio = ParseWav(c.bytes, error);
    if (c.error) {
      EXPECT_FALSE(audio) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
      continue;
    }
    // ASSERT ends the test at the first case that fails to parse, before the next line
    // dereferences an empty optional.
    ASSERT_TRUE(audio) << c.name << ": " << error;
    EXPECT_EQ(audio->data.size(), c.dataBytes) << c.name;
  }
}

TEST(ParseWav, KnowsTheFormat) {
  std::string error;
  // 12 zero bytes are two frames of 6 bytes each. Only the format fields are checked.
  const auto audio = ParseWav(Riff(FormatChunk(1, 2, 44100, 24) + Chunk("data", std::string(12, '\0'))), error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->format.rate, 44100);
  EXPECT_EQ(audio->format.channels, 2);
  EXPECT_EQ(audio->format.sample, SampleFormat::Int24);
}

// The expected values work out as follows. 8-bit is offset by 128 and shifted up 8 bits: 0x80
// gives 0, 0xFF gives 127*256 = 32512, and 0x00 gives -32768. 24- and 32-bit keep their top 16
// bits, so 0x000100 and 0x00010000 both give 1. Floats times 32768 are clamped: 1.0 gives 32767
// and 0.5 gives 16384. Stereo pairs average: (1000+3000)/2 = 2000 and (-1-3)/2 = -2.
TEST(SpeechConverter, ReadsEverySampleFormatAndAveragesChannels) {
  float one = 1.0f, minusOne = -1.0f, half = 0.5f;
  std::string floats(12, '\0');
  // memcpy puts the float's bits into the string in host byte order.
  std::memcpy(floats.data(), &one, 4);
  std::memcpy(floats.data() + 4, &minusOne, 4);
  std::memcpy(floats.data() + 8, &half, 4);
  struct Case {
    const char* name;
    AudioFormat format;
    std::string bytes;
    std::vector<std::int16_t> expected;
  } cases[] = {
      {"16-bit mono passes through", {16000, 1, SampleFormat::Int16}, Le(0x8000, 2) + Le(0x7FFF, 2) + Le(5, 2),
       {-32768, 32767, 5}},
      {"8-bit is unsigned", {16000, 1, SampleFormat::UInt8}, std::string("\x80\xFF\x00", 3), {0, 32512, -32768}},
      {"24-bit keeps the top bits", {16000, 1, SampleFormat::Int24}, Le(0x800000, 3) + Le(0x7FFFFF, 3) + Le(0x000100, 3),
       {-32768, 32767, 1}},
      {"32-bit", {16000, 1, SampleFormat::Int32}, Le(0x80000000, 4) + Le(0x00010000, 4), {-32768, 1}},
      {"float is clamped", {16000, 1, SampleFormat::Float32}, floats, {32767, -32768, 16384}},
      {"stereo is averaged", {16000, 2, SampleFormat::Int16}, Le(1000, 2) + Le(3000, 2) + Le(0xFFFF, 2) + Le(0xFFFD, 2),
       {2000, -2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.format, c.bytes), c.expected) << c.name;
}

// Feeding the bytes in blocks of odd, changing sizes must give exactly the samples of one Push.
// The converter therefore has to carry partial samples, partial frames and resampler state across
// calls.
TEST(SpeechConverter, BlocksOfAnySizeGiveTheSameSamplesAsOneBlock) {
  const AudioFormat format{44100, 2, SampleFormat::Int16};
  const std::string bytes = StereoTone(440, 44100, 0.5, 0.5) + StereoTone(2500, 44100, 0.5, 0.3);
  const std::vector<std::int16_t> whole = Convert(format, bytes);

  SpeechConverter converter(format);
  std::vector<std::int16_t> pieces;
  // Odd sizes, so that frames and even samples are split between blocks.
  std::size_t at = 0;
  // Block sizes run 1, 8, 57, 400, 775 and so on: size*7 mod 1013, plus one, always between 1 and
  // 1013.
  for (std::size_t size = 1; at < bytes.size(); size = size * 7 % 1013 + 1) {
    // The last block is cut to the bytes that remain.
    const std::size_t count = std::min(size, bytes.size() - at);
    converter.Push(Bytes(bytes).subspan(at, count), pieces);
    at += count;
  }
  converter.Flush(pieces);
  EXPECT_EQ(pieces, whole);
}

// Each one-second stereo tone must come out as about kSpeechRate samples. Tones inside the band
// keep their RMS of 0.354, while tones above it must come out near silence.
TEST(Resampler, KeepsSpeechBandAndRejectsWhatWouldAlias) {
  struct Case {
    int rate;
    double frequency;
    double expectedRms;  // of a tone of amplitude 0.5 (RMS 0.354)
    double tolerance;
  } cases[] = {
      {44100, 1000, 0.354, 0.01}, {48000, 3000, 0.354, 0.01}, {22050, 6000, 0.354, 0.015},
      {8000, 1000, 0.354, 0.01},  // upsampling
      // Above the 8 kHz limit of the output: folded back into the speech band without the filter.
      {48000, 12000, 0.0, 0.005}, {44100, 9500, 0.0, 0.01},
  };
  for (const Case& c : cases) {
    const std::vector<std::int16_t> out = Convert({c.rate, 2, SampleFormat::Int16}, StereoTone(c.frequency, c.rate, 1.0, 0.5));
    // One second in gives one second out, within 2 samples.
    EXPECT_NEAR(static_cast<double>(out.size()), kSpeechRate, 2) << c.rate << " Hz";
    // The middle, away from the ends where the filter sees silence.
    EXPECT_NEAR(Rms(out, 2000, out.size() - 2000), c.expectedRms, c.tolerance) << c.frequency << " Hz at " << c.rate;
  }
}

// Counts sign changes in the output: a tone that kept its pitch crosses zero twice per period.
TEST(Resampler, KeepsThePitch) {
  const std::vector<std::int16_t> out = Convert({44100, 2, SampleFormat::Int16}, StereoTone(1000, 44100, 1.0, 0.5));
  int crossings = 0;
  // Starting at 1001 skips the start of the output, and each change of sign between neighbours
  // counts once.
  for (std::size_t i = 1001; i < 15000; ++i) crossings += (out[i - 1] < 0) != (out[i] < 0);
  // 1000 Hz over 14000 samples at 16 kHz: 875 periods, two crossings each.
  EXPECT_NEAR(crossings, 1750, 2);
}

}  // namespace
}  // namespace zerelda
