/*
 * Tests the relevance search over remembered statements: stems of query words, expansion through
 * related words, cutting the topic out of a question, and the scores, order and limits of the
 * results. RelevanceTest remembers statements through the fixture, runs FindRelevantStatements and
 * reads brain.recall.found. In that result FoundStatements keeps the order found, newest first,
 * and each rank points into that order by score. Expected scores follow one formula: matched
 * weight times 100 over the total weight, less (statement length beyond the topic)/200, less an
 * age cost. LiteralSearch restates these rules statement by statement, and the last test requires
 * the search to agree with it exactly, with and without the word index.
 */
#include "knowledge/Search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BrainFixture.h"
#include "brain/steps/Recall.h"
#include "knowledge/PointOfView.h"
#include "knowledge/RelatedWords.h"
#include "knowledge/Subject.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {
namespace {

class RelevanceTest : public BrainFixture {
 protected:
  // The user's name lets "me" in a question become "bob" in the topic and drives the name check on
  // "you".
  RelevanceTest() { shared.conversation.UserName = U"Bob"; }

  // The returned reference is to the results held by the brain, so the next search overwrites
  // them; repeat marks the question as asked again, which lets a near-certain answer end the walk
  // early.
  const SearchResults& Search(TextView question, bool repeat = false) {
    FindRelevantStatements(brain, question, repeat);
    return brain.recall.found;
  }
  std::vector<Text> RankedStatements() {
    std::vector<Text> ranked;
    const SearchResults& found = brain.recall.found;
    // Rank 0 is the best score; StatementOfRank maps a rank back to the found statement.
    for (int rank = 0; rank < found.FoundCount; ++rank) ranked.push_back(found.StatementOfRank(rank));
    return ranked;
  }
  std::vector<Text> Forms(TextView topic) {
    // Each row of the query table starts with a word of the topic and then lists its further
    // forms; a row is joined with "|" so a whole row compares as one string.
    ExpandQueryWords(shared.memory, brain.recall.search.words, topic);
    std::vector<Text> all;
    for (const auto& row : brain.recall.search.words.WordForms) {
      Text joined;
      for (const Text& form : row) joined += (joined.empty() ? U"" : U"|") + form;
      all.push_back(joined);
    }
    return all;
  }
  // 98 statements that score about 90, then one older one near the
  // threshold of the 99th result, 89.
  void FillToTheThreshold(std::size_t padding) {
    // Remembered first, this statement is the oldest and starts at position 1; its padding of z's
    // lengthens it so the length cost moves its score around 89.
    Remember(U"alpha bravo charlie delta echo foxtrot golf hotel india " + Text(padding, U'z') + U".");
    for (int i = 0; i < 98; ++i) Remember(U"india hotel golf foxtrot echo delta charlie bravo alpha.");
  }
  // What the age of a statement at `start` costs it.
  double Recency(long long start) {
    // A statement at position 1 in a 1000-character memory costs (100 - 0.1) / 1000 = 0.0999; the
    // cost falls toward 0 for statements near the end, so older statements always lose a little
    // more.
    return (100 - static_cast<double>(start) * 100 / static_cast<double>(shared.memory.Length())) / 1000;
  }
};

// The empty stems show words that no rule cuts: "sing" has only one letter before "ing", and "dog"
// and "is" are too short for any ending.
TEST(Stems, AreCutByLetters) {
  const std::pair<TextView, TextView> cases[] = {
      {U"cats", U"cat"},   {U"jumped", U"jump"}, {U"biggest", U"big"}, {U"happy", U"hap"},    {U"glass", U"glas"},
      {U"bigger", U"big"}, {U"running", U"run"}, {U"bob's", U"bob"},   {U"happiest", U"hap"}, {U"sing", U""},
      {U"is", U""},        {U"'s", U""},         {U"dog", U""},
  };
  for (const auto& [form, stem] : cases) EXPECT_EQ(StemOf(form), stem) << ToUtf8(form);
}

// The stem rules read through the pattern matcher, on words made of the
// endings' letters in both cases and of other characters.
TEST(Stems, AgreeWithTheRulesAsPatterns) {
  // A stem rule: the pattern a word must match, how many trailing characters to cut, and whether
  // to drop a doubled last letter left by the cut.
  struct Rule {
    TextView pattern;
    std::size_t cut;
    bool undo;
  };
  // Rules are tried in this order and the first match wins; each "?" requires that many characters
  // before the ending, which sets a minimum stem length.
  constexpr Rule kRules[] = {{U"*'s", 2, false},    {U"*??ing", 3, true}, {U"*???y", 1, true},  {U"*???iest", 4, true},
                             {U"*??est", 3, true},  {U"*???ed", 2, true}, {U"*??s", 1, false}, {U"*???er", 2, true}};
  const auto literal = [&](TextView form) {
    for (const Rule& rule : kRules) {
      if (!MatchesPattern(form, rule.pattern)) continue;
      Text stem(form.substr(0, form.size() - rule.cut));
      const std::size_t n = stem.size();
      // "running" cut by 3 gives "runn", whose last two letters match ignoring case, so it becomes
      // "run"; "glass" is cut by the "s" rule, which does not undo, so it stays "glas".
      if (rule.undo && n >= 2 && IsLetter(stem[n - 1]) && FoldCase(stem[n - 1]) == FoldCase(stem[n - 2])) stem.pop_back();
      return stem;
    }
    return Text();
  };
  // The alphabet mixes the endings' letters in both cases with the matcher's own "?" and "*" and
  // with accented letters, so the stemmer is checked on words the patterns might misread.
  constexpr TextView kLetters = U"'sSiInNgGyYeEtTdDrR?*x\u00c9\u00e9";
  std::uint64_t seed = 7;
  // The fixed seed makes the 20000 words the same on every run.
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    Text form;
    // The top four bits, taken mod 9, give words of 0 to 8 characters, including the empty word.
    for (std::size_t k = (seed >> 60) % 9; k > 0; --k) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      form.push_back(kLetters[(seed >> 33) % kLetters.size()]);
    }
    EXPECT_EQ(StemOf(form), literal(form)) << ToUtf8(form);
  }
}

