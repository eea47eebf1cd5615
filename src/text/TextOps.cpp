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

bool EndsWithNoCase(const Text& text, TextView search) {
  if (text.size() < search.size()) return false;
  const std::size_t start = text.size() - search.size();
  for (std::size_t k = 0; k < search.size(); ++k) {
    if (FoldCase(text[start + k]) != FoldCase(search[k])) return false;
  }
  return true;
}

// What passes from the start, each replacing the first occurrence, leave
// once none is left, in one pass. The text is taken a character at a time
// onto what is done, which never holds an occurrence: an occurrence ends at
// the character just taken, and its replacement is taken next, before the
// rest, since it may complete another.
void ReplaceUntilSettled(TextView search, TextView replacement, Text& text) {
  const std::size_t first = InStr(text, search);
  if (first == 0) return;
  Text done(TextView(text).substr(0, first - 1));
  done.reserve(text.size());
  // The characters to take before the rest of the text, the next one last.
  Text coming;
  std::size_t next = first - 1;
  for (;;) {
    if (!coming.empty()) {
      done.push_back(coming.back());
      coming.pop_back();
    } else if (next < text.size()) {
      done.push_back(text[next++]);
    } else {
      break;
    }
    if (!EndsWithNoCase(done, search)) continue;
    done.resize(done.size() - search.size());
    coming.append(replacement.rbegin(), replacement.rend());
  }
  text = std::move(done);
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
  ReplaceUntilSettled(search, replacement, text);
}

void ReplaceWord(TextView search, TextView replacement, Text& text) {
  if (text.empty() || search.empty()) return;
  // What is done so far, and where the rest of the text starts; the text
  // put in by a replacement is never searched again.
  Text done;
  std::size_t rest = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t found = InStr(text, search, from + 1);
    if (found == 0) break;
    const std::size_t at = found - 1;
    const std::size_t after = at + search.size();
    const bool letterBefore = at > rest ? IsLetter(text[at - 1]) : !done.empty() && IsLetter(done.back());
    const bool letterAfter = after < text.size() && IsLetter(text[after]);
    if (letterBefore || letterAfter) {
      from = at + 1;
      continue;
    }
    done.append(text, rest, at - rest);
    // With an empty replacement, a space before the word goes with it when
    // no word follows; the search then goes on past the character that
    // followed the word.
    const bool joins = replacement.empty() && !done.empty() && after < text.size() && done.back() == U' ' &&
                       !IsLetterOrDigit(text[after]);
    if (joins) done.pop_back();
    done.append(replacement);
    rest = after;
    from = joins ? after + 1 : after;
  }
  done.append(text, rest, Text::npos);
  text = Trim(done);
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
