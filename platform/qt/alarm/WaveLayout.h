// Where the sound is in a WAV file and how it is written, read from the
// file's chunks. Standard C++: the player does the reading.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zerelda {

enum class WaveSample { UInt8, Int16, Int32, Float32 };

struct WaveLayout {
  int channels = 0;
  int sampleRate = 0;
  WaveSample sample = WaveSample::Int16;
  std::uint64_t dataOffset = 0;
  // Whole frames only, and no more than the file holds.
  std::uint64_t dataBytes = 0;
  friend bool operator==(const WaveLayout&, const WaveLayout&) = default;
};

// Up to `count` bytes of the file from `offset`; fewer at its end.
using ReadBytesAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// Nothing unless the file is a RIFF WAVE with a "fmt " chunk of PCM (8, 16
// or 32 bits) or 32-bit float, plain or extensible, one to eight channels,
// followed by a "data" chunk with at least one frame in it. Other chunks
// are passed over. A file cut short plays the frames it still has.
std::optional<WaveLayout> ReadWaveLayout(const ReadBytesAt& readAt, std::uint64_t fileSize);

}  // namespace zerelda