TEST_F(RelevanceTest, QueryWordsTakeStemsAndRelatedWords) {
  // Case and the trailing punctuation are dropped; with no related words the row holds only the
  // word itself.
  EXPECT_EQ(Forms(U"Dogs?."), std::vector<Text>{U"dogs"});
  shared.memory.SetMatchWordsText(U">dog=^animal^pets^\r\n>'ice cream'=^'frozen dessert'^\r\n");
  // "dogs" reaches the "dog" entry through its stem, the entry's values follow, and "pets" brings
  // its own stem "pet".
  EXPECT_EQ(Forms(U"Dogs?."), std::vector<Text>{U"dogs|dog|animal|pets|pet"});
  // The phrase "ice cream" and its quoted related phrase each fill one row, and the quotes around
  // "please" are removed.
  EXPECT_EQ(Forms(U"Do you like ice cream, \"please\"!"),
            (std::vector<Text>{U"do", U"you", U"like", U"ice cream|frozen dessert", U"please"}));
}

TEST_F(RelevanceTest, QueryTableIsBounded) {
  Text topic;
  for (int i = 0; i < 100; ++i) topic += U"word" + IntText(i) + U" ";
  Text values = U">dog=^";
  for (int i = 0; i < 5000; ++i) values += U"pup" + IntText(i) + U"^";
  shared.memory.SetMatchWordsText(values + U"\r\n");
  // A topic of 100 words yields only 29 rows, and 5000 related values yield only 169 forms in one
  // row.
  EXPECT_EQ(Forms(topic).size(), 29u);
  Forms(U"dog");
  EXPECT_EQ(brain.recall.search.words.WordForms[0].size(), 169u);
}

// JoinPhraseWords hyphenates a known phrase only where its words appear whole; "nice creamy"
// merely contains the letters of "ice cream".
TEST_F(RelevanceTest, PhrasesOfTheMatchWordsAreJoined) {
  shared.memory.SetMatchWordsText(U">'ice cream'=^dessert^\r\n>'cream tea'=^scones^\r\n");
  Text text = U"Do you like ice cream?";
  JoinPhraseWords(shared.memory, text);
  EXPECT_EQ(text, U"Do you like ice-cream?");
  text = U"I like nice creamy things.";
  JoinPhraseWords(shared.memory, text);
  EXPECT_EQ(text, U"I like nice creamy things.");
}

// Each question must leave exactly one row, the topic, lowercased; "me" arrives as "bob" through
// the user's name.
TEST_F(RelevanceTest, TopicIsCutOutOfTheQuestion) {
  const std::pair<TextView, TextView> cases[] = {
      {U"Have you any information about whales?.", U"whales"},
      {U"Tell me about Paris.", U"paris"},
      {U"Do you know anything about cheese?.", U"cheese"},
      {U"What do you know about me?.", U"bob"},
      {U"Give me the low down on cars.", U"cars"},
      {U"Do you know Paris?.", U"paris"},
      {U"Rex?.", U"rex"},
  };
  for (const auto& [question, topic] : cases) {
    Search(question);
    ASSERT_EQ(brain.recall.search.words.Count(), 1) << ToUtf8(question);
    EXPECT_EQ(brain.recall.search.words.WordForms[0][0], topic) << ToUtf8(question);
  }
}

