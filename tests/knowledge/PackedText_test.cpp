/*
 * Checks PackedText against plain-text models of its operations on random texts, after growing,
 * cutting and copying it the way memory loading does. The alphabet mixes bytes that fold,
 * characters above 255 and 0x7F, so both the byte form and the wide characters kept apart from it
 * are exercised. Find, FindLast and MatchesAt are compared with the simple scans FindIn,
 * FindLastIn and MatchesAt over the same Text. A last test covers Overwrite across a wide
 * character.
 */
#include "knowledge/PackedText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zerelda {
namespace {

// Characters chosen where the byte form could go wrong: letters of both
// cases, Latin-1 letters that fold, the stand-in byte itself, characters
// above 255 (one that looks like a capital K), and the line breaks.
constexpr char32_t kAlphabet[] = {U'a', U'A', U'k', U'K', 0xC9, 0xE9, 0xDF, 0xFF, 0x7F,  0x100,
                                  0x212A, 0x1F600, U'\r', U'\n', U' ', U'.', U'b', U'B'};

// A seeded linear congruential generator, so every run sees the same texts. Below keeps the upper
// bits of the state and reduces them mod n, so n must not be zero.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::size_t Below(std::size_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((state_ >> 33) % n);
  }
  // The length ranges over 0 to maxLength inclusive, so empty words occur.
  Text Word(std::size_t maxLength) {
    Text out;
    const std::size_t length = Below(maxLength + 1);
    for (std::size_t k = 0; k < length; ++k) out.push_back(kAlphabet[Below(std::size(kAlphabet))]);
    return out;
  }

 private:
  std::uint64_t state_;
};

// FoldCase applies to both characters, so U+212A and 'k' count as the same when case is ignored.
bool Same(char32_t a, char32_t b, bool ignoreCase) { return a == b || (ignoreCase && FoldCase(a) == FoldCase(b)); }

// Fails when the start lies past the end or the needle does not fit, and an empty needle matches
// at any start up to the size.
bool MatchesAt(const Text& text, const Text& needle, std::size_t at, bool ignoreCase) {
  if (at > text.size() || needle.size() > text.size() - at) return false;
  for (std::size_t k = 0; k < needle.size(); ++k) {
    if (!Same(text[at + k], needle[k], ignoreCase)) return false;
  }
  return true;
}

// The searches character by character on the plain text.
std::size_t FindIn(const Text& text, const Text& needle, std::size_t from, bool ignoreCase, std::size_t to) {
  // The upper bound is clamped to the text; a match must end at or before it. An empty needle
  // finds nothing.
  to = std::min(to, text.size());
  if (needle.empty()) return PackedText::npos;
  for (std::size_t at = from; at + needle.size() <= to; ++at) {
    if (MatchesAt(text, needle, at, ignoreCase)) return at;
  }
  return PackedText::npos;
}

std::size_t FindLastIn(const Text& text, const Text& needle, std::size_t end, bool ignoreCase, std::size_t begin) {
  end = std::min(end, text.size());
  if (needle.empty() || needle.size() > end) return PackedText::npos;
  // Candidate starts run downward from end minus the needle's length to begin inclusive. For
  // example, with end 10 and a three-character needle, they go from 7 down.
  for (std::size_t at = end - needle.size() + 1; at-- > begin;) {
    if (MatchesAt(text, needle, at, ignoreCase)) return at;
  }
  return PackedText::npos;
}

TEST(PackedText, AgreesWithThePlainTextOnRandomTexts) {
  Random random(20261216);
  for (int round = 0; round < 300; ++round) {
    Text text = random.Word(60);
    PackedText packed(text);
    // Grown and cut as the memory's loading does.
    const Text more = random.Word(20);
    packed.Append(more);
    text += more;
    if (!text.empty()) {
      const std::size_t at = random.Below(text.size());
      const std::size_t count = random.Below(6);
      packed.Erase(at, count);
      // The plain erase is clamped to the text's end, matching what Erase is given when count
      // overruns.
      text.erase(at, std::min(count, text.size() - at));
    }
    PackedText copy;
    // The copy is built from two slices split at a random point, so a slice boundary can fall
    // anywhere, including at zero.
    const std::size_t from = text.empty() ? 0 : random.Below(text.size());
    copy.AppendSlice(packed, 0, from);
    copy.AppendSlice(packed, from, text.size());

    ASSERT_EQ(packed.Size(), text.size());
    ASSERT_EQ(packed.ToText(), text);
    ASSERT_EQ(copy.ToText(), text);
    for (std::size_t k = 0; k < text.size(); ++k) ASSERT_EQ(packed.At(k), text[k]) << k;

    for (int probe = 0; probe < 20; ++probe) {
      // Needles cut from the text find something; made-up ones mostly not.
      Text needle = random.Word(3);
      if (!text.empty() && random.Below(2) == 0) {
        const std::size_t at = random.Below(text.size());
        needle = text.substr(at, 1 + random.Below(4));
      }
      const bool ignoreCase = random.Below(2) == 0;
      // Starts reach one past the end, so searches and matches from beyond the text are compared
      // too.
      const std::size_t start = random.Below(text.size() + 2);
      const std::size_t bound = random.Below(3) == 0 ? PackedText::npos : random.Below(text.size() + 2);
      SCOPED_TRACE(ToUtf8(text) + " / " + ToUtf8(needle));
      EXPECT_EQ(packed.Find(needle, start, ignoreCase, bound), FindIn(text, needle, start, ignoreCase, bound));
      // The start is reduced mod size plus one and used as the lower bound, keeping it within the
      // text.
      EXPECT_EQ(packed.FindLast(needle, bound, ignoreCase, start % (text.size() + 1)),
                FindLastIn(text, needle, bound, ignoreCase, start % (text.size() + 1)));
      EXPECT_EQ(packed.MatchesAt(needle, start, ignoreCase), MatchesAt(text, needle, start, ignoreCase));
    }
  }
}

TEST(PackedText, OverwritingAStandInForgetsTheWideCharacter) {
  // The emoji stands at index 1 and a literal 0x7F ends the text.
  PackedText packed(U"x\U0001F600y\x7F");
  packed.Overwrite(1, "ab");
  // Two bytes overwrite the emoji and the y. The trailing 0x7F must still read back as itself, not
  // as the emoji that was written over.
  EXPECT_EQ(packed.ToText(), U"xab\x7F");
  // A later wide character keeps its own place.
  packed.Append(U"\u0100");
  EXPECT_EQ(packed.ToText(), U"xab\x7F\u0100");
}

}  // namespace
}  // namespace zerelda
