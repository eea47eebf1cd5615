// The alarm clock's sounds as a new program folder gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rate every file must declare, and the divisor that turns sample counts into seconds.
constexpr int kRate = 22050;

// Builds the value from the last byte down, shifting each earlier byte in below it, so bytes 10 00
// 00 00 give 16.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The samples of a 16-bit PCM mono WAV file at our rate, scaled to [-1, 1];
// every header field is checked on the way.
std::vector<double> ReadWave(const std::string& name) {
  // A missing file reads as no bytes, so the size check below fails instead of the header reads
  // going out of range.
  std::ifstream file(std::string(ZERELDA_DEFAULTS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  const std::string bytes = read.str();
  EXPECT_GE(bytes.size(), 44u);
  if (bytes.size() < 44) return {};
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(LittleEndian(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(LittleEndian(bytes, 16, 4), 16u);
  EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u) << "PCM";
  EXPECT_EQ(LittleEndian(bytes, 22, 2), 1u) << "mono";
  EXPECT_EQ(LittleEndian(bytes, 24, 4), static_cast<std::uint32_t>(kRate));
  EXPECT_EQ(LittleEndian(bytes, 28, 4), static_cast<std::uint32_t>(2 * kRate));
  EXPECT_EQ(LittleEndian(bytes, 32, 2), 2u);
  EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(LittleEndian(bytes, 40, 4), bytes.size() - 44);
  std::vector<double> samples;
  // Stepping two bytes while at + 1 is in range drops a trailing odd byte; dividing by 32768 keeps
  // every sample within [-1, 1).
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, at, 2)) / 32768.0);
  }
  return samples;
}

double Seconds(const std::vector<double>& samples) { return static_cast<double>(samples.size()) / kRate; }

// Root mean square between two times in seconds, with the end clamped to the samples; an empty
// stretch gives 0.
double Rms(const std::vector<double>& samples, double from, double to) {
  const auto first = static_cast<std::size_t>(from * kRate);
  const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += samples[i] * samples[i];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

// A rough pitch: zero crossings per second over a stretch.
double Crossings(const std::vector<double>& samples, double from, double to) {
  const auto first = static_cast<std::size_t>(from * kRate);
  const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
  int count = 0;
  for (std::size_t i = first + 1; i < last; ++i) count += (samples[i - 1] < 0) != (samples[i] < 0);
  // Each cycle crosses zero twice, so a pure 600 Hz tone gives about 1200 here.
  return count / (to - from);
}

// Each file is checked for length, loudness and quiet ends; ASSERT_FALSE stops a case whose file
// could not be read before front and back touch an empty vector.
TEST(GeneratedSounds, AreShortCleanPcmWithoutClipping) {
  struct Case {
    const char* name;
    double seconds;
  };
  const Case cases[] = {{"siren.wav", 2.5}, {"cuckoo.wav", 0.97}, {"bell.wav", 2.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> samples = ReadWave(c.name);
    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(Seconds(samples), c.seconds, 0.01);
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 0.9) << "too close to clipping";
    EXPECT_GT(peak, 0.5) << "too quiet";
    EXPECT_GT(Rms(samples, 0, Seconds(samples)), 0.05) << "silence";
    // Faded in and out: no click at either end.
    EXPECT_LT(std::abs(samples.front()), 0.01);
    EXPECT_LT(std::abs(samples.back()), 0.01);
  }
}

// Compares crossing rates between windows rather than absolute pitches, so the checks hold as long
// as the siren's rate rises by half and falls back, the cuckoo's first note runs 15% above the
// second, and the bell's late RMS is under a quarter of its start.
TEST(GeneratedSounds, SoundLikeWhatTheyAre) {
  const std::vector<double> siren = ReadWave("siren.wav");
  const double low = Crossings(siren, 0.0, 0.1);
  const double high = Crossings(siren, 0.57, 0.67);
  EXPECT_GT(high, 1.5 * low) << "the siren rises";
  EXPECT_LT(Crossings(siren, 1.2, 1.3), 0.8 * high) << "and falls again";

  const std::vector<double> cuckoo = ReadWave("cuckoo.wav");
  EXPECT_GT(Crossings(cuckoo, 0.05, 0.25), 1.15 * Crossings(cuckoo, 0.5, 0.8)) << "two falling notes";
  EXPECT_LT(Rms(cuckoo, 0.32, 0.40), 0.01) << "with a pause between them";

  const std::vector<double> bell = ReadWave("bell.wav");
  EXPECT_LT(Rms(bell, 2.0, 2.5), 0.25 * Rms(bell, 0.0, 0.5)) << "the bell dies away";
}

}  // namespace