TEST_F(RelevanceTest, ShortFormsCountOnlyAsWholeWords) {
  // A form of three or four letters followed by a letter weighs only length/10, so "cat" inside
  // "Cats" gives 0.3, below the 1 a result needs.
  Remember(U"Cats chase mice.");
  EXPECT_EQ(Search(U"Cat.").FoundCount, 0);
  Remember(U"The dog chases cars.");
  const SearchResults& found = Search(U"Chase.");
  ASSERT_EQ(found.FoundCount, 2);
  // "chase" weighs 1 at the start of "chases" and of "chase": one word of
  // one, less the length beyond the topic and the age.
  EXPECT_NEAR(found.ScoreOfRank(0), 50 - (20.0 - 6) / 200 - Recency(21), 1e-9);
  // The first statement is 16 characters plus 4 in memory, so the second starts at 21; a total
  // weight of 1 + 1 = 2 with one matched word gives 50 before the costs.
  EXPECT_NEAR(found.ScoreOfRank(1), 50 - (16.0 - 6) / 200 - Recency(1), 1e-9);
  EXPECT_EQ(RankedStatements(), (std::vector<Text>{U"The dog chases cars.", U"Cats chase mice."}));
}

TEST_F(RelevanceTest, OnlyTheFirstOccurrenceOfAFormCounts) {
  Remember(U"The cat sat.");                 // starts at 1
  Remember(U"Another cat sat on the mat.");  // 17
  Remember(U"There is a cat.");              // 48
  const SearchResults& found = Search(U"The cat.");
  ASSERT_EQ(found.FoundCount, 3);
  // Weight sum 1 + 0.2 ("the") + 1 ("cat"); "the" counts 0.2 wherever found.
  const double both = 1.2 * 100 / 2.2;
  const double catOnly = 1.0 * 100 / 2.2;
  EXPECT_EQ(RankedStatements(),
            (std::vector<Text>{U"There is a cat.", U"The cat sat.", U"Another cat sat on the mat."}));
  // "There is a cat." ranks above "The cat sat." because its smaller age cost outweighs its three
  // extra characters of length cost.
  EXPECT_NEAR(found.ScoreOfRank(0), both - 7.0 / 200 - Recency(48), 1e-9);
  EXPECT_NEAR(found.ScoreOfRank(1), both - 4.0 / 200 - Recency(1), 1e-9);
  EXPECT_NEAR(found.ScoreOfRank(2), catOnly - 19.0 / 200 - Recency(17), 1e-9);
  // Found newest first; the ranks point into that order.
  EXPECT_EQ(found.FoundStatements[0], U"There is a cat.");
  EXPECT_EQ(found.FoundStatements[1], U"Another cat sat on the mat.");
  EXPECT_EQ(found.FoundStatements[2], U"The cat sat.");
  // FoundOrder[rank] gives the index into FoundStatements, here 0, 2, 1.
  EXPECT_EQ(found.FoundOrder[0], 0);
  EXPECT_EQ(found.FoundOrder[1], 2);
  EXPECT_EQ(found.FoundOrder[2], 1);
}

TEST_F(RelevanceTest, QuestionsVariablesTheFileMarkerAndTheMessageItselfAreNeverResults) {
  Remember(U"* 44444 *.");
  Remember(U"Is it raining?.");
  Remember(U"Raining=5.");
  Remember(U"Raining again.");
  Remember(U"Raining.");
  Remember(U"There were 44444 people.");
  // Before any search the results are empty.
  EXPECT_EQ(RankedStatements(), std::vector<Text>{});
  Search(U"Raining.");
  // Only "Raining again." is left: the other statements are the file marker, a question, an
  // assignment with "=", or the text of the question itself.
  EXPECT_EQ(RankedStatements(), std::vector<Text>{U"Raining again."});
  Search(U"What is 44444?.");
  EXPECT_EQ(RankedStatements(), std::vector<Text>{U"There were 44444 people."});
}

// Only the condition between "If" and "then" is matched and measured for length, so a word of the
// consequence finds nothing.
TEST_F(RelevanceTest, RulesAreScoredOnTheirCondition) {
  Remember(U"If it rains then the match is off.");
  const SearchResults& found = Search(U"Rains.");
  ASSERT_EQ(found.FoundCount, 1);
  EXPECT_EQ(found.StatementOfRank(0), U"If it rains then the match is off.");
  EXPECT_NEAR(found.ScoreOfRank(0), 50 - (8.0 - 6) / 200 - Recency(1), 1e-9);
  EXPECT_EQ(Search(U"Match.").FoundCount, 0);
}

