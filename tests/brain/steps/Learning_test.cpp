/*
 * Tests the learning steps that turn messages into memory: plain statements, synonyms and kinds of
 * things in the match-word table, variables, telephone numbers and nouns. The fixture's user is
 * "Bob", so first-person words come out as that name. Match words are kept as text, one CRLF line
 * per word in the form ">word=^a^b^", with multi-word entries in single quotes.
 */
#include "brain/steps/Learning.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

class LearningTest : public BrainFixture {
 protected:
  LearningTest() { shared.conversation.UserName = U"Bob"; }
  const Text& MatchWords() { return shared.memory.MatchWordsText(); }
  const Text& Nouns() { return shared.conversation.Nouns.ListText(); }
  Text Memory() { return shared.memory.MemoryText(); }
  // Runs the messages in turn, so each sees the state the one before it left.
  void Learn(StepFunction step, std::initializer_list<TextView> messages) {
    for (TextView message : messages) Run(step, message);
  }
};

TEST_F(LearningTest, PlainStatementsAreStoredInTheBotsVoice) {
  Learn(PlainStatementLearner,
        {U"I like tea.", U"What is tea?.", U"Hello.", U"Stop the music.", U"x=5.", U"Stop means halt."});
  // Only the statement, the assignment and the definition are stored. "I" becomes the user's name
  // with the verb left as it is, and the first letter is capitalised. The question, the greeting
  // and the command are not stored, and nothing is replied.
  EXPECT_EQ(Memory(), U"Bob like tea.\r\n\r\nX=5.\r\n\r\nStop means halt.\r\n\r\n");
  EXPECT_EQ(brain.OutMessage, U"");

  // With the user name "QW" the statement is not stored, and memory stays as it was.
  shared.conversation.UserName = U"QW";
  Learn(PlainStatementLearner, {U"Cats purr."});
  EXPECT_EQ(Memory(), U"Bob like tea.\r\n\r\nX=5.\r\n\r\nStop means halt.\r\n\r\n");
}

TEST_F(LearningTest, MeansRelatesTheWordsBothWays) {
  // Each link is made both ways. Repeating "Big means large." adds nothing, while "huge" is
  // appended to the list for big.
  Learn(SynonymLearner, {U"Big means large.", U"Big means huge.", U"Big means large."});
  EXPECT_EQ(MatchWords(), U">big=^large^huge^\r\n>large=^big^\r\n>huge=^big^\r\n");
  EXPECT_EQ(brain.OutMessage, U"");
}

TEST_F(LearningTest, SynonymForms) {
  struct Case {
    TextView message;
    TextView matchWords;
  };
  const Case cases[] = {
      {U"x=y.", U">x=^y^\r\n"},
      {U"Cars means the same as autos.", U">cars=^autos^\r\n>autos=^cars^\r\n"},
      {U"Fruit means apples, pears and plums.",
       U">fruit=^apples^pears^plums^\r\n>apples=^fruit^\r\n>pears=^fruit^\r\n>plums=^fruit^\r\n"},
      {U"TV is short for television.", U">tv=^television^\r\n>television=^tv^\r\n"},
      {U"Big is another word for large.", U">big=^large^\r\n>large=^big^\r\n"},
      {U"The acronym for NASA is space agency.", U">nasa=^'space agency'^\r\n>'space agency'=^nasa^\r\n"},
      {U"Ice cream means \"frozen dessert\".",
       U">'ice cream'=^'frozen dessert'^\r\n>'frozen dessert'=^'ice cream'^\r\n"},
      {U"Pud means 'sweet course'.", U">pud=^'sweet course'^\r\n"},
      {U"My dog is called Rex.", U">'bob's dog'=^rex^\r\n>rex=^'bob's dog'^\r\n"},
      {U"Went is the past of go.", U">went=^go^\r\n>go=^went^\r\n"},
      // Nothing is learned from these.
      {U"My big dog means everything.", U""},
      {U"Big means very large.", U""},
      {U"The United Nations is short for UN.", U""},
      {U"Went means the past of go.", U""},
      {U"Does big mean large?.", U""},
  };
  for (const auto& c : cases) {
    // Clearing the table first limits each case's expected text to what that one message adds.
    // "x=y." and the quoted "'sweet course'" get only a forward link, and "My dog" becomes "bob's
    // dog".
    shared.memory.SetMatchWordsText({});
    Run(SynonymLearner, c.message);
    EXPECT_EQ(MatchWords(), c.matchWords) << ToUtf8(c.message);
  }
}

TEST_F(LearningTest, KindsOfThings) {
  // An "is a" statement links a thing to its kind one way only; the negated one and the adjective
  // "blue" add nothing. A list with "are" links the kind to each member, while the conditional and
  // the question add nothing.
  Learn(StatementLearner, {U"A dog is an animal.", U"The cat is a pet.", U"A cat is not a dog.", U"The sky is blue."});
  Learn(TypesAndTensesLearner, {U"Cats, dogs and mice are animals.", U"Cats and dogs are all pets.",
                                U"If cats and dogs are friends, fine.", U"Are cats, dogs and mice animals?."});
  EXPECT_EQ(MatchWords(), U">dog=^animal^\r\n>cat=^pet^\r\n>animal=^cats^dogs^mice^\r\n>pet=^cats^dogs^\r\n");
}

