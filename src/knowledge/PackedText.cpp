#include "knowledge/PackedText.h"

#include <algorithm>
#include <cstring>

namespace zerelda {

namespace {

// 0x7F itself does not pack, so a byte of 0x7F always means "look aside".
bool Packs(char32_t c) { return c < 256 && c != PackedText::kStandIn; }

}  // namespace

char32_t PackedText::Aside(std::size_t index) const {
  const auto at = std::lower_bound(aside_.begin(), aside_.end(), index,
                                   [](const auto& entry, std::size_t value) { return entry.first < value; });
  if (at != aside_.end() && at->first == index) return at->second;
  return kStandIn;
}

template <bool kFolded>
void PackedText::AppendSliceAs(Text& out, std::size_t index, std::size_t count) const {
  if (index >= Size()) return;
  // The count is clamped to the end, so with Size 10, index 8 and count 5, two characters are
  // appended.
  count = std::min(count, Size() - index);
  const std::size_t first = out.size();
  out.resize(first + count);
  const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data()) + index;
  // Through plain pointers, folded by arithmetic and the stand-ins counted
  // rather than tested, so that the compiler widens many bytes at a time;
  // the characters the stand-ins stand for come after.
  char32_t* to = out.data() + first;
  std::size_t standIns = 0;
  for (std::size_t k = 0; k < count; ++k) {
    to[k] = kFolded ? FoldCase(bytes[k]) : bytes[k];
    standIns += bytes[k] == kStandIn;
  }
  for (std::size_t k = 0; standIns != 0 && k < count; ++k) {
    if (bytes[k] == kStandIn) to[k] = kFolded ? FoldCase(Aside(index + k)) : Aside(index + k);
  }
}

void PackedText::AppendSliceTo(Text& out, std::size_t index, std::size_t count) const {
  AppendSliceAs<false>(out, index, count);
}

void PackedText::AppendFoldedSliceTo(Text& out, std::size_t index, std::size_t count) const {
  AppendSliceAs<true>(out, index, count);
}

Text PackedText::Slice(std::size_t index, std::size_t count) const {
  Text out;
  AppendSliceTo(out, index, count);
  return out;
}

void PackedText::Append(char32_t c) {
  if (Packs(c)) {
    bytes_.push_back(static_cast<char>(c));
    return;
  }
  // A literal 0x7F gets no entry; Aside's fallback returns it. New entries go past every existing
  // position, so the order holds.
  if (c != kStandIn) aside_.emplace_back(static_cast<std::uint32_t>(bytes_.size()), c);
  bytes_.push_back(static_cast<char>(kStandIn));
}

void PackedText::Append(TextView text) {
  const std::size_t first = bytes_.size();
  bytes_.resize(first + text.size());
  char* out = bytes_.data() + first;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (Packs(c)) {
      out[k] = static_cast<char>(c);
      continue;
    }
    out[k] = static_cast<char>(kStandIn);
    if (c != kStandIn) aside_.emplace_back(static_cast<std::uint32_t>(first + k), c);
  }
}

void PackedText::AppendSlice(const PackedText& from, std::size_t index, std::size_t count) {
  if (index >= from.Size()) return;
  count = std::min(count, from.Size() - index);
  const std::size_t first = bytes_.size();
  // Entries in the copied range are rebased, so with index 10 and an entry at 12 appended at first
  // 100, the new entry sits at 102.
  bytes_.append(from.bytes_, index, count);
  auto at = std::lower_bound(from.aside_.begin(), from.aside_.end(), index,
                             [](const auto& entry, std::size_t value) { return entry.first < value; });
  for (; at != from.aside_.end() && at->first < index + count; ++at) {
    aside_.emplace_back(static_cast<std::uint32_t>(first + (at->first - index)), at->second);
  }
}

void PackedText::Clear() {
  bytes_.clear();
  aside_.clear();
}

void PackedText::Erase(std::size_t index, std::size_t count) {
  if (index >= Size()) return;
  count = std::min(count, Size() - index);
  bytes_.erase(index, count);
  // Entries inside the erased span go, and later ones move down by the count, keeping the order.
  std::erase_if(aside_, [&](const auto& entry) { return entry.first >= index && entry.first < index + count; });
  for (auto& entry : aside_) {
    if (entry.first >= index + count) entry.first -= static_cast<std::uint32_t>(count);
  }
}

void PackedText::MapBytes(const unsigned char (&table)[256]) {
  for (char& byte : bytes_) {
    const auto b = static_cast<unsigned char>(byte);
    if (b != kStandIn) byte = static_cast<char>(table[b]);
  }
}

void PackedText::Overwrite(std::size_t index, std::string_view ascii) {
  for (std::size_t k = 0; k < ascii.size() && index + k < Size(); ++k) {
    if (static_cast<unsigned char>(bytes_[index + k]) == kStandIn) {
      std::erase_if(aside_, [&](const auto& entry) { return entry.first == index + k; });
    }
    bytes_[index + k] = ascii[k];
  }
}

