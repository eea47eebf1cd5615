/*
 * Walks the chunks of a RIFF WAVE file through a reader the caller supplies. The code keeps the
 * last "fmt " chunk it has seen. At the first "data" chunk after it, the code checks that format
 * and returns where the samples start and how many whole-frame bytes the file really holds. All
 * bytes come through readAt, so no file API is needed here, and any short read ends the search
 * with nothing.
 */
#include "qt/alarm/WaveLayout.h"

#include <algorithm>

namespace zerelda {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Joins count bytes from `at`, least significant first; bytes must hold at + count bytes. For
// example, 0x44 0xAC gives 0xAC44 = 44100.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// Reads the fixed fields at offsets 0, 2, 4, 12 and 14; the bytes at 8 to 11 are not used.
std::optional<Format> ReadFormat(const std::string& body) {
  if (body.size() < 16) return std::nullopt;
  Format format;
  format.tag = static_cast<std::uint16_t>(LittleEndian(body, 0, 2));
  format.channels = static_cast<int>(LittleEndian(body, 2, 2));
  format.sampleRate = static_cast<int>(LittleEndian(body, 4, 4));
  format.blockAlign = static_cast<int>(LittleEndian(body, 12, 2));
  format.bits = static_cast<int>(LittleEndian(body, 14, 2));
  // The extensible form keeps the real tag at the start of its sub-format.
  if (format.tag == kExtensible) {
    // The sub-format begins at offset 24 of the extensible body, so two more bytes than that are
    // needed.
    if (body.size() < 26) return std::nullopt;
    format.tag = static_cast<std::uint16_t>(LittleEndian(body, 24, 2));
  }
  return format;
}

// Float is accepted only at 32 bits. PCM is accepted only at 8, 16 or 32 bits, so 24-bit PCM gives
// nothing.
std::optional<WaveSample> SampleOf(const Format& format) {
  if (format.tag == kFloat && format.bits == 32) return WaveSample::Float32;
  if (format.tag != kPcm) return std::nullopt;
  if (format.bits == 8) return WaveSample::UInt8;
  if (format.bits == 16) return WaveSample::Int16;
  if (format.bits == 32) return WaveSample::Int32;
  return std::nullopt;
}

}  // namespace

std::optional<WaveLayout> ReadWaveLayout(const ReadBytesAt& readAt, std::uint64_t fileSize) {
  const std::string riff = readAt(0, 12);
  if (riff.size() < 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0) return std::nullopt;
  std::optional<Format> format;
  std::uint64_t at = 12;
  // The loop goes on only while a whole 8-byte chunk header still fits in the file.
  while (at + 8 <= fileSize) {
    const std::string header = readAt(at, 8);
    if (header.size() < 8) return std::nullopt;
    const std::string id = header.substr(0, 4);
    const std::uint64_t size = LittleEndian(header, 4, 4);
    const std::uint64_t body = at + 8;
    if (id == "fmt ") {
      // The read is capped at 40 bytes, which covers the extensible form's fields.
      format = ReadFormat(readAt(body, static_cast<std::size_t>(std::min<std::uint64_t>(size, 40))));
      if (!format) return std::nullopt;
    } else if (id == "data") {
      if (!format) return std::nullopt;
      const std::optional<WaveSample> sample = SampleOf(*format);
      // With 2 channels of 16 bits a frame is 4 bytes, and blockAlign must equal exactly that.
      const int frameBytes = format->channels * format->bits / 8;
      if (!sample || format->channels < 1 || format->channels > 8 || format->blockAlign != frameBytes) {
        return std::nullopt;
      }
      if (format->sampleRate < 1000 || format->sampleRate > 384000) return std::nullopt;
      // A size claiming more than the file holds is clipped. With 603 bytes after the header and
      // 4-byte frames, present is 603 and bytes is 600.
      const std::uint64_t present = std::min(size, fileSize - body);
      const std::uint64_t bytes = present - present % static_cast<std::uint64_t>(frameBytes);
      if (bytes == 0) return std::nullopt;
      return WaveLayout{format->channels, format->sampleRate, *sample, body, bytes};
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1);
  }
  // Nothing is returned when no "data" chunk is found, and a "data" chunk before any "fmt " has
  // already returned nothing.
  return std::nullopt;
}

}  // namespace zerelda
