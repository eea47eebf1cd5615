#include "knowledge/RelatedWords.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "text/Text.h"

namespace zerelda {
namespace {

TEST(RelatedWords, AddMatchWordKeepsEachValueOnce) {
  MemoryStore memory;
  AddMatchWord(memory, U"\"Dog\"", U"Hound");
  AddMatchWord(memory, U"dog", U"hound");
  AddMatchWord(memory, U"dog", U"");
  AddMatchWord(memory, U"Ice Cream", U"dessert");
  AddMatchWord(memory, U"dog", U"pet");
  EXPECT_EQ(memory.MatchWordsText(), U">dog=^hound^pet^\r\n>'ice cream'=^dessert^\r\n");
}

// The index answers as the searches it stands in for: the entry of every
// form, and the phrases joined in every question.
void ExpectIndexAgrees(const RelatedWordsIndex& index, const MemoryStore& memory, std::span<const TextView> forms,
                       std::span<const TextView> questions) {
  for (TextView form : forms) {
    EXPECT_EQ(index.FindEntry(form), FindMatchWordEntry(memory, form))
        << ToUtf8(memory.MatchWordsText()) << " / " << ToUtf8(form);
  }
  for (TextView question : questions) {
    Text joined(question);
    Text expected(question);
    index.JoinPhrases(joined);
    JoinPhraseWords(memory, expected);
    EXPECT_EQ(joined, expected) << ToUtf8(memory.MatchWordsText()) << " / " << ToUtf8(question);
  }
}

// The index against the searches it stands in for, on texts made of the
// pieces an entry has, and of stray ones, as the text grows and is replaced.
TEST(RelatedWords, TheIndexFindsWhatTheSearchFinds) {
  const TextView pieces[] = {U">",   U"=",     U"^",     U"'",  U"\r\n", U"dog", U"do", U"hound", U"'ice cream'",
                             U"ice", U"cream", U" ",     U"=^", U">dog=^", U"g",   U"",   U">'",    U"a b"};
  const TextView forms[] = {U"dog", U"do",    U"hound", U"ice cream", U"ice", U"cream", U"",
                            U"=",   U"dog=^", U">",     U"a b",       U"g",   U"'ice cream'"};
  const TextView questions[] = {U"I like ice cream and a b.", U"dog", U"", U"ice cream", U"the a b c ice cream dog"};
  std::uint64_t seed = 99;
  const auto next = [&](std::size_t n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((seed >> 33) % n);
  };
  MemoryStore memory;
  RelatedWordsIndex index;
  for (int round = 0; round < 300; ++round) {
    if (round % 50 == 0) memory.SetMatchWordsText({});
    if (next(3) == 0) {
      AddMatchWord(memory, forms[next(std::size(forms))], forms[next(std::size(forms))]);
    } else {
      for (std::size_t k = 1 + next(6); k > 0; --k) memory.EditMatchWordsText() += pieces[next(std::size(pieces))];
    }
    index.CatchUp(memory);
    ExpectIndexAgrees(index, memory, forms, questions);
  }
}

// The index reads only what was added at the end since it last read the
// text; a key left open there is read again once its "=" comes.
TEST(RelatedWords, TheIndexReadsWhatIsAddedAtTheEnd) {
  struct Case {
    std::vector<TextView> additions;
    std::vector<TextView> forms;
  };
  const Case cases[] = {
      {{U">dog", U"=^hound^\r\n"}, {U"dog"}},
      {{U">d", U"og", U"=", U"^pup^\r\n"}, {U"dog", U"d"}},
      {{U">dog=^a^\r\n", U">dog=^b^\r\n", U">cat=^c^\r\n"}, {U"dog", U"cat"}},
      {{U">'ice", U" cream'", U"=^dessert^\r\n", U">dog=^x^\r\n"}, {U"ice cream", U"dog", U"ice"}},
      {{U">a=^b^\r\n>", U"dog>cat", U"=^y^\r\n"}, {U"dog", U"dog>cat", U"cat", U"a"}},
  };
  for (const Case& test : cases) {
    MemoryStore memory;
    RelatedWordsIndex index;
    for (TextView addition : test.additions) {
      memory.EditMatchWordsText() += addition;
      index.CatchUp(memory);
      const TextView questions[] = {U"some ice cream"};
      ExpectIndexAgrees(index, memory, test.forms, questions);
    }
  }
}

// A further value of a known word goes in at the end of its line, and moves
// every key after it; the index follows without reading the text again.
TEST(RelatedWords, TheIndexFollowsValuesAddedToKnownWords) {
  const std::pair<TextView, TextView> learned[] = {
      {U"dog", U"hound"},   {U"cat", U"kitten"},    {U"ice cream", U"dessert"}, {U"dog", U"pup"},
      {U"cat", U"feline"},  {U"run", U"sprint"},    {U"ice cream", U"gelato"},  {U"dog", U"guard dog"},
      {U"run", U"a=b"},     {U"cat", U"x>y"},       {U"dog", U"hound"},         {U"sprint", U"dash"}};
  const TextView forms[] = {U"dog", U"cat", U"ice cream", U"run", U"sprint", U"a=b", U"x>y", U"y"};
  const TextView questions[] = {U"ice cream and a guard dog"};
  MemoryStore memory;
  RelatedWordsIndex index;
  for (const auto& [word, value] : learned) {
    AddMatchWord(memory, word, value);
    index.CatchUp(memory);
    ExpectIndexAgrees(index, memory, forms, questions);
  }
  // Text put in anywhere else: inside a key, before a ">", with a ">" or an
  // "=" of its own, or after a ">" that has no "=".
  const std::pair<TextView, TextView> edits[] = {
      {U">dog", U"x"},  {U"g=^", U"s"}, {U">cat", U"y"},   {U">run", U"^z^"}, {U"\r\n>", U">q=^w^\r\n"},
      {U"=^", U"a"},    {U">", U"b=c"}, {U"hound^", U"^\r\n>y="},   {U"", U"\r\n>dangling"}, {U"gling", U"more"}};
  for (const auto& [before, put] : edits) {
    Text& text = memory.EditMatchWordsText();
    const std::size_t at = before.empty() ? text.size() : text.find(before) + before.size() - 1;
    ASSERT_LE(at, text.size()) << ToUtf8(before);
    text.insert(at, put);
    index.CatchUp(memory);
    const TextView editedForms[] = {U"dog", U"cat", U"dxog", U"run", U"q", U"y", U"ice cream", U"dangling"};
    ExpectIndexAgrees(index, memory, editedForms, {});
  }
}

// The index trusts the text's version: every change gives a new one, to a
// text of the same length, to a memory moved from, and between memories
// that one index is caught up with in turn.
TEST(RelatedWords, TheIndexSeesEveryChangeOfVersion) {
  const TextView forms[] = {U"dog", U"cat", U"cow", U"pup"};
  const TextView questions[] = {U"a dog and a cow"};
  MemoryStore first;
  MemoryStore second;
  RelatedWordsIndex index;
  const auto check = [&](const MemoryStore& memory) {
    index.CatchUp(memory);
    ExpectIndexAgrees(index, memory, forms, questions);
  };
  first.SetMatchWordsText(U">dog=^pup^\r\n");
  check(first);
  const std::uint64_t version = first.MatchWordsVersion();
  check(first);
  EXPECT_EQ(first.MatchWordsVersion(), version);
  first.SetMatchWordsText(U">cat=^pup^\r\n");
  check(first);
  first.EditMatchWordsText().replace(1, 3, U"cow");
  check(first);
  second.SetMatchWordsText(U">dog=^pup^\r\n");
  check(second);
  check(first);
  MemoryStore moved = std::move(first);
  EXPECT_TRUE(first.MatchWordsText().empty());
  check(first);
  check(moved);
  EXPECT_NE(moved.MatchWordsVersion(), first.MatchWordsVersion());
}

}  // namespace
}  // namespace zerelda