TEST_F(RelevanceTest, NameCheckCountsStatementsAddressedToTheUser) {
  Remember(U"Bobby likes you.");
  shared.conversation.UserName = U"Ann";
  // As Ann, the 0.3 that "bob" gets inside "bobby" is too little alone.
  EXPECT_EQ(Search(U"Bob.").FoundCount, 0);
  shared.conversation.UserName = U"Bob";
  // 0.3 for "bob" in "bobby", and 0.7 for the "you" of a statement about the user.
  const SearchResults& found = Search(U"What do you know about me?.");
  ASSERT_EQ(found.FoundCount, 1);
  // With the name in the topic, a "you" in the statement adds 0.7, so 0.3 + 0.7 reaches 1 of a
  // total weight of 2.
  EXPECT_NEAR(found.ScoreOfRank(0), 50 - (16.0 - 5) / 200 - Recency(1), 1e-9);
}

TEST_F(RelevanceTest, TheCurrentSubjectRaisesAStatement) {
  Remember(U"Cats are lovely.");
  Remember(U"Cats purr.");
  shared.conversation.CurrentSubject = U"cats";
  shared.conversation.SubjectWord = U"cats";
  const SearchResults& found = Search(U"Cats?.");
  ASSERT_EQ(found.FoundCount, 2);
  // A mention of the subject adds 20, and 10 more when it is also what the
  // statement is about.
  EXPECT_EQ(RankedStatements(), (std::vector<Text>{U"Cats are lovely.", U"Cats purr."}));
  // 30 is the 20 for naming the subject plus 10 because the statement is about it.
  EXPECT_NEAR(found.ScoreOfRank(0), 50 - (16.0 - 6) / 200 + 30 - Recency(1), 1e-9);
  EXPECT_NEAR(found.ScoreOfRank(1), 50 - (10.0 - 6) / 200 + 20 - Recency(21), 1e-9);
  EXPECT_EQ(shared.conversation.CurrentSubject, U"cats");
  EXPECT_EQ(shared.conversation.SubjectWord, U"cats");
}

// The subject can carry a statement that shares little else with a long
// question: the shortcuts that skip statements must leave these in, for a
// subject of one word and of several, and one that only begins a word.
TEST_F(RelevanceTest, TheSubjectCarriesAStatementThatSharesLittleElse) {
  // Knowing "dog" as a noun lets the subject finder take it as what a statement is about.
  shared.conversation.Nouns.Add(U"dog");
  Remember(U"I saw a dog.");
  Remember(U"dog, I saw.");
  Remember(U"Dogs bark.");
  Remember(U"Zebras run.");
  struct Case {
    TextView subject;
    std::vector<Text> found;
  };
  const Case cases[] = {
      {U"a dog", {U"I saw a dog."}},
      {U"dog", {U"dog, I saw."}},
      {U"a do", {}},
      {U"", {}},
  };
  for (const Case& c : cases) {
    shared.conversation.CurrentSubject = Text(c.subject);
    for (const bool indexed : {true, false}) {
      // Each case runs with the word index and without it, and both must give the same results.
      brain.recall.search.useWordIndex = indexed;
      // "a" and "dog" make 1.2 of 8.4, 14.3, and "dog" alone 11.9; a
      // statement about the subject that names it gets 30 more.
      Search(U"Is a dog the cat and the hound or the zebra of Bob?.");
      EXPECT_EQ(RankedStatements(), c.found) << ToUtf8(c.subject) << indexed;
    }
  }
  // Where a subject of several words is missing, a related form of it can
  // still carry the statement: 2.9 of 8, 36.3, and 9 for "dessert".
  shared.memory.SetMatchWordsText(U">'ice cream'=^dessert^\r\n");
  Remember(U"A dessert, a zebra, a cat.");
  shared.conversation.CurrentSubject = U"ice cream";
  for (const bool indexed : {true, false}) {
    brain.recall.search.useWordIndex = indexed;
    Search(U"Ice cream, cat, hound, zebra, Bob, or dog?.");
    EXPECT_EQ(RankedStatements(), std::vector<Text>{U"A dessert, a zebra, a cat."}) << indexed;
  }
}

TEST_F(RelevanceTest, ARelatedFormOfTheSubjectRaisesAStatement) {
  // "kittens" is a value of "cats", so it is a related form in the subject's row.
  shared.memory.SetMatchWordsText(U">cats=^kittens^\r\n");
  Remember(U"Small kittens sleep.");
  shared.conversation.CurrentSubject = U"cats";
  const SearchResults& found = Search(U"Cats sleep.");
  ASSERT_EQ(found.FoundCount, 1);
  // "kittens" is a related word of "cats" (1 - 0.1) and, being a form of
  // the subject's word, adds 9.
  EXPECT_NEAR(found.ScoreOfRank(0), 1.9 * 100 / 3 - (20.0 - 11) / 200 + 9 - Recency(1), 1e-9);
}

