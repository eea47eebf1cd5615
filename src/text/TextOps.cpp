#include "text/TextOps.h"

#include <array>

#include "text/Pattern.h"

namespace zerelda {

namespace {

bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }

// One left-to-right pass; text put in by a replacement is not searched again.
void ReplaceEachOnce(TextView search, TextView replacement, Text& text) {
  Text out;
  std::size_t from = 1;
  for (std::size_t at = InStr(text, search, from); at != 0; at = InStr(text, search, from)) {
    out.append(text, from - 1, at - from);
    out.append(replacement);
    from = at + search.size();
  }
  out.append(text, from - 1, Text::npos);
  text = std::move(out);
}

}  // namespace

void ReplaceFirst(TextView search, TextView replacement, Text& text) {
  const std::size_t at = InStr(text, search);
  if (at == 0) return;
  text.replace(at - 1, search.size(), replacement);
}

void ReplaceAll(TextView search, TextView replacement, Text& text) {
  if (search.empty()) return;
  // A replacement that differs only in case leaves the text equal, ignoring
  // case, after one pass: the first occurrence changes and that is all.
  if (EqualNoCase(search, replacement)) {
    ReplaceFirst(search, replacement, text);
    return;
  }
  if (Contains(replacement, search)) {
    ReplaceEachOnce(search, replacement, text);
    return;
  }
  // Each pass would search from the start again; nothing before the last
  // replacement can have changed, so the search resumes just far enough
  // back to see occurrences that the replacement completed.
  std::size_t from = 1;
  for (;;) {
    const std::size_t at = InStr(text, search, from);
    if (at == 0) return;
    text.replace(at - 1, search.size(), replacement);
    from = at > search.size() ? at - search.size() + 1 : 1;
  }
}

void ReplaceWord(TextView search, TextView replacement, Text& text) {
  if (text.empty() || search.empty()) return;
  std::size_t from = 1;
  for (;;) {
    const std::size_t at = InStr(text, search, from);
    if (at == 0) break;
    const std::size_t after = at + search.size();  // 1-based position after the word
    const bool letterBefore = at > 1 && IsLetter(text[at - 2]);
    const bool letterAfter = after <= text.size() && IsLetter(text[after - 1]);
    if (letterBefore || letterAfter) {
      from = at + 1;
      continue;
    }
    Text before = text.substr(0, at - 1);
    Text rest = after <= text.size() ? text.substr(after - 1) : Text();
    if (replacement.empty() && !before.empty() && !rest.empty() && before.back() == U' ' &&
        !IsLetterOrDigit(rest.front())) {
      before.pop_back();
    }
    text = before;
    text.append(replacement);
    text.append(rest);
    // Text put in by the replacement is never searched again; with an empty
    // replacement the search goes on where the word stood.
    from = at + replacement.size();
  }
  text = Trim(text);
}

Text TextBetween(TextView startMarker, TextView endMarker, TextView text) {
  std::size_t start = 1;
  if (!startMarker.empty()) {
    const std::size_t at = InStr(text, startMarker);
    start = (at == 0 ? 1 : at) + startMarker.size();
  }
  std::size_t end = text.size() + 1;
  if (!endMarker.empty()) {
    const std::size_t at = InStr(text, endMarker, start);
    if (at != 0) end = at;
  }
  if (end <= start) return {};
  return Trim(Mid(text, start, end - start));
}

void TidySpacing(Text& text) {
  const Text trimmed = Trim(text);
  // Pass 1: single spaces, none before , . ? !
  Text spaced;
  spaced.reserve(trimmed.size());
  for (std::size_t k = 0; k < trimmed.size(); ++k) {
    const char32_t c = trimmed[k];
    const char32_t next = k + 1 < trimmed.size() ? trimmed[k + 1] : 0;
    if (c == U' ' && next == U' ') continue;
    if (c == U' ' && (next == U',' || next == U'.' || next == U'?' || next == U'!')) {
      spaced.push_back(next);
      ++k;
      continue;
    }
    spaced.push_back(c);
  }
  // Pass 2: no space just inside quotation marks.
  bool inside = false;
  std::size_t k = 0;
  while (k < spaced.size()) {
    for (int check = 0; check < 2 && k < spaced.size(); ++check) {
      const char32_t c = spaced[k];
      bool toggle = false;
      if (check == 0 && c == U'"') toggle = true;
      if (check == 1 && c == U'\'') {
        const bool atEdge = k == 0 || k + 1 == spaced.size();
        const bool inWord = !atEdge && IsLetterOrDigit(spaced[k - 1]) && IsLetterOrDigit(spaced[k + 1]);
        toggle = atEdge || !inWord;
      }
      if (!toggle) continue;
      inside = !inside;
      if (inside) {
        if (k + 1 < spaced.size() && spaced[k + 1] == U' ') spaced.erase(k + 1, 1);
      } else if (k > 0 && spaced[k - 1] == U' ') {
        // The walk goes on at the same position number, which now holds
        // the character that followed the mark.
        spaced.erase(k - 1, 1);
      }
    }
    ++k;
  }
  text = std::move(spaced);
}

