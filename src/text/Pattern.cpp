#include "text/Pattern.h"

#include <vector>

namespace zerelda {

namespace {

struct Item {
  enum Kind { Star, AnyOne, Digit, List, Literal } kind;
  char32_t literal = 0;       // folded, for Literal
  bool negated = false;       // for List
  std::size_t first = 0;      // range pairs in the shared store, for List
  std::size_t count = 0;
};

// A vector that keeps its first N elements in place: most patterns are
// short, and a match then allocates nothing.
template <typename T, std::size_t N>
class SmallVector {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t k) { return k < N ? inline_[k] : more_[k - N]; }
  const T& operator[](std::size_t k) const { return k < N ? inline_[k] : more_[k - N]; }
  T& back() { return (*this)[size_ - 1]; }
  void push_back(const T& value) {
    if (size_ < N) inline_[size_] = value;
    else more_.push_back(value);
    ++size_;
  }

 private:
  T inline_[N];
  std::vector<T> more_;
  std::size_t size_ = 0;
};

struct Compiled {
  SmallVector<Item, 48> items;
  SmallVector<std::pair<char32_t, char32_t>, 32> ranges;  // folded, inclusive
  bool ok = true;
};

// Reads a bracketed list starting just after "[" at `i`; leaves `i` after "]".
bool CompileList(TextView pattern, std::size_t& i, Compiled& out, Item& item) {
  item.kind = Item::List;
  item.first = out.ranges.size();
  if (i < pattern.size() && pattern[i] == U'!') {
    item.negated = true;
    ++i;
  }
  const std::size_t start = i;
  std::size_t close = start;
  while (close < pattern.size() && pattern[close] != U']') ++close;
  if (close >= pattern.size()) return false;
  for (std::size_t k = start; k < close; ++k) {
    const char32_t low = FoldCase(pattern[k]);
    // A hyphen between two characters is a range; first or last, itself.
    if (k + 2 < close && pattern[k + 1] == U'-') {
      const char32_t high = FoldCase(pattern[k + 2]);
      if (low > high) return false;
      out.ranges.push_back({low, high});
      k += 2;
      continue;
    }
    out.ranges.push_back({low, low});
  }
  item.count = out.ranges.size() - item.first;
  i = close + 1;
  return true;
}

void Compile(TextView pattern, Compiled& out) {
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char32_t c = pattern[i];
    Item item{Item::Literal};
    if (c == U'*') {
      ++i;
      // Runs of stars say no more than one star.
      if (!out.items.empty() && out.items.back().kind == Item::Star) continue;
      item.kind = Item::Star;
    } else if (c == U'?') {
      item.kind = Item::AnyOne;
      ++i;
    } else if (c == U'#') {
      item.kind = Item::Digit;
      ++i;
    } else if (c == U'[') {
      ++i;
      if (!CompileList(pattern, i, out, item)) {
        out.ok = false;
        return;
      }
    } else {
      item.literal = FoldCase(c);
      ++i;
    }
    out.items.push_back(item);
  }
}

bool ItemMatches(const Compiled& compiled, const Item& item, char32_t c) {
  switch (item.kind) {
    case Item::AnyOne:
      return true;
    case Item::Digit:
      return IsDigit(c);
    case Item::Literal:
      return FoldCase(c) == item.literal;
    case Item::List: {
      const char32_t folded = FoldCase(c);
      bool inList = false;
      for (std::size_t k = item.first; k < item.first + item.count; ++k) {
        const auto& [low, high] = compiled.ranges[k];
        if (folded >= low && folded <= high) {
          inList = true;
          break;
        }
      }
      return inList != item.negated;
    }
    case Item::Star:
      return false;
  }
  return false;
}

// A pattern that is a plain text with stars at most at its ends is a test
// of equality, of a start, of an end or of containment. Returns false when
// the pattern is not of that kind.
bool MatchesPlainPattern(TextView text, TextView pattern, bool& matches) {
  std::size_t first = 0;
  while (first < pattern.size() && pattern[first] == U'*') ++first;
  std::size_t last = pattern.size();
  while (last > first && pattern[last - 1] == U'*') --last;
  const TextView plain = pattern.substr(first, last - first);
  if (plain.find_first_of(U"*?#[") != TextView::npos) return false;
  const bool anyStart = first > 0;
  const bool anyEnd = last < pattern.size();
  if (anyStart && anyEnd) {
    matches = plain.empty() || InStr(text, plain) != 0;
  } else if (plain.size() > text.size()) {
    matches = false;
  } else if (anyStart) {
    matches = EqualNoCase(text.substr(text.size() - plain.size()), plain);
  } else if (anyEnd) {
    matches = EqualNoCase(text.substr(0, plain.size()), plain);
  } else {
    matches = EqualNoCase(text, plain);
  }
  return true;
}

// A pattern that asks for a plain text as a word of the text, or at the
// start of one: "*[!a-z]word[!a-z]*" or "*[!a-z]word*". Searching for the
// word and looking at its neighbours answers as the full match does.
// Returns false when the pattern is not of that kind.
bool MatchesWordPattern(TextView text, TextView pattern, bool& matches) {
  constexpr TextView kBefore = U"*[!a-z]";
  constexpr TextView kAfter = U"[!a-z]*";
  if (!pattern.starts_with(kBefore)) return false;
  TextView word = pattern.substr(kBefore.size());
  const bool wholeWord = word.ends_with(kAfter);
  if (wholeWord) word.remove_suffix(kAfter.size());
  else if (word.ends_with(U'*')) word.remove_suffix(1);
  else return false;
  if (word.empty() || word.find_first_of(U"*?#[") != TextView::npos) return false;
  matches = false;
  for (std::size_t at = InStr(text, word, 2); at != 0; at = InStr(text, word, at + 1)) {
    // 1-based: the word starts at text[at - 1], after text[at - 2].
    if (IsLetter(text[at - 2])) continue;
    const std::size_t after = at - 1 + word.size();
    if (wholeWord && (after >= text.size() || IsLetter(text[after]))) continue;
    matches = true;
    return true;
  }
  return true;
}

}  // namespace

bool MatchesPattern(TextView text, TextView pattern) {
  if (bool matches = false; MatchesPlainPattern(text, pattern, matches)) return matches;
  if (bool matches = false; MatchesWordPattern(text, pattern, matches)) return matches;
  Compiled compiled;
  Compile(pattern, compiled);
  if (!compiled.ok) return false;
  const auto& items = compiled.items;
  // Every item but the star takes exactly one character, so the classic
  // greedy match that backtracks only to the last star is exact and stays
  // within text length times pattern length.
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t starItem = std::u32string::npos;
  std::size_t starText = 0;
  while (t < text.size()) {
    if (p < items.size() && items[p].kind == Item::Star) {
      starItem = p++;
      starText = t;
      continue;
    }
    if (p < items.size() && ItemMatches(compiled, items[p], text[t])) {
      ++p;
      ++t;
      continue;
    }
    if (starItem == std::u32string::npos) return false;
    p = starItem + 1;
    t = ++starText;
  }
  while (p < items.size() && items[p].kind == Item::Star) ++p;
  return p == items.size();
}

}  // namespace zerelda
