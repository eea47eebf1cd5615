/*
 * Tests how a chat message is rewritten in place before it is answered. Contractions and slang are
 * expanded, smileys and stray punctuation removed, articles corrected, and request phrases recast
 * as questions. Table rows run through one parameterised test, and the article and question-mark
 * helpers are also checked alone. The expected texts show that rules match inside words and
 * without regard to case, and that a replacement brings its own case. A last test checks that the
 * rule tables are numbered from 1 without gaps.
 */
#include "text/Normalise.h"

#include <gtest/gtest.h>

#include "text/NormaliseTables.h"
#include "text/RequestPhrases.h"

namespace zerelda {
namespace {

struct RewriteCase {
  const char* name;
  const char32_t* input;
  const char32_t* expected;
};

// GoogleTest calls this hook to print a parameter, so a failing row is reported by its name
// instead of its raw bytes.
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class NormaliseInputTable : public ::testing::TestWithParam<RewriteCase> {};

// NormaliseInput edits its argument, so it works on a copy of the row's input.
TEST_P(NormaliseInputTable, Rewrites) {
  const RewriteCase& c = GetParam();
  Text message = c.input;
  NormaliseInput(message);
  EXPECT_EQ(ToUtf8(message), ToUtf8(c.expected)) << c.name;
}

// Contractions are split without looking at the stem, so "can't" gives "ca not". The
// apostrophe-free "cant" and "wont" have rows of their own, and "Whatsoever" shows a match inside
// a longer word.
INSTANTIATE_TEST_SUITE_P(
    Contractions, NormaliseInputTable,
    ::testing::Values(
        RewriteCase{"leading 'I think that' dropped", U"I think that you are clever.", U"you are clever."},
        RewriteCase{"'I think that' needs more after it", U"I think that.", U"I think that."},
        RewriteCase{"every exclamation mark goes", U"Wow!!!.", U"Wow."},
        RewriteCase{"n't before a space", U"I don't know.", U"I do not know."},
        RewriteCase{"don't before the full stop", U"I don't.", U"I do not."},
        RewriteCase{"n't split without looking at the stem", U"I can't swim.", U"I ca not swim."},
        RewriteCase{"won't split the same way", U"I won't go.", U"I wo not go."},
        RewriteCase{"cant without apostrophe", U"I cant swim.", U"I can not swim."},
        RewriteCase{"wont without apostrophe", U"I wont go.", U"I will not go."},
        RewriteCase{"replacement keeps its own case", U"I'd go.", U"i would go."},
        RewriteCase{"'d after a letter", U"He'd go.", U"He would go."},
        RewriteCase{"what's", U"What's up.", U"what is up."},
        RewriteCase{"Whats works on substrings", U"Whatsoever.", U"what isoever."},
        RewriteCase{"Its, possessive or not", U"Its cold.", U"it is cold."},
        RewriteCase{"American units", U"A meter and a liter.", U"A metre and a litre."},
        RewriteCase{"km spelled out", U"It is 5 km away.", U"It is 5 kilometre away."},
        RewriteCase{"day after tomorrow", U"I go on the day after tomorrow.", U"I go in 2 days."},
        RewriteCase{"day before yesterday", U"I went the day before yesterday.", U"I went 2 days ago."}),
    [](const auto& test) { return std::to_string(test.index); });

// Clean-up never shortens a message below one character, and a smiley is removed only when text
// stands before it; its leading space stays.
INSTANTIATE_TEST_SUITE_P(
    SmileysAndCleanUp, NormaliseInputTable,
    ::testing::Values(
        RewriteCase{"smiley removed, its space stays", U"Hi :).", U"Hi ."},
        RewriteCase{"double smiley", U"Great :)).", U"Great ."},
        RewriteCase{"smiley with too little before it", U":).", U":)."},
        RewriteCase{"leading commas and spaces", U",,, hello.", U"hello."},
        RewriteCase{"clean-up stops at one character", U"!.", U"."},
        RewriteCase{"one character is never emptied", U"#", U"#"},
        RewriteCase{"empty stays empty", U"", U""},
        RewriteCase{"article before a vowel", U"I saw a elephant.", U"I saw an elephant."},
        RewriteCase{"article needs a space before it", U"A elephant.", U"A elephant."}),
    [](const auto& test) { return std::to_string(test.index); });

// Only a bare lower-case k becomes "ok.", and a removed word takes just one of the spaces around
// it.
INSTANTIATE_TEST_SUITE_P(
    Slang, NormaliseInputTable,
    ::testing::Values(
        RewriteCase{"Zerelda is", U"Zerelda is nice.", U"you are nice."},
        RewriteCase{"Zerelda", U"I like Zerelda.", U"I like you."},
        RewriteCase{"removed word takes one space", U"The uss Arizona sank.", U"The Arizona sank."},
        RewriteCase{"spoken k", U"k", U"ok."},
        RewriteCase{"typed K is left", U"K.", U"K."},
        RewriteCase{"spoken R U", U"R U", U"are you"},
        RewriteCase{"L8r", U"L8r.", U"Later."},
        RewriteCase{"Ill at the start", U"Ill see.", U"I will see."},
        RewriteCase{"folded to like", U"I adore cats.", U"I like cats."},
        RewriteCase{"folded to know", U"I understand you.", U"I know you."},
        RewriteCase{"slang swearing", U"Stfu.", U"shut the fuck up."}),
    [](const auto& test) { return std::to_string(test.index); });

// Phrases are rewritten one after another, so "Can you tell me about" loses "can you" and then
// matches "tell me about". Only the phrase itself is replaced, which can leave text such as "where
// is Paris is."
INSTANTIATE_TEST_SUITE_P(
    RequestPhrases, NormaliseInputTable,
    ::testing::Values(
        RewriteCase{"tell me all you know about", U"Tell me all you know about the moon.", U"what is the moon."},
        RewriteCase{"can you tell me, then tell me about", U"Can you tell me about dogs?.", U"what is dogs?."},
        RewriteCase{"everything has become anything", U"Tell me everything you know about dogs.",
                    U"what is dogs."},
        RewriteCase{"what you like about", U"Tell me what you like about cats.", U"what is like cats."},
        RewriteCase{"bare do you know", U"Do you know Paris.", U"who is Paris."},
        RewriteCase{"do you know where", U"Do you know where Paris is.", U"where is Paris is."},
        RewriteCase{"do you think fires first", U"What do you think of cats?.", U"What do of cats?."},
        RewriteCase{"who the hell", U"Who the hell are you?.", U"who are you?."},
        RewriteCase{"resistance is futile", U"Resistance is futile.", U"tell me."},
        RewriteCase{"give me all stays", U"Give me all.", U"tell me anything."},
        RewriteCase{"tell me a is left alone", U"Tell me a joke.", U"Tell me a joke."},
        RewriteCase{"whole words only", U"tell me theories.", U"tell me theories."},
        RewriteCase{"gimme then give me", U"Gimme the news on mars.", U"what is mars."},
        RewriteCase{"I want more on", U"I need more about cars.", U"what is cars."}),
    [](const auto& test) { return std::to_string(test.index); });

TEST(CorrectArticles, OnlyTheNextLetterCounts) {
  Text message = U"I have a unit and a orange.";
  // The article follows only the letter after it, so "a unit" becomes "an unit", and a capital "A
  // Elephant" becomes a lower-case "an elephant".
  CorrectArticles(message);
  EXPECT_EQ(message, U"I have an unit and an orange.");
  message = U"Here is A Elephant.";
  CorrectArticles(message);
  EXPECT_EQ(message, U"Here is an elephant.");
}

struct QuestionCase {
  const char32_t* input;
  const char32_t* expected;
};

TEST(AddQuestionMark, MarksMessagesThatOpenWithAQuestionWord) {
  // The mark goes before the closing full stop, and trailing dots collapse to "?.". A word that
  // only begins like a question word, such as "Whoever", is not marked, and neither is "When we
  // go".
  const QuestionCase cases[] = {
      {U"Who are you.", U"Who are you?."},
      {U"What time is it?.", U"What time is it?."},
      {U"Whoever wins.", U"Whoever wins."},
      {U"Is it raining...", U"Is it raining?."},
      {U"When should we go.", U"When should we go?."},
      {U"When we go.", U"When we go."},
      {U"do you like me.", U"do you like me?."},
      {U"The sky is blue.", U"The sky is blue."},
      {U"", U""},
  };
  for (const QuestionCase& c : cases) {
    Text message = c.input;
    AddQuestionMark(message);
    EXPECT_EQ(ToUtf8(message), ToUtf8(c.expected)) << ToUtf8(c.input);
  }
}

TEST(AddQuestionMark, AfterNormalisation) {
  Text message = U"Tell me about cats.";
  NormaliseInput(message);
  // Order matters: normalising first turns "Tell me about" into "what is", which then opens with a
  // question word.
  AddQuestionMark(message);
  EXPECT_EQ(message, U"what is cats?.");
}

// The rows are held against the written tables by number; a lost or doubled
// row shows here.
TEST(NormaliseTables, RowsStandInOrder) {
  // Contraction and slang rules share one numbering, 1 to 92, so the counter ends at 93. Request
  // phrase rows run 1 to 104 and hold 309 find phrases in all.
  int expected = 1;
  for (const RewriteRule& rule : ContractionRules()) EXPECT_EQ(rule.number, expected++);
  for (const RewriteRule& rule : SlangRules()) EXPECT_EQ(rule.number, expected++);
  EXPECT_EQ(expected, 93);
  expected = 1;
  std::size_t finds = 0;
  for (const RequestPhraseRow& row : RequestPhraseRows()) {
    EXPECT_EQ(row.number, expected++);
    finds += row.finds.size();
  }
  EXPECT_EQ(expected, 105);
  EXPECT_EQ(finds, 309u);
}

}  // namespace
}  // namespace zerelda
