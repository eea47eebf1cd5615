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

struct Compiled {
  std::vector<Item> items;
  std::vector<std::pair<char32_t, char32_t>> ranges;  // folded, inclusive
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
      out.ranges.emplace_back(low, high);
      k += 2;
      continue;
    }
    out.ranges.emplace_back(low, low);
  }
  item.count = out.ranges.size() - item.first;
  i = close + 1;
  return true;
}

Compiled Compile(TextView pattern) {
  Compiled out;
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
        return out;
      }
    } else {
      item.literal = FoldCase(c);
      ++i;
    }
    out.items.push_back(item);
  }
  return out;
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

}  // namespace

bool MatchesPattern(TextView text, TextView pattern) {
  const Compiled compiled = Compile(pattern);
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