TEST_F(RelevanceTest, EachFurtherResultNeedsAHigherScore) {
  const Text question = U"Alpha bravo charlie delta echo foxtrot golf hotel india.";
  // Nine words of nine: 90, less (length beyond the topic) / 200 and the age.
  FillToTheThreshold(175);
  // With 175 characters of padding the oldest statement stays just above 89 and becomes the 99th
  // result.
  EXPECT_EQ(Search(question).FoundCount, 99);
  // Its length exceeds the topic's by 176, so the length cost is 0.88.
  EXPECT_NEAR(brain.recall.found.ScoreOfRank(98), 90 - 176.0 / 200 - Recency(1), 1e-9);
}

TEST_F(RelevanceTest, TheNinetyNinthResultNeedsEightyNine) {
  const Text question = U"Alpha bravo charlie delta echo foxtrot golf hotel india.";
  FillToTheThreshold(183);
  // Eight more characters cost 0.04 more, dropping it below 89, so only 98 results remain.
  EXPECT_EQ(Search(question).FoundCount, 98);
}

TEST_F(RelevanceTest, TheWalkStopsAtNinetyNineResults) {
  const Text statement = U"india hotel golf foxtrot echo delta charlie bravo alpha.";
  for (int i = 0; i < 120; ++i) Remember(statement);
  EXPECT_EQ(Search(U"Alpha bravo charlie delta echo foxtrot golf hotel india.").FoundCount, 99);
  // Left at the 99th newest statement.
  EXPECT_EQ(shared.memory.MemoryCursor, static_cast<long long>(1 + 21 * (statement.size() + 4)));
}

TEST_F(RelevanceTest, NearCertainAnswerToARepeatEndsTheSearch) {
  Remember(U"Alpha bravo.");
  Remember(U"india hotel golf foxtrot echo delta charlie bravo alpha.");
  Remember(U"alpha bravo charlie delta echo.");
  shared.conversation.CurrentSubject = U"alpha";
  const TextView question = U"Alpha bravo charlie delta echo foxtrot golf hotel india?.";
  // Five words of nine and the subject: about 70, then nine of nine and the
  // subject: 100, which ends the search at once. It takes rank 0 and the
  // earlier rank 0 moves to the end.
  const SearchResults& found = Search(question, true);
  ASSERT_EQ(found.FoundCount, 2);
  EXPECT_EQ(found.StatementOfRank(0), U"india hotel golf foxtrot echo delta charlie bravo alpha.");
  // Nine of nine words gives 90, the subject adds more, and the score is clamped to 100.
  EXPECT_EQ(found.ScoreOfRank(0), 100);
  EXPECT_EQ(found.StatementOfRank(1), U"alpha bravo charlie delta echo.");
  // Asked afresh, the whole memory is walked and ranked.
  EXPECT_EQ(Search(question, false).FoundCount, 2);
  // Asked afresh, the walk reaches the oldest statement, which starts at position 1.
  EXPECT_EQ(shared.memory.MemoryCursor, 1);
}

TEST_F(RelevanceTest, ANewUserLineEndsTheSearchWithWhatItHasFound) {
  // Pausing after every statement gives the pump a chance to deliver events between statements.
  brain.recall.search.pacing = {1, std::chrono::nanoseconds(0)};
  for (int i = 0; i < 10; ++i) Remember(U"Paris is big.");
  Remember(U"Paris is lovely.");
  int pauses = 0;
  pump.onEvents = [&] {
    // The fourth pause commits a new user line, which ends the search with what it has found so
    // far.
    if (++pauses == 4) shared.bus.NoteLineCommitted();
  };
  const SearchResults& found = Search(U"Paris.");
  EXPECT_EQ(found.FoundCount, 3);
  // Unranked: in the order found, the better "Paris is big." not moved
  // ahead, and the cursor at the last statement taken.
  EXPECT_EQ(found.StatementOfRank(0), U"Paris is lovely.");
  EXPECT_GT(found.ScoreOfRank(1), found.ScoreOfRank(0));
  // "Paris is big." takes 13 + 4 = 17 characters, so the last statement taken has eight older ones
  // before it.
  EXPECT_EQ(shared.memory.MemoryCursor, 1 + 8 * 17);
}

TEST_F(RelevanceTest, WithNothingToSearchThereAreNoResults) {
  // An empty memory, a question whose topic after "about" is empty, and a question with no words
  // all give no results.
  EXPECT_EQ(Search(U"Paris.").FoundCount, 0);
  Remember(U"Paris is big.");
  EXPECT_EQ(Search(U"Tell me about .").FoundCount, 0);
  EXPECT_EQ(Search(U"?.").FoundCount, 0);
}

