#include "knowledge/StatementSubjects.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

namespace zerelda {
namespace {

// Each character as groups of 7 bits, lowest first, each but the last with
// its top bit set: a letter of a-z is one byte, and two texts pack alike
// only when they are the same. A piece of a text packs to a piece of its
// packing; the other way round, a packed piece can also begin inside a
// character of several bytes.
void AppendPacked(std::string& out, TextView text) {
  // The room first, then the bytes written straight in: a statement is
  // looked up by its packing, so this runs for every statement scored.
  // Most are plain ASCII, a byte a character.
  const std::size_t at = out.size();
  std::uint32_t all = 0;
  for (const char32_t c : text) all |= c;
  if (all < 0x80) {
    out.resize(at + text.size());
    std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char32_t c) { return static_cast<char>(c); });
    return;
  }
  std::size_t size = text.size();
  for (const char32_t c : text) {
    size += static_cast<std::size_t>(c >= 1u << 7) + (c >= 1u << 14) + (c >= 1u << 21) + (c >= 1u << 28);
  }
  out.resize(at + size);
  char* next = out.data() + at;
  for (const char32_t c : text) {
    auto value = static_cast<std::uint32_t>(c);
    for (; value >= 0x80; value >>= 7) *next++ = static_cast<char>(0x80 | (value & 0x7F));
    *next++ = static_cast<char>(value);
  }
}

void AppendUnpacked(Text& out, std::string_view packed) {
  std::uint32_t value = 0;
  int shift = 0;
  for (const char byte : packed) {
    const auto bits = static_cast<unsigned char>(byte);
    value |= static_cast<std::uint32_t>(bits & 0x7F) << shift;
    shift += 7;
    if (bits < 0x80) {
      out.push_back(static_cast<char32_t>(value));
      value = 0;
      shift = 0;
    }
  }
}

std::string Packed(TextView text) {
  std::string packed;
  AppendPacked(packed, text);
  return packed;
}

}  // namespace

StatementSubjects::StatementSubjects(std::size_t mostKept, std::size_t mostBytes)
    : mostKept_(std::max<std::size_t>(mostKept, 1)),
      mostBytes_(std::min<std::size_t>(mostBytes, std::numeric_limits<std::uint32_t>::max())),
      slots_(std::bit_ceil(2 * mostKept_)) {}

StatementSubjects::Subject StatementSubjects::Give(const Entry& entry) {
  const std::string_view block(block_);
  const std::size_t subjectAt = std::size_t{entry.at} + entry.statementSize;
  given_.clear();
  AppendUnpacked(given_, block.substr(subjectAt, entry.subjectSize));
  const std::size_t subjectLength = given_.size();
  AppendUnpacked(given_, block.substr(subjectAt + entry.subjectSize, entry.wordSize));
  return {TextView(given_).substr(0, subjectLength), TextView(given_).substr(subjectLength)};
}

StatementSubjects::Subject StatementSubjects::Give(TextView subject, TextView word) {
  given_.assign(subject).append(word);
  return {TextView(given_).substr(0, subject.size()), TextView(given_).substr(subject.size())};
}

std::optional<StatementSubjects::Subject> StatementSubjects::Find(TextView statement) {
  key_.clear();
  AppendPacked(key_, statement);
  const std::uint64_t hash = std::hash<std::string_view>{}(key_);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot slot = slots_[at];
    if (slot.entry == 0) return std::nullopt;
    if (slot.tag != tag) continue;
    const Entry& entry = entries_[slot.entry - 1];
    if (entry.hash == hash && StatementOf(entry) == key_) return Give(entry);
  }
}

void StatementSubjects::Place(std::uint32_t index) {
  const std::uint64_t hash = entries_[index].hash;
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = {static_cast<std::uint32_t>(hash >> 32), index + 1};
}

StatementSubjects::Subject StatementSubjects::Keep(TextView statement, TextView subject, TextView word) {
  const std::size_t before = block_.size();
  AppendPacked(block_, statement);
  const std::size_t statementEnd = block_.size();
  AppendPacked(block_, subject);
  const std::size_t subjectEnd = block_.size();
  AppendPacked(block_, word);
  const std::size_t size = block_.size() - before;
  if (entries_.size() >= mostKept_ || block_.size() > mostBytes_) {
    // Full: what stands before it goes.
    block_.erase(0, before);
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }
  if (size > mostBytes_) {
    // Too long to keep at all.
    block_.clear();
    return Give(subject, word);
  }
  const std::size_t at = block_.size() - size;
  const std::string_view packed = std::string_view(block_).substr(at, statementEnd - before);
  entries_.push_back({std::hash<std::string_view>{}(packed), static_cast<std::uint32_t>(at),
                      static_cast<std::uint32_t>(statementEnd - before), static_cast<std::uint32_t>(subjectEnd - statementEnd),
                      static_cast<std::uint32_t>(before + size - subjectEnd)});
  Place(static_cast<std::uint32_t>(entries_.size() - 1));
  return Give(subject, word);
}

void StatementSubjects::ForgetHolding(std::span<const TextView> pieces) {
  if (pieces.empty()) return;
  std::vector<std::string> packedPieces;
  packedPieces.reserve(pieces.size());
  for (const TextView piece : pieces) packedPieces.push_back(Packed(piece));
  // What is kept moves down over what is forgotten, in the same order.
  std::size_t kept = 0;
  std::uint32_t keptEnd = 0;
  for (const Entry& entry : entries_) {
    const std::string_view statement = StatementOf(entry);
    const bool holds = std::any_of(packedPieces.begin(), packedPieces.end(),
                                   [&](const std::string& piece) { return statement.find(piece) != std::string_view::npos; });
    if (holds) continue;
    const std::uint32_t size = entry.statementSize + entry.subjectSize + entry.wordSize;
    if (entry.at != keptEnd) {
      std::copy(block_.begin() + entry.at, block_.begin() + entry.at + size, block_.begin() + keptEnd);
    }
    entries_[kept] = entry;
    entries_[kept].at = keptEnd;
    keptEnd += size;
    ++kept;
  }
  if (kept == entries_.size()) return;
  block_.resize(keptEnd);
  entries_.resize(kept);
  std::fill(slots_.begin(), slots_.end(), Slot{});
  for (std::uint32_t index = 0; index < kept; ++index) Place(index);
}

void StatementSubjects::Clear() {
  block_.clear();
  entries_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{});
}

}  // namespace zerelda