TEST_F(LearningTest, VariablesAreAssignedStoredAndLookedUp) {
  // The right side is evaluated and the name capitalised. The result is stored in memory as "X=5."
  // and in the first variable slot. A value that is not a number, or a name that is a number, is
  // rejected, and memory is left as it was.
  EXPECT_EQ(Run(VariableAssignmentHandler, U"X=2+3."), U"X is 5.");
  EXPECT_EQ(Memory(), U"X=5.\r\n\r\n");
  EXPECT_EQ(shared.variables.VariableNames[0], U"X");
  EXPECT_EQ(shared.variables.VariableValues[0], 5);
  EXPECT_EQ(Run(VariableAssignmentHandler, U"X=hello."), U"");
  EXPECT_EQ(Run(VariableAssignmentHandler, U"2=3."), U"");
  EXPECT_EQ(Memory(), U"X=5.\r\n\r\n");

  // A value inside a remembered question does not count, so y stays unknown. "What is x?." is not
  // a form this handler takes.
  Remember(U"Is y=7?.");
  EXPECT_EQ(Run(WhatEqualsHandler, U"What does x equal?."), U"X=5.");
  EXPECT_EQ(Run(WhatEqualsHandler, U"What does y equal?."), U"I dont know what y equals.");
  EXPECT_EQ(Run(WhatEqualsHandler, U"What is x?."), U"");
}

TEST_F(LearningTest, RestoreVariableTakesOnlyNumbers) {
  // Restoring capitalises the name and evaluates 3*4 = 12; the failed restores leave that value in
  // place.
  EXPECT_TRUE(RestoreVariable(brain, U"width=3*4."));
  EXPECT_EQ(shared.variables.VariableNames[0], U"Width");
  EXPECT_EQ(shared.variables.VariableValues[0], 12);
  EXPECT_FALSE(RestoreVariable(brain, U"width=large."));
  EXPECT_FALSE(RestoreVariable(brain, U"The width is 12."));
  EXPECT_EQ(shared.variables.VariableValues[0], 12);
}

TEST_F(LearningTest, PhoneNumbersAfterANameBecomeStatements) {
  // A name followed by a number is rewritten into a statement for the later steps, with no reply.
  brain.InMessage = U"Bob 01632 123456.";
  PhoneNumberLearner(brain);
  EXPECT_EQ(brain.InMessage, U"Bob's telephone number is 01632 123456.");
  EXPECT_EQ(brain.OutMessage, U"");

  for (TextView untouched :
       {U"My phone is 01632 123456.", U"Bob 01632 12.", U"Bob 01632 123456 ext two.", U"Bob 01234 123456."}) {
    brain.InMessage = Text(untouched);
    PhoneNumberLearner(brain);
    EXPECT_EQ(brain.InMessage, untouched);
  }

  // Once Settings.cfg gives 01234 as LocalDiallingCode, a number with that code is rewritten too.
  files.files["Settings.cfg"] = "LocalDiallingCode=01234\r\n";
  brain.InMessage = U"Ann 01234 987654.";
  PhoneNumberLearner(brain);
  EXPECT_EQ(brain.InMessage, U"Ann's telephone number is 01234 987654.");
}

TEST_F(LearningTest, TelephoneListShowsNumbersNewestFirst) {
  // Numbers come newest first, each after a CRLF. A bare number after a name counts, but "The code
  // is 123456." and the question do not.
  EXPECT_EQ(Run(PhoneNumberListHandler, U"Telephone numbers please."), U"Sorry, I don't know any telephone numbers.");
  Remember(U"Bob's telephone number is 01632 123456.");
  Remember(U"The code is 123456.");
  Remember(U"Ann 654321.");
  Remember(U"Is 111111 a phone number?.");
  Remember(U"Sue's mobile is 07700 900123.");
  EXPECT_EQ(Run(PhoneNumberListHandler, U"Telephone numbers please."),
            U"\r\nSue's mobile is 07700 900123.\r\nAnn 654321.\r\nBob's telephone number is 01632 123456.");
  EXPECT_EQ(Run(PhoneNumberListHandler, U"Show me the phone numbers."),
            U"\r\nSue's mobile is 07700 900123.\r\nAnn 654321.\r\nBob's telephone number is 01632 123456.");
  // The request must ask for the numbers themselves; "phone bill" and "the list" are not taken.
  EXPECT_EQ(Run(PhoneNumberListHandler, U"What is my phone bill?."), U"");
  EXPECT_EQ(Run(PhoneNumberListHandler, U"Show me the list."), U"");
}

TEST_F(LearningTest, DefinitionsTeachNouns) {
  // Nouns come from a word after "the", "my" or "a", and from "... is a noun.". Each is listed
  // once, in the order learned and in its own case. Questions, "It is a pity.", adjectives before
  // the noun and "A x is y." teach nothing.
  Learn(DefinitionParser, {U"The cat is asleep.", U"I fed my parrot.", U"Rex is a noun.", U"Rex is a noun.",
                           U"A fish has fins.", U"It is a pity.", U"Is the dog a pet?.", U"My big dog barks.",
                           U"The big red fluffy dog is here.", U"A x is y."});
  EXPECT_EQ(Nouns(), U"cat\r\nparrot\r\nRex\r\nfish\r\n");
}

}  // namespace
}  // namespace zerelda
