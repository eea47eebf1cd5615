// Says whether a recording is speech: loud enough, long enough, and with
// the rise and fall of syllables rather than silence, hiss or a steady tone;
// and how high the voice is.
//   speech_check FILE [RATE]
// FILE holds raw signed 16-bit little-endian mono samples at RATE (16000)
// a second, as `parec --raw --format=s16le --channels=1` writes them.
// Prints one line of key=value pairs; exits 0 for speech, 1 for none, 2 when
// the file cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kFrameSeconds = 0.02;
// A frame louder than this (-40 dBFS) has sound in it.
constexpr double kVoicedRms = 0.01;
// Speech peaks well above the noise floor (-26 dBFS).
constexpr double kMinimumPeak = 0.05;
constexpr double kMinimumVoicedSeconds = 0.3;
// Syllables make the loudness of the voiced frames swing; a tone or a hum
// stays put.
constexpr double kMinimumSwing = 0.3;

struct Measure {
  double seconds = 0;
  double peak = 0;
  double rms = 0;
  double voicedSeconds = 0;
  double spanStart = 0;
  double spanEnd = 0;
  double swing = 0;
  // The median pitch of the loud frames, in hertz; 0 when none has one.
  double pitch = 0;

  bool IsSpeech() const {
    return peak >= kMinimumPeak && voicedSeconds >= kMinimumVoicedSeconds && swing >= kMinimumSwing;
  }
};

std::vector<double> ReadSamples(const std::string& path, bool& ok) {
  std::ifstream file(path, std::ios::binary);
  ok = static_cast<bool>(file);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<double> samples;
  samples.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    samples.push_back(value / 32768.0);
  }
  return samples;
}

// Relative spread of the loudness of the voiced frames.
double Swing(const std::vector<double>& voicedRms) {
  if (voicedRms.size() < 2) return 0;
  double mean = 0;
  for (double value : voicedRms) mean += value;
  mean /= static_cast<double>(voicedRms.size());
  double variance = 0;
  for (double value : voicedRms) variance += (value - mean) * (value - mean);
  variance /= static_cast<double>(voicedRms.size());
  return mean > 0 ? std::sqrt(variance) / mean : 0;
}

// The strongest period between 60 and 400 Hz by autocorrelation: rough, but
// enough to tell a man's voice from one lifted by most of an octave.
double FramePitch(const std::vector<double>& samples, std::size_t start, std::size_t length, int rate) {
  const auto shortest = static_cast<std::size_t>(rate / 400);
  const auto longest = static_cast<std::size_t>(rate / 60);
  if (start + length + longest > samples.size()) return 0;
  double best = 0;
  std::size_t bestLag = 0;
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    double sum = 0;
    for (std::size_t i = start; i < start + length; ++i) sum += samples[i] * samples[i + lag];
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  return bestLag ? static_cast<double>(rate) / static_cast<double>(bestLag) : 0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

Measure MeasureSamples(const std::vector<double>& samples, int rate) {
  Measure measure;
  measure.seconds = static_cast<double>(samples.size()) / rate;
  const auto frameLength = static_cast<std::size_t>(rate * kFrameSeconds);
  double sumSquares = 0;
  std::vector<double> voicedRms;
  std::vector<double> pitches;
  bool anyVoiced = false;
  for (std::size_t start = 0; start + frameLength <= samples.size(); start += frameLength) {
    double frameSquares = 0;
    for (std::size_t i = start; i < start + frameLength; ++i) {
      frameSquares += samples[i] * samples[i];
      measure.peak = std::max(measure.peak, std::fabs(samples[i]));
    }
    sumSquares += frameSquares;
    const double frameRms = std::sqrt(frameSquares / static_cast<double>(frameLength));
    if (frameRms < kVoicedRms) continue;
    const double time = static_cast<double>(start) / rate;
    if (!anyVoiced) measure.spanStart = time;
    anyVoiced = true;
    measure.spanEnd = time + kFrameSeconds;
    measure.voicedSeconds += kFrameSeconds;
    voicedRms.push_back(frameRms);
    // Vowels are the loud part of speech, and they carry the pitch.
    if (frameRms >= 3 * kVoicedRms) {
      const double pitch = FramePitch(samples, start, frameLength, rate);
      if (pitch > 0) pitches.push_back(pitch);
    }
  }
  if (!samples.empty()) measure.rms = std::sqrt(sumSquares / static_cast<double>(samples.size()));
  measure.swing = Swing(voicedRms);
  measure.pitch = Median(pitches);
  return measure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: speech_check FILE [RATE]\n";
    return 2;
  }
  const int rate = argc == 3 ? std::stoi(argv[2]) : 16000;
  bool ok = false;
  const std::vector<double> samples = ReadSamples(argv[1], ok);
  if (!ok || rate <= 0) {
    std::cerr << "speech_check: cannot read " << argv[1] << "\n";
    return 2;
  }
  const Measure measure = MeasureSamples(samples, rate);
  std::printf("speech=%s seconds=%.2f peak=%.3f rms=%.4f voiced=%.2f span=%.2f start=%.2f end=%.2f swing=%.2f pitch=%.0f\n",
              measure.IsSpeech() ? "yes" : "no", measure.seconds, measure.peak, measure.rms, measure.voicedSeconds,
              measure.spanEnd - measure.spanStart, measure.spanStart, measure.spanEnd, measure.swing, measure.pitch);
  return measure.IsSpeech() ? 0 : 1;
}