TEST_F(RelevanceTest, AGrowingMemoryIsSearchedAsAFreshOne) {
  // Stray line breaks, empty statements and statements that hold line breaks.
  const TextView statements[] = {U"Paris is big.", U"Paris\r\nis old.", U"\r\nParis at night.", U"",
                                 U"Paris.\r\n",    U"Paris is far.",    U"If Paris then Rome.", U"Paris\r\n\r\nagain."};
  for (TextView statement : statements) {
    Remember(statement);
    Search(U"Paris?.");
    const std::vector<Text> grown = RankedStatements();
    const long long grownCursor = shared.memory.MemoryCursor;
    // The same text, indexed afresh.
    shared.memory.SetMemoryText(shared.memory.MemoryText());
    Search(U"Paris?.");
    EXPECT_EQ(RankedStatements(), grown) << ToUtf8(statement);
    EXPECT_EQ(shared.memory.MemoryCursor, grownCursor) << ToUtf8(statement);
  }
  // And as the walk over the memory sees it.
  MemoryStore& memory = shared.memory;
  ResetMemoryCursor(memory);
  std::vector<Text> walked;
  // PreviousStatement walks from the newest statement, and the loop ends at the first empty
  // statement it returns.
  for (Text s = PreviousStatement(memory); !s.empty(); s = PreviousStatement(memory)) {
    if (Contains(s, U"Paris")) walked.push_back(s);
  }
  std::vector<Text> found = RankedStatements();
  // The walk is unranked, so both lists are sorted and compared as sets.
  std::sort(found.begin(), found.end());
  std::sort(walked.begin(), walked.end());
  EXPECT_EQ(found, walked);
}

// The search as the rules read, statement by statement, without the index:
// the fast search must agree with it exactly.
struct Reference {
  // The statements in the order found, newest first, with their scores at the same indices.
  std::vector<Text> statements;
  std::vector<double> scores;
};

