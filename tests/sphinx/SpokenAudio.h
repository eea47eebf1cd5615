// Real speech for the recogniser's tests and benchmark: flite's "slt" voice,
// synthesised at run time into a folder of the build.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sphinx/SpeechAudio.h"

extern char** environ;

namespace zerelda::spoken {

// Runs a program with its arguments as they are (no shell); true when it
// ends with status 0.
inline bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string FileNameFor(const std::string& text) {
  std::string name;
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + ".wav";
}

// The WAV file of `text` spoken, made once; empty when flite fails.
inline std::string Say(const std::string& folder, const std::string& text) {
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + FileNameFor(text);
  if (std::filesystem::exists(path)) return path;
  // Tests running side by side may make the same phrase at once.
  const std::string part = path + "." + std::to_string(getpid()) + ".part.wav";
  if (!Run({"flite", "-voice", "slt", "-t", text, "-o", part})) return {};
  std::filesystem::rename(part, path);
  return path;
}

inline std::vector<std::int16_t> SpokenSamples(const std::string& folder, const std::string& text) {
  std::string error;
  const std::string path = Say(folder, text);
  if (path.empty()) return {};
  return ReadSpeechWav(path, error).value_or(std::vector<std::int16_t>{});
}

inline std::vector<std::int16_t> Silence(double seconds) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kSpeechRate), 0);
}

inline void Append(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// 16 kHz mono 16-bit.
inline bool WriteSpeechWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  const auto put = [](std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  put(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);
  put(bytes, 1, 2);
  put(bytes, 1, 2);
  put(bytes, kSpeechRate, 4);
  put(bytes, kSpeechRate * 2, 4);
  put(bytes, 2, 2);
  put(bytes, 16, 2);
  bytes += "data";
  put(bytes, dataSize, 4);
  for (std::int16_t sample : samples) put(bytes, static_cast<std::uint16_t>(sample), 2);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace zerelda::spoken
