/*
 * Tests the say-rule steps and the relays that turn commands into replies. IfThenRuleHandler reads
 * "if someone says X then Y" sentences into the shared SayRuleTable. OrThenRuleHandler adds
 * answers to the latest rule and rewrites its sentence in memory. The Say, Reply, Respond, Ask and
 * Tell relay handlers pull out what should be said. The last test shows a taught rule turning a
 * matching message into a say request that the relay then answers.
 */
#include "brain/steps/Rules.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Dialogue.h"
#include "knowledge/SayRules.h"
#include "text/Numbers.h"

namespace zerelda {
namespace {

class SayRulesTest : public BrainFixture {
 protected:
  SayRuleTable& table = shared.sayRules;

  // Reads a rule sentence as the chain does: no reply, and the sentence
  // itself kept in memory by the statement store.
  void Teach(TextView sentence) {
    EXPECT_EQ(ToUtf8(Run(IfThenRuleHandler, sentence)), "");
    Remember(sentence);
  }
};

TEST_F(SayRulesTest, RuleSentencesAreRead) {
  struct RuleCase {
    TextView sentence;
    int kind;
    TextView asker;
    TextView question;
    TextView answers;
  };
  // Each rule keeps its kind, the asker capitalised, the question and its answers, each answer
  // ending in CRLF. Quotes are dropped; a said question gets a full stop and an asked one "?.",
  // while mentioned and asked-about topics stay bare. "you" and "you must" are cut from the
  // answer, and the reversed "Reply hi if ..." form keeps its verb.
  const RuleCase cases[] = {
      {U"If someone says hello then say hi there.", kSays, U"Someone", U"hello.", U"say hi there.\r\n"},
      {U"If anybody asks you about cats then tell them they purr.", kAsksAbout, U"Anybody", U"cats",
       U"tell them they purr.\r\n"},
      {U"Reply hi if someone says hello.", kSays, U"Someone", U"hello.", U"Reply hi.\r\n"},
      {U"If someone says 'good morning' then say morning.", kSays, U"Someone", U"good morning.", U"say morning.\r\n"},
      {U"If someone says \"good night\" then you must say sleep well.", kSays, U"Someone", U"good night.",
       U"say sleep well.\r\n"},
      {U"When somebody mentions rain then say take an umbrella.", kMentions, U"Somebody", U"rain",
       U"say take an umbrella.\r\n"},
      {U"If someone says something like hi then you wave.", kMentions, U"Someone", U"hi", U"wave.\r\n"},
      {U"If anyone types: good then you reply great.", kSays, U"Anyone", U"good.", U"reply great.\r\n"},
      {U"If John says hello you then say hi John.", kSays, U"John", U"hello.", U"say hi John.\r\n"},
      // The question is marked as a question.
      {U"If someone asks what time it is then say I do not know.", kSays, U"Someone", U"what time it is?.",
       U"say I do not know.\r\n"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.sentence));
    EXPECT_EQ(ToUtf8(Run(IfThenRuleHandler, c.sentence)), "");
    const SayRule& rule = table.Latest();
    EXPECT_EQ(rule.Kind, c.kind);
    EXPECT_EQ(ToUtf8(rule.Asker), ToUtf8(c.asker));
    EXPECT_EQ(ToUtf8(rule.Question), ToUtf8(c.question));
    EXPECT_EQ(ToUtf8(rule.Answers), ToUtf8(c.answers));
  }
  // Every case had a new question, so each one added a rule.
  EXPECT_EQ(table.SayRuleCount, static_cast<int>(std::size(cases)));
}

TEST_F(SayRulesTest, SentencesThatAreNoRules) {
  // None of these adds a rule, whether for a pronoun asker, no one saying anything, a missing
  // then-part or an empty topic.
  for (TextView sentence : {U"If he says hello then he waves.", U"If it rains then we stay in.",
                            U"I wonder if it rains.", U"If someone says hi.", U"When is lunch?.",
                            // With nothing to look for, the rule would fire on every message.
                            U"If someone mentions then say hi.", U"If anybody asks about then say hi."}) {
    SCOPED_TRACE(ToUtf8(sentence));
    EXPECT_EQ(ToUtf8(Run(IfThenRuleHandler, sentence)), "");
  }
  EXPECT_TRUE(table.Empty());
}

TEST_F(SayRulesTest, AlsoAddsAnAnswerToTheRuleOnce) {
  // "also" adds its answer to the rule with the same question, and an answer already there is not
  // added twice.
  Teach(U"If someone says hello then say hi there.");
  Teach(U"If someone says hello then also say hey.");
  Teach(U"If someone says hello then also say hey.");
  EXPECT_EQ(table.SayRuleCount, 1);
  EXPECT_EQ(ToUtf8(table.Latest().Answers), "say hi there.\r\nsay hey.\r\n");
  // With no rule for the question, "also" makes a new one.
  Teach(U"If someone says bye then also wave.");
  EXPECT_EQ(table.SayRuleCount, 2);
  EXPECT_EQ(ToUtf8(table.Latest().Answers), "wave.\r\n");
}

TEST_F(SayRulesTest, TheHundredAndFirstRuleReplacesTheOldest) {
  // The table holds 100 rules; the 101st overwrites slot 0, the oldest, in place, so slot 1 still
  // holds word2.
  for (int k = 1; k <= 101; ++k) Run(IfThenRuleHandler, U"If someone says word" + IntText(k) + U" then say yes.");
  EXPECT_EQ(table.SayRuleCount, 100);
  EXPECT_EQ(ToUtf8(table.SayRules[0].Question), "word101.");
  EXPECT_EQ(ToUtf8(table.SayRules[1].Question), "word2.");
}

TEST_F(SayRulesTest, OrAddsAnAnswerToTheLatestRule) {
  Teach(U"If someone says hello then say hi there.");
  // Besides appending "wave." to the latest rule, Or rewrites the remembered rule sentence into
  // the form read back below, naming the new answer.
  EXPECT_EQ(ToUtf8(Run(OrThenRuleHandler, U"Or then you wave.")), "Ok.");
  EXPECT_EQ(ToUtf8(table.Latest().Answers), "say hi there.\r\nwave.\r\n");
  ResetMemoryCursor(shared.memory);
  EXPECT_EQ(ToUtf8(PreviousStatement(shared.memory)), "If Someone says 'hello.' then you may wave.");

  // Already there: still "Ok.", nothing added.
  EXPECT_EQ(ToUtf8(Run(OrThenRuleHandler, U"Or 'wave'.")), "Ok.");
  EXPECT_EQ(ToUtf8(table.Latest().Answers), "say hi there.\r\nwave.\r\n");
  // "must" is dropped, as in rule sentences.
  EXPECT_EQ(ToUtf8(Run(OrThenRuleHandler, U"Or must smile.")), "Ok.");
  EXPECT_EQ(ToUtf8(table.Latest().Answers), "say hi there.\r\nwave.\r\nsmile.\r\n");
}

// Or acts only with both a rule in the table and a rule sentence as the latest remembered
// statement; each is missing in turn here.
TEST_F(SayRulesTest, OrNeedsARuleSentenceAndARule) {
  Remember(U"If someone says hello then say hi there.");
  EXPECT_EQ(ToUtf8(Run(OrThenRuleHandler, U"Or then you wave.")), "");
  Teach(U"If someone says hello then say hi there.");
  Remember(U"The sky is blue.");
  EXPECT_EQ(ToUtf8(Run(OrThenRuleHandler, U"Or then you wave.")), "");
  EXPECT_EQ(ToUtf8(table.Latest().Answers), "say hi there.\r\n");
}

TEST_F(SayRulesTest, SayRelay) {
  CheckReplies(SayRelayHandler, {
                                    {U"Say to him good night.", U"good night."},
                                    {U"Can you say 'hello'?.", U"hello."},
                                    {U"Say hi there.", U"hi there."},
                                    {U"Will you say hi there?.", U"hi there."},
                                    {U"Please say cheese.", U"cheese."},
                                    {U"You must say sorry.", U"sorry."},
                                    {U"If you say so.", U""},
                                    {U"Say hi if he waves.", U""},
                                    {U"I say hello.", U""},
                                });
}

TEST_F(SayRulesTest, ReplyAndRespondRelays) {
  // A question form returns the phrase without its stop, and a leading "with" is dropped; a
  // negation, a condition, a reply with nothing after it or a bare "You reply." gives nothing.
  CheckReplies(ReplyRuleHandler, {
                                     {U"Will you reply hi there?.", U"hi there"},
                                     {U"Reply with a smile.", U"a smile."},
                                     {U"I wish you would reply sometime.", U"sometime."},
                                     {U"Do not reply to him.", U""},
                                     {U"Reply hi if someone says hello.", U""},
                                     {U"When you reply say yes.", U""},
                                     {U"You reply.", U""},
                                 });
  CheckReplies(RespondRuleHandler, {
                                       {U"Respond with thanks.", U"thanks."},
                                       {U"Will you respond nicely?.", U"nicely"},
                                       // No blank is needed after "respond".
                                       {U"You respond.", U"."},
                                       {U"Dont respond to that.", U""},
                                   });
}

TEST_F(SayRulesTest, AskRelay) {
  // The question is ended with "?." whatever its ending, and a leading "the" is dropped; a
  // condition, a rule sentence or "ask" inside a word such as "Basket" gives nothing.
  CheckReplies(AskRelayHandler, {
                                    {U"Ask him if he is hungry.", U"if he is hungry?."},
                                    {U"Ask her what her name is.", U"what her name is?."},
                                    {U"Will you ask the driver to stop.", U"driver to stop?."},
                                    {U"Ask him 'are you ready'?.", U"are you ready?."},
                                    {U"Please ask where the station is?.", U"where the station is?."},
                                    {U"Ask him his name if he says hello.", U""},
                                    {U"If someone asks you then say no.", U""},
                                    {U"Basket.", U""},
                                });
}

TEST_F(SayRulesTest, TellRelay) {
  // Third-person words become second person, so "she is" becomes "you are" and "their" becomes
  // "your"; a named person stays, and a "to" command puts the name last. "me", two people, a
  // negation or a condition give nothing.
  CheckReplies(TellRelayHandler, {
                                     {U"Tell her that she is clever.", U"you are clever."},
                                     {U"Tell John that he is late.", U"John is late."},
                                     {U"Tell John to come home.", U"come home. John"},
                                     {U"Tell him he is late.", U"you are late."},
                                     {U"Tell them their tea is ready.", U"your tea is ready."},
                                     {U"Tell Mary she is pretty.", U"Mary is pretty."},
                                     {U"Tell me about dogs.", U""},
                                     {U"Tell me a story about dogs.", U""},
                                     {U"Tell Mary and John to stop.", U""},
                                     {U"Do not tell him.", U""},
                                     {U"Tell him when you are ready.", U""},
                                 });
}

TEST_F(SayRulesTest, ATaughtRuleFiresThroughTheRelay) {
  Teach(U"If someone says nice weather then say lovely indeed.");
  brain.InMessage = U"Nice weather.";
  // The rule matches the message, so InMessage is replaced by a say request, which SayRelayHandler
  // then answers.
  SomebodyQuestionHandler(brain);
  EXPECT_EQ(ToUtf8(brain.InMessage), "Will you say lovely indeed?.");
  EXPECT_EQ(ToUtf8(Run(SayRelayHandler, brain.InMessage)), "lovely indeed.");
}

}  // namespace
}  // namespace zerelda