// Scores each statement as the search does, from the same query table and topic, and keeps those
// that pass the rising threshold, up to 99. The conversation's subject is read, and is restored
// after each use of the subject finder.
Reference LiteralSearch(SharedState& shared, const QueryWords& words, TextView question, TextView topic) {
  static constexpr TextView kStops[] = {U"is",   U"do",    U"does",  U"what", U"why",    U"which", U"just",  U"who",
                                        U"by",   U"of",    U"it",    U"a",    U"and",    U"an",    U"as",    U"be",
                                        U"the",  U"there", U"that",  U"to",   U"was",    U"are",   U"not",   U"did",
                                        U"had",  U"for",   U"this",  U"am",   U"would",  U"can",   U"could", U"will",
                                        U"wont", U"may",   U"might", U"been", U"should", U"very"};
  const auto isStop = [&](TextView w) { return MatchesAny(w, kStops); };
  Reference out;
  MemoryStore& memory = shared.memory;
  const Text q = Lower(question);
  const Text& subject = shared.conversation.CurrentSubject;
  const bool nameCheck = MatchesPattern(U" " + Text(topic), U"*[!a-z]" + shared.conversation.UserName + U"[!a-z]*");
  // The total weight starts at 1; each row adds 1, or 0.2 when its word is a stop word.
  double w = 1;
  for (const auto& row : words.WordForms) w += isStop(row[0]) ? 0.2 : 1;
  int subjectRow = -1;
  // The subject's row is the first whose word matches the subject as a pattern and that has
  // further forms; -1 means there is none.
  for (std::size_t r = 0; r < words.WordForms.size() && subjectRow < 0; ++r) {
    if (MatchesPattern(words.WordForms[r][0], subject) && words.WordForms[r].size() > 1)
      subjectRow = static_cast<int>(r);
  }
  ResetMemoryCursor(memory);
  for (Text s = PreviousStatement(memory); !s.empty(); s = PreviousStatement(memory)) {
    // Assignments, questions and the statement matching the question itself are never results.
    if (MatchesPattern(s, U"*=*") || MatchesPattern(s, U"*[?].") || MatchesPattern(s, q)) continue;
    const Text scored = MatchesPattern(s, U"If * then *") ? TextBetween(U"If", U"then", s) : s;
    // Spaces around the lowercased text let a match at either end be tested like one inside it;
    // InStr is 1-based and gives 0 when the form is absent.
    const Text l = Lower(U" " + scored + U" ");
    double m = 0;
    for (const auto& row : words.WordForms) {
      for (std::size_t c = 0; c < row.size(); ++c) {
        const std::size_t at = InStr(l, row[c]);
        if (at == 0) continue;
        // A form that starts inside a word is skipped for this form only, and the row tries its
        // next form.
        if (at > 1 && IsLetter(l[at - 2])) continue;
        const std::size_t after = at + row[c].size();
        // A form counts fully if a non-letter follows it or it has more than four letters; "cat"
        // before an "s" weighs 0.3.
        double weight = (after > l.size() || !IsLetter(l[after - 1]) || row[c].size() > 4)
                            ? 1.0
                            : static_cast<double>(row[c].size()) / 10;
        // A related form weighs 0.1 less; "what" is matched but adds nothing, and a stop word
        // always adds 0.2.
        if (c != 0) weight -= 0.1;
        if (row[c] != U"what") {
          if (isStop(row[c])) weight = 0.2;
          m += weight;
        }
        // Only the first form of a row found in the statement counts.
        break;
      }
    }
    // When the topic names the user as a whole word, a "you" in the statement adds 0.7.
    if (nameCheck && MatchesPattern(U" " + scored, U"*[!a-z]you*")) m += 0.7;
    if (m < 1) continue;
    // Below 1 the statement is dropped, and the matched weight is capped at the number of rows.
    if (m > static_cast<double>(words.WordForms.size())) m = static_cast<double>(words.WordForms.size());
    double score = m * 100 / w;
    if (scored.size() > topic.size()) score -= static_cast<double>(scored.size() - topic.size()) / 200;
    if (score < 0) continue;
    // Runs the subject finder on the statement: 10 if what it finds matches the current subject, 8
    // if it equals a form in the subject's row, else 0.
    const auto statementSubject = [&]() -> double {
      const Text keptS = shared.conversation.CurrentSubject;
      const Text keptW = shared.conversation.SubjectWord;
      ExtractSubject(shared.conversation, scored);
      const Text foundS = shared.conversation.CurrentSubject;
      const Text foundW = shared.conversation.SubjectWord;
      shared.conversation.CurrentSubject = keptS;
      shared.conversation.SubjectWord = keptW;
      if (foundW.empty()) return 0;
      if (MatchesPattern(foundS, subject)) return 10;
      if (subjectRow >= 0) {
        for (const Text& form : words.WordForms[static_cast<std::size_t>(subjectRow)]) {
          if (EqualNoCase(form, foundS)) return 8;
        }
      }
      return 0;
    };
    if (!subject.empty()) {
      // Naming the subject as whole words gives 20 plus the subject-finder bonus; otherwise the
      // first form of the subject's row that appears gives 9 plus that bonus as a whole word, or
      // its length + 3 where it only begins a word.
      if (MatchesPattern(U" " + scored, U"*[!a-z]" + subject + U"[!a-z]*")) {
        score += 20;
        score += statementSubject();
      } else if (subjectRow >= 0) {
        for (const Text& form : words.WordForms[static_cast<std::size_t>(subjectRow)]) {
          if (MatchesPattern(scored, U"*[!a-z]" + form + U"[!a-z]*")) {
            score += 9;
            score += statementSubject();
            break;
          }
          if (MatchesPattern(scored, U"*[!a-z]" + form + U"*")) {
            score += static_cast<double>(form.size()) + 3;
            break;
          }
        }
      }
    }
    score = std::clamp(score, 0.0, 100.0);
    // The age cost comes after the clamp, so a perfect score ends up just under 100.
    score -= (100 - static_cast<double>(memory.MemoryCursor) * 100 / static_cast<double>(memory.Length())) / 1000;
    // The threshold rises by 0.5 per result kept: the first needs 40 and the 99th needs 89.
    if (score < 40 + static_cast<double>(out.statements.size()) / 2) continue;
    out.statements.push_back(s);
    out.scores.push_back(score);
    if (out.statements.size() == 99) break;
  }
  return out;
}

