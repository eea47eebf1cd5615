// Writes the alarm clock's sounds: siren.wav, cuckoo.wav and bell.wav, as
// 16-bit PCM mono WAV files at 22050 Hz, into the folder given.
//
//   soundgen FOLDER
//
// Each sound is synthesised from a few sine waves, scaled to a peak of
// -3 dBFS and faded in and out over a few milliseconds so that it never
// starts or stops with a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.707;  // -3 dBFS

using Samples = std::vector<double>;

// A tone whose frequency moves over time, with its phase carried along so
// that the sweep has no jumps.
Samples Sweep(double seconds, const std::function<double(double)>& frequencyAt,
              const std::vector<double>& harmonics) {
  Samples out(static_cast<std::size_t>(seconds * kRate));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * frequencyAt(t) / kRate;
    double value = 0;
    for (std::size_t h = 0; h < harmonics.size(); ++h) value += harmonics[h] * std::sin((h + 1) * phase);
    out[i] = value;
  }
  return out;
}

// A rising and falling wail, twice: 600 Hz up to 1250 Hz and back.
Samples Siren() {
  const double cycle = 1.25;
  return Sweep(
      2 * cycle,
      [cycle](double t) {
        const double position = std::fmod(t, cycle) / cycle;
        return 925 - 325 * std::cos(2 * kPi * position);
      },
      {1.0, 0.25, 0.12, 0.05});
}

// One soft, slightly hollow pipe note with a quick attack and a gentle
// release, as a cuckoo clock's bellows give it.
Samples PipeNote(double frequency, double seconds) {
  Samples note = Sweep(seconds, [frequency](double) { return frequency; }, {1.0, 0.18, 0.3, 0.06});
  for (std::size_t i = 0; i < note.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = t < 0.025 ? 0.5 * (1 - std::cos(kPi * t / 0.025)) : 1.0;
    const double release = std::min(1.0, (seconds - t) / 0.08);
    note[i] *= attack * std::max(0.0, release) * std::exp(-1.2 * t);
  }
  return note;
}

// The call itself: a high note and a major third below it.
Samples Cuckoo() {
  Samples call = PipeNote(740.0, 0.30);
  call.resize(call.size() + static_cast<std::size_t>(0.12 * kRate), 0.0);
  const Samples second = PipeNote(587.3, 0.55);
  call.insert(call.end(), second.begin(), second.end());
  return call;
}

// A struck bell: partials at the inharmonic ratios of a bell's modes, the
// higher ones dying away faster than the hum.
Samples Bell() {
  struct Partial {
    double ratio;
    double level;
    double decay;  // per second
  };
  constexpr Partial kPartials[] = {
      {0.50, 0.35, 1.2}, {1.00, 0.60, 1.7}, {1.19, 0.40, 2.1}, {1.50, 0.25, 2.5},
      {2.00, 0.45, 3.0}, {2.74, 0.18, 4.0}, {3.76, 0.10, 5.0},
  };
  const double strike = 880.0;
  const double seconds = 2.6;
  // The last of the hum is let go gently rather than cut.
  const double release = 0.5;
  Samples out(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double value = 0;
    for (const Partial& p : kPartials) {
      value += p.level * std::exp(-p.decay * t) * std::sin(2 * kPi * strike * p.ratio * t);
    }
    const double left = seconds - t;
    out[i] = left < release ? value * 0.5 * (1 - std::cos(kPi * left / release)) : value;
  }
  return out;
}

void FadeAndScale(Samples& samples) {
  const std::size_t fade = std::min<std::size_t>(samples.size() / 2, static_cast<std::size_t>(0.005 * kRate));
  for (std::size_t i = 0; i < fade; ++i) {
    const double gain = static_cast<double>(i) / fade;
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  if (peak == 0) return;
  for (double& s : samples) s *= kPeak / peak;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string WaveFile(const Samples& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);        // format chunk size
  PutLittleEndian(out, 1, 2);         // PCM
  PutLittleEndian(out, 1, 2);         // mono
  PutLittleEndian(out, kRate, 4);
  PutLittleEndian(out, kRate * 2, 4); // bytes per second
  PutLittleEndian(out, 2, 2);         // bytes per frame
  PutLittleEndian(out, 16, 2);        // bits per sample
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (double s : samples) {
    const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
    PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
  }
  return out;
}

bool Write(const std::string& path, Samples samples) {
  FadeAndScale(samples);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = WaveFile(samples);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = Write(folder + "/siren.wav", Siren()) && Write(folder + "/cuckoo.wav", Cuckoo()) &&
                       Write(folder + "/bell.wav", Bell());
  if (!written) {
    std::fprintf(stderr, "soundgen: cannot write the sounds into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
