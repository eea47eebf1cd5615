#include "knowledge/NounList.h"

#include <gtest/gtest.h>

namespace zerelda {
namespace {

// The rule itself: a word is in the list when it stands at the start of a
// line (the start, or after a line feed) and a CR LF or the end follows it.
bool InListText(TextView list, TextView word) {
  for (std::size_t at = list.find(word); at != TextView::npos; at = list.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || list[at - 1] == U'\n') && (end == list.size() || list.substr(end, 2) == U"\r\n")) return true;
  }
  return false;
}

TEST(NounListTest, ContainsWhatTheLinesOfTheListHold) {
  NounList nouns;
  // Nouns come from statements, which may hold line breaks of any kind.
  const TextView added[] = {U"cat", U"Paris", U"big\r\ndog", U"sea\nshore", U"a\r\rb", U"x\r\n\r\ny", U"cat"};
  for (TextView word : added) nouns.Add(word);
  EXPECT_EQ(nouns.ListText(), U"cat\r\nParis\r\nbig\r\ndog\r\nsea\nshore\r\na\r\rb\r\nx\r\n\r\ny\r\n");
  const TextView asked[] = {U"cat",       U"Cat",  U"Paris", U"big", U"dog",   U"big\r\ndog", U"sea",
                            U"shore",     U"sea\nshore", U"a\r\rb", U"a", U"b", U"x", U"y", U"",
                            U"cat\r\nParis", U"dog\r\nsea", U"ca", U"\r\ny", U"Paris\r\n"};
  for (TextView word : asked) {
    EXPECT_EQ(nouns.Contains(word), InListText(nouns.ListText(), word) && !word.empty()) << ToUtf8(word);
  }
}

}  // namespace
}  // namespace zerelda