TEST_F(RelevanceTest, AgreesWithTheRulesOnAMixedMemory) {
  shared.memory.SetMatchWordsText(
      U">dog=^hound^'guard dog'^pup^'loyal canine companion'^\r\n>'ice cream'=^dessert^\r\n>cat=^kitten^feline^\r\n"
      U">run=^sprint^\r\n");
  // "dog" and "cat" are known nouns from the start, so the subject finder names some statements.
  shared.conversation.Nouns.Add(U"dog");
  shared.conversation.Nouns.Add(U"cat");
  const TextView pieces[] = {U"the",     U"dog",     U"dogs",     U"hounds", U"cat",     U"cats",      U"kitten",
                             U"ran",     U"running", U"sprinted", U"Bob",    U"you",     U"ice cream", U"dessert",
                             U"is",      U"a",       U"what",     U"there",  U"another", U"guard dog", U"If",
                             U"then",    U"=",       U"?",        U"and",    U"Bob's",   U"\r\n",      U"pupil",
                             U"felines", U"very",    U"zebra",    U"42",     U"'s",
                             U"\u0394og", U"\u00c9t\u00e9", U"dog\u0394", U"\u0194og", U"loyal canine companions"};
  std::uint64_t seed = 12345;
  const auto next = [&](std::size_t n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((seed >> 33) % n);
  };
  // 400 statements of 1 to 9 pieces; one in six ends with "?.", one in six has no ending, and the
  // rest end with ".".
  for (int i = 0; i < 400; ++i) {
    Text statement;
    const std::size_t words = 1 + next(9);
    for (std::size_t k = 0; k < words; ++k) statement += (k ? U" " : U"") + Text(pieces[next(std::size(pieces))]);
    const std::size_t end = next(6);
    statement += end == 0 ? U"?." : end == 1 ? U"" : U".";
    Remember(statement);
  }
  const TextView questions[] = {
      U"What is the dog?.",    U"Tell me about cats.",  U"Do you run?.",    U"What do you know about me?.",
      U"Is there ice cream?.", U"The dog and the cat.", U"Another hound?.", U"What?.",
      U"Bob ran another zebra and the kitten?.", U"Dogs, felines, pupils and hounds.", U"Is a dog very zebra?.",
      U"Bob, you sprinted?.", U"Is a dog the cat and the hound or the zebra of Bob?.", U"Is 42 a dog's zebra?.", U"\u00c9t\u00e9 and \u0394og?."};
  // With the word index and without it, pausing at every statement or
  // now and then; the subject a word, a phrase, a pattern, a form of a
  // related word, words with other characters around them, a phrase with a
  // space before it; a noun learned between subjects, which changes what
  // the subject finder says of the statements seen before.
  const TextView subjects[] = {U"",     U"dog",    U"the cat", U"Bob",  U"cats",      U"kitten",
                               U"do*",  U"hound",  U"a dog",   U"Bob's", U"ice cream", U"'guard dog'", U" the dog"};
  const TextView learned[] = {U"kitten", U"hounds", U"Bob",   U"ice cream", U"sprinted", U"zebra",
                              U"pupil",  U"the",    U"felines", U"dog",     U"cats",     U"run",   U"guard"};
  static_assert(std::size(subjects) == std::size(learned));
  for (const bool indexed : {true, false}) {
    brain.recall.search.useWordIndex = indexed;
    // The indexed pass pauses after every statement, and the other pass pauses every 64.
    brain.recall.search.pacing.statementsBetweenPauses = indexed ? 1 : 64;
    for (std::size_t s = 0; s < std::size(subjects); ++s) {
      const TextView subject = subjects[s];
      // Nouns are learned only in the indexed pass, so each subject there sees a different noun
      // set, and the second pass sees all of them.
      if (indexed) shared.conversation.Nouns.Add(learned[s]);
      for (const TextView question : questions) {
        shared.conversation.CurrentSubject = Text(subject);
        Search(question);
        const SearchResults& found = brain.recall.found;
        Text converted(question);
        ConvertToBotPerspective(shared.conversation, converted);
        // The topic as the search cut it: the query table holds its words.
        Text topic = converted;
        if (MatchesPattern(U" " + converted, U"*[!a-z]tell *[!a-z]about *") ||
            MatchesPattern(converted, U"*[!a-z]know*[!a-z]about*")) {
          // Questions asking about something keep only what follows "about", as the search does.
          topic = TextBetween(U"about", U"", converted);
        }
        // The literal search reuses the query table the search just built, so it checks the walk
        // and the scoring, not the expansion.
        const Reference expected = LiteralSearch(shared, brain.recall.search.words, converted, topic);
        // The statements found, their count and their order must be the same.
        ASSERT_EQ(static_cast<std::size_t>(found.FoundCount), expected.statements.size()) << ToUtf8(question);
        for (std::size_t i = 0; i < expected.statements.size(); ++i) {
          EXPECT_EQ(found.FoundStatements[i], expected.statements[i]) << ToUtf8(question);
        }
        std::vector<double> ranked(expected.scores);
        // A stable sort keeps equal scores in the order found, which is how ranks break ties, and
        // the scores must match exactly.
        std::stable_sort(ranked.begin(), ranked.end(), std::greater<>());
        for (std::size_t i = 0; i < ranked.size(); ++i) EXPECT_EQ(found.ScoreOfRank(static_cast<int>(i)), ranked[i]);
      }
    }
  }
}

}  // namespace
}  // namespace zerelda