void CapitaliseFirst(Text& text) {
  if (!text.empty()) text[0] = UpperCase(text[0]);
}

void EnsureFullStop(Text& text) {
  if (text.empty()) return;
  text = Trim(text);
  if (text.empty() || text.back() != U'.') text.push_back(U'.');
}

void TidySentence(Text& text) {
  if (text.empty()) return;
  TidySpacing(text);
  CapitaliseFirst(text);
  EnsureFullStop(text);
}

void StripTrailingFullStops(Text& text) {
  while (!text.empty() && text.back() == U'.') text.pop_back();
}

void RemovePlease(Text& text) { ReplaceWord(U"please", U"", text); }

std::vector<Text> SplitIntoTokens(TextView sentence, std::size_t capacity) {
  std::vector<Text> tokens;
  const std::size_t limit = capacity >= 2 ? capacity - 2 : 0;
  Text current;
  const auto flush = [&] {
    if (tokens.size() >= limit) return;
    if (!current.empty()) {
      tokens.push_back(current);
      current.clear();
    }
  };
  const auto storeMark = [&](char32_t mark) {
    flush();
    if (tokens.size() < limit) tokens.emplace_back(1, mark);
  };
  for (std::size_t k = 0; k < sentence.size(); ++k) {
    const char32_t c = sentence[k];
    const bool last = k + 1 == sentence.size();
    const char32_t next = last ? 0 : sentence[k + 1];
    if (c == U'!' || c == U'"') {
      storeMark(c);
    } else if (c == U'\'' && current.empty()) {
      storeMark(c);
    } else if (c == U'\'' && (last || !IsLetter(next))) {
      storeMark(c);
    } else if (c == U'.' && (last || next == U' ')) {
      storeMark(c);
    } else if (c == U'(' || c == U')' || c == U',' || c == U'?') {
      storeMark(c);
    } else if (c == U' ') {
      flush();
    } else {
      current.push_back(c);
    }
  }
  flush();
  return tokens;
}

std::vector<Text> SplitIntoWords(TextView text, std::size_t capacity) {
  std::vector<Text> words;
  const std::size_t limit = capacity >= 1 ? capacity - 1 : 0;
  const auto store = [&](Text word) {
    if (words.size() < limit) words.push_back(std::move(word));
  };
  Text current;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const char32_t c = k < text.size() ? text[k] : 0;
    if (k < text.size() && (IsLetter(c) || IsDigit(c) || c == U'\'')) {
      current.push_back(c);
      continue;
    }
    if (!current.empty()) {
      store(current);
      current.clear();
    }
    if (c == U'(' || c == U')' || c == U'*' || c == U'=' || (c >= U'+' && c <= U'/')) store(Text(1, c));
  }
  return words;
}

Text FindCommandWord(TextView message) {
  static constexpr std::array<TextView, 32> kCommandWords = {
      U"Say",   U"Talk",    U"Tell",  U"Quit",   U"Exit",   U"Terminate", U"Shutdown", U"Use",
      U"Abort", U"Stop",    U"Show",  U"Hide",   U"Display", U"Select",   U"Please",   U"Shut",
      U"Shutup", U"Fly",    U"Load",  U"Enable", U"Disable", U"Run",      U"Start",    U"Execute",
      U"Jump",  U"Delete",  U"Make",  U"Launch", U"Walk",   U"Go",        U"Edit",     U"swim"};
  for (TextView word : kCommandWords) {
    const Text w(word);
    if (!MatchesPattern(message, w + U" *")) continue;
    if (MatchesPattern(message, w + U" means *") || MatchesPattern(message, w + U" is another *") ||
        MatchesPattern(message, w + U" is the *") || MatchesPattern(message, w + U" is not *")) {
      return {};
    }
    return w;
  }
  return {};
}

Text FileNameOf(TextView path) {
  const std::size_t slash = path.find_last_of(U"/\\");
  return Text(slash == TextView::npos ? path : path.substr(slash + 1));
}

}  // namespace zerelda