bool PackedText::NeedleBytes(TextView needle, bool ignoreCase, NeedleBuffer& out) {
  out.size = needle.size();
  // Needles of up to 64 characters use the inline buffer, and longer ones use the string.
  char* bytes = out.size <= sizeof out.inline_ ? out.inline_ : (out.more.resize(out.size), out.more.data());
  for (std::size_t k = 0; k < needle.size(); ++k) {
    // A character from 256 up, or 0x7F, cannot be matched byte-wise, so the caller falls back to
    // comparing characters.
    if (!Packs(needle[k])) return false;
    const auto byte = static_cast<unsigned char>(needle[k]);
    bytes[k] = static_cast<char>(ignoreCase ? FoldByte(byte) : byte);
  }
  out.data = bytes;
  return true;
}

bool PackedText::MatchesAt(TextView needle, std::size_t at, bool ignoreCase) const {
  if (at > Size() || needle.size() > Size() - at) return false;
  for (std::size_t k = 0; k < needle.size(); ++k) {
    const char32_t a = At(at + k);
    const char32_t b = needle[k];
    if (a != b && (!ignoreCase || FoldCase(a) != FoldCase(b))) return false;
  }
  return true;
}

std::size_t PackedText::FindByChars(TextView needle, std::size_t from, std::size_t to, bool ignoreCase) const {
  for (std::size_t at = from; at + needle.size() <= to; ++at) {
    if (MatchesAt(needle, at, ignoreCase)) return at;
  }
  return npos;
}

std::size_t PackedText::FindLastByChars(TextView needle, std::size_t begin, std::size_t end, bool ignoreCase) const {
  // Starts run from end minus the needle size down to begin; callers have already checked that the
  // needle fits.
  for (std::size_t at = end - needle.size() + 1; at-- > begin;) {
    if (MatchesAt(needle, at, ignoreCase)) return at;
  }
  return npos;
}

std::size_t PackedText::Find(TextView needle, std::size_t from, bool ignoreCase, std::size_t to) const {
  to = std::min(to, Size());
  // An empty needle, or one longer than the range, finds nothing.
  if (needle.empty() || from >= to || needle.size() > to - from) return npos;
  NeedleBuffer buffer;
  if (!NeedleBytes(needle, ignoreCase, buffer)) return FindByChars(needle, from, to, ignoreCase);
  const std::string_view bytes(buffer.data, buffer.size);
  const std::string_view haystack = std::string_view(bytes_).substr(0, to);
  // The haystack is cut at `to`, so a match found here also ends by `to`.
  if (!ignoreCase) return haystack.find(bytes, from);
  // The bytes whose fold is the needle's first: itself and its capital.
  const auto first = static_cast<unsigned char>(bytes[0]);
  const auto capital = static_cast<unsigned char>(UpperCase(first));
  // The needle's first byte is already folded, so a start may be that byte or its capital. For
  // example, with a first byte of 'a' the other is 'A'; a byte with no capital that folds back
  // matches only itself.
  const unsigned char other = FoldByte(capital) == first ? capital : first;
  const auto* data = reinterpret_cast<const unsigned char*>(haystack.data());
  // This is the last start whose match still ends by `to`.
  const std::size_t last = to - bytes.size();
  for (std::size_t at = from; at <= last; ++at) {
    if (data[at] != first && data[at] != other) continue;
    std::size_t k = 1;
    while (k < bytes.size() && FoldByte(data[at + k]) == static_cast<unsigned char>(bytes[k])) ++k;
    if (k == bytes.size()) return at;
  }
  return npos;
}

std::size_t PackedText::FindLast(TextView needle, std::size_t end, bool ignoreCase, std::size_t begin) const {
  end = std::min(end, Size());
  // The last clause rejects a range with no start at or after begin.
  if (needle.empty() || needle.size() > end || end - needle.size() < begin) return npos;
  NeedleBuffer buffer;
  if (!NeedleBytes(needle, ignoreCase, buffer)) return FindLastByChars(needle, begin, end, ignoreCase);
  const std::string_view bytes(buffer.data, buffer.size);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
  const auto first = static_cast<unsigned char>(bytes[0]);
  for (std::size_t at = end - bytes.size() + 1; at-- > begin;) {
    // Each byte is folded only when the case is ignored, matching the needle bytes, which were
    // folded the same way.
    const unsigned char byte = ignoreCase ? FoldByte(data[at]) : data[at];
    if (byte != first) continue;
    std::size_t k = 1;
    while (k < bytes.size() && (ignoreCase ? FoldByte(data[at + k]) : data[at + k]) == static_cast<unsigned char>(bytes[k])) ++k;
    if (k == bytes.size()) return at;
  }
  return npos;
}

}  // namespace zerelda
