#include "brain/steps/Dialogue.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Dialogue.h"

namespace zerelda {
namespace {

class DialogueTest : public BrainFixture {
 protected:
  // The bot asked `question`; the user answers. Returns the reply of the
  // follow-up step; the message it leaves is in brain.InMessage.
  Text Answer(TextView question, TextView answer) {
    brain.PreviousOutMessage = Text(question);
    return Run(FollowUpHandler, answer);
  }
  void Say(TextView statement) { Remember(statement); }
};

TEST_F(DialogueTest, ContradictionsCompareTheWholeMessage) {
  CheckReplies(ContradictionHandler, {
                                         {U"It is.", U"Ok."},
                                         {U"i think it is.", U"Ok."},
                                         {U"I think you will find that it is.", U"Ok."},
                                         {U"No it is not.", U"I think it is."},
                                         {U"It is not.", U"Oh yes it is."},
                                         {U"Is not.", U"It is!."},
                                         {U"Is.", U"Is not."},
                                         {U"You are wrong.", U"Oops.."},
                                         {U"You are mistaken.", U"Sorry."},
                                         {U"Not.", U"Is!."},
                                         {U"It is not raining.", U""},
                                         {U"It is", U""},
                                     });
}

TEST_F(DialogueTest, GibberishOfShortMessages) {
  CheckReplies(GibberishHandler, {
                                     {U"aaaaaaaa.", U"That doesn't make sense."},
                                     {U"AaAaAaA.", U"That doesn't make sense."},
                                     {U"abcdefgh.", U""},
                                     {U"a.", U""},
                                     {U"7777777.", U""},
                                     {U"oh no.", U""},
                                     {U"qwertyuiopasdfgh.", U"That doesn't make sense."},
                                 });
}

TEST_F(DialogueTest, GibberishOfLongMessages) {
  CheckReplies(GibberishHandler, {
                                     {U"qwertyuiopasdfghjkl=1.", U""},
                                     {U"It costs 3.5 or perhaps 4.5 pounds.", U""},
                                     // A word of more than 20 characters.
                                     {U"Try abcdefghijklmnopqrstuvwxyz.", U"That doesn't make sense."},
                                     {U"Hello there my friend.", U""},
                                     // Longer than 30 characters with fewer than three blanks.
                                     {U"Abcdefghijklmno pqrstuvwxyzabcdefg.", U"That doesn't make sense."},
                                     // A small memory cannot tell.
                                     {U"Zib zab zob zub zeb zyb zob zab.", U""},
                                 });
}

TEST_F(DialogueTest, GibberishLooksForTheWordsInALargeMemory) {
  for (int k = 0; k < 60; ++k) Say(U"The weather today is quite nice and warm.");
  ASSERT_GE(shared.memory.MemoryText().size(), 2000u);
  CheckReplies(GibberishHandler, {
                                     {U"Zib zab zob zub zeb zyb zob zab.", U"That doesn't make sense."},
                                     // "quite" stands between blanks in memory.
                                     {U"Zib zab zob quite zeb zyb zob zab.", U""},
                                     // "The" opens each statement, with no blank before it.
                                     {U"Zib zab zob The zeb zyb zob zab.", U"That doesn't make sense."},
                                 });
}

TEST_F(DialogueTest, LoneDigitsCountUpAndStartAgainAfterAPause) {
  constexpr TextView kReplies[] = {
      U"What about it?.", U"Is that your favourite number?", U"That's a nice number.",
      U"Do you like numbers?", U"Yes, a number.", U"Is that my IQ?.", U".", U".",
  };
  for (TextView reply : kReplies) {
    EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"7.")), ToUtf8(reply));
    clock.Advance(5);
  }
  // After the pause the old count still decides this reply; the next one
  // starts again from the second entry.
  clock.Advance(21);
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"7.")), ".");
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"3.")), "Is that your favourite number?");
}

TEST_F(DialogueTest, LoneInputsShareOneCounter) {
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"b.")), "Thats what we call a letter.");
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"4.")), "Is that your favourite number?");
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"c.")), "A few more letters and you'll make a word.");
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"42.")), "");
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"ab.")), "");
}

TEST_F(DialogueTest, ADigitAfterAQuestionIsAnAnswer) {
  brain.PreviousInMessage = U"How many legs has a cat?.";
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"4.")), "Ok.");
  // The counter did not move.
  brain.PreviousInMessage = U"Four.";
  EXPECT_EQ(ToUtf8(Run(NumberOrLetterAloneHandler, U"4.")), "What about it?.");
}

TEST_F(DialogueTest, AnswersToTheNameQuestion) {
  struct NameCase {
    TextView question;
    TextView answer;
    TextView message;  // what goes on down the chain
    TextView reply;
  };
  const NameCase cases[] = {
      {U"Who am I speaking to?.", U"Bob.", U"My name is Bob.", U""},
      {U"Hello. What is your name?.", U"Bob Smith.", U"My name is Bob Smith.", U""},
      {U"Who am I speaking to?.", U"Me.", U"Me.", U"What is your name?"},
      {U"Who am I talking with?.", U"To Bob.", U"My name is Bob.", U""},
      {U"Who is it?.", U"It is Bob here.", U"My name is Bob.", U""},
      {U"Who is it?.", U"It is Bob.", U"My name is Bob.", U""},
      {U"Who am I chatting to?.", U"I am Bob.", U"I am Bob.", U""},
      {U"Who am I chatting to?.", U"It is me.", U"It is me.", U""},
      {U"Is it you Bob?.", U"It is me.", U"My name is Bob.", U""},
      {U"Is it you that said so?.", U"It is me.", U"It is me.", U""},
      {U"Is it you Bob?.", U"Yes it is me.", U"Yes it is me.", U""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.question) + " " + ToUtf8(c.answer));
    EXPECT_EQ(ToUtf8(Answer(c.question, c.answer)), ToUtf8(c.reply));
    EXPECT_EQ(ToUtf8(brain.InMessage), ToUtf8(c.message));
  }
}

TEST_F(DialogueTest, RefusalsKeepTheirReply) {
  // The refusal's "Ok." is said, unlike the plain "Ok." of a name answer.
  EXPECT_EQ(ToUtf8(Answer(U"Who am I speaking to?.", U"I do not know.")), "Ok.");
  EXPECT_EQ(ToUtf8(Answer(U"Where do you live?.", U"It is a secret.")), "We're all allowed our little secrets.");
  EXPECT_EQ(ToUtf8(Answer(U"Where do you live?.", U"You tell me.")), "I dont know.");
  EXPECT_EQ(ToUtf8(Answer(U"Where do you live?.", U"Why should I tell you?.")), "You don't have to tell me anything.");
  // Only after a question of the bot.
  EXPECT_EQ(ToUtf8(Answer(U"I live here.", U"You tell me.")), "");
}

TEST_F(DialogueTest, AnAnswerBecomesARuleSentence) {
  EXPECT_EQ(ToUtf8(Answer(U"What is your favourite colour?.", U"Blue.")), "");
  EXPECT_EQ(ToUtf8(brain.InMessage), "If somebody asks What is your favourite colour?. then say Blue..");
  // " is " in the answer, a question for an answer, and a question with no
  // question word leave the message alone.
  const ReplyCase untouched[] = {
      {U"What is your favourite colour?.", U"It is blue."},
      {U"What is your favourite colour?.", U"Why?."},
      {U"Do you like cats?.", U"Yes."},
      {U"Who am I?.", U"Bob."},
  };
  for (const ReplyCase& c : untouched) {
    SCOPED_TRACE(ToUtf8(c.message) + " " + ToUtf8(c.reply));
    EXPECT_EQ(ToUtf8(Answer(c.message, c.reply)), "");
    EXPECT_EQ(ToUtf8(brain.InMessage), ToUtf8(c.reply));
  }
}

TEST_F(DialogueTest, PardonRepeatsTheLastReply) {
  brain.PreviousOutMessage = U"I like cats.";
  EXPECT_EQ(ToUtf8(Run(PardonHandler, U"Pardon?.")), "I said:- I like cats.");
  brain.PreviousOutMessage = U"I said:- I like cats.";
  EXPECT_EQ(ToUtf8(Run(PardonHandler, U"What?.")), "I said:- I like cats.");
  brain.PreviousOutMessage.clear();
  EXPECT_EQ(ToUtf8(Run(PardonHandler, U"Say that again.")), "I didn't say anything.");
  EXPECT_EQ(ToUtf8(Run(PardonHandler, U"What is that?.")), "");
}

class SomebodyQuestionTest : public DialogueTest {
 protected:
  void Teach(int kind, TextView asker, TextView question, TextView answers) {
    shared.sayRules.Store(SayRule{kind, Text(asker), Text(question), Text(answers)});
  }
  // The message the step leaves, or empty when no rule fits.
  Text Asked(TextView message) {
    brain.InMessage = Text(message);
    const Text before = brain.InMessage;
    SomebodyQuestionHandler(brain);
    EXPECT_TRUE(brain.OutMessage.empty());
    return brain.InMessage == before ? Text() : brain.InMessage;
  }
};

TEST_F(SomebodyQuestionTest, EachKindMatchesItsOwnWay) {
  Teach(kSays, U"Someone", U"nice weather.", U"say lovely indeed.\r\n");
  Teach(kMentions, U"Anybody", U"holiday", U"say lucky you.\r\n");
  Teach(kAsksAbout, U"Somebody", U"cats", U"tell them they purr.\r\n");
  const ReplyCase cases[] = {
      {U"Nice weather.", U"Will you say lovely indeed?."},
      {U"Nice weather today.", U""},
      {U"I am going on holiday soon.", U"Will you say lucky you?."},
      {U"Do you like cats?.", U"Will you tell them they purr?."},
      // The topic without its plural "s".
      {U"What does a cat eat?.", U"Will you tell them they purr?."},
      {U"I like cats.", U""},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    EXPECT_EQ(ToUtf8(Asked(c.message)), ToUtf8(c.reply));
  }
}

TEST_F(SomebodyQuestionTest, TheAskerMustBeAnyoneOrTheUser) {
  Teach(kSays, U"John", U"hello.", U"say hi John.\r\n");
  EXPECT_EQ(ToUtf8(Asked(U"Hello.")), "");
  shared.conversation.UserName = U"john";
  EXPECT_EQ(ToUtf8(Asked(U"Hello.")), "Will you say hi John?.");
}

TEST_F(SomebodyQuestionTest, TheNewestFittingRuleWinsAcrossTheWrap) {
  for (int k = 0; k < 105; ++k) Teach(kSays, U"Someone", U"hello.", U"say hi.\r\n");
  // Slot 4 holds the newest rule and slot 5 the oldest one left.
  shared.sayRules.SayRules[4].Question = U"goodbye.";
  shared.sayRules.SayRules[5].Answers = U"say oldest.\r\n";
  shared.sayRules.SayRules[3].Answers = U"say newer.\r\n";
  EXPECT_EQ(ToUtf8(Asked(U"Hello.")), "Will you say newer?.");
  for (int slot = 0; slot < 4; ++slot) shared.sayRules.SayRules[slot].Question = U"goodbye.";
  // The walk goes on from slot 0 to slot 99 and down to slot 5.
  shared.sayRules.SayRules[99].Answers = U"say wrapped.\r\n";
  EXPECT_EQ(ToUtf8(Asked(U"Hello.")), "Will you say wrapped?.");
}

TEST_F(SomebodyQuestionTest, OneAnswerAtRandomPutAsARequest) {
  Teach(kSays, U"Someone", U"hello.", U"say hi.\r\nwave.\r\ncan you sing?.\r\nignored");
  random.PickNext(1, 3);
  EXPECT_EQ(ToUtf8(Asked(U"Hello.")), "Will you wave?.");
  random.PickNext(2, 3);
  EXPECT_EQ(ToUtf8(Asked(U"Hello.")), "can you sing?.");
}

TEST_F(DialogueTest, SoWhatGivesTheKeptRemarkOnce) {
  brain.dialogue.So = U"So you can see it was worth it.";
  EXPECT_EQ(ToUtf8(Run(SoWhatHandler, U"So what?.")), "So you can see it was worth it.");
  EXPECT_EQ(ToUtf8(Run(SoWhatHandler, U"And so?.")), "So nothing.");
  CheckReplies(SoWhatHandler, {{U"So what.", U"So nothing."}, {U"So it goes.", U""}, {U"Some soup.", U""}});
}

TEST_F(DialogueTest, WhatDidISayQuotesThePreviousMessage) {
  EXPECT_EQ(ToUtf8(Run(WhatDidISayHandler, U"What did I say?.")), "You didn't say anything.");
  brain.PreviousInMessage = U"I like cats.";
  EXPECT_EQ(ToUtf8(Run(WhatDidISayHandler, U"What did I just say?.")), "You said:- 'I like cats.'.");
}

TEST_F(DialogueTest, WhoAreYouAndWhoMadeYou) {
  CheckReplies(WhoAreYouHandler, {
                                     {U"Who are you?.", U"I am Zerelda 3.0, I'm Droid. "},
                                     {U"Tell me about yourself.", U"I am Zerelda 3.0, I'm Droid. "},
                                     {U"And you?.", U"I am Zerelda 3.0, I'm Droid. "},
                                     {U"Who created you?.", U"my mom and dad."},
                                     {U"Who is your programmer?.", U"my mom and dad."},
                                     {U"Who built you.", U""},
                                 });
  CheckReplies(WillYouHandler, {{U"Will you dance?.", U"I don't know how to do that."}, {U"Willy.", U""}});
}

TEST_F(DialogueTest, MyNameIsSetsTheName) {
  shared.conversation.UserName = U"anna";
  EXPECT_EQ(ToUtf8(Run(MyNameIsHandler, U"My name is Anna.")), "I knew that.");
  EXPECT_EQ(ToUtf8(Run(MyNameIsHandler, U"It is anna here.")), "I knew that.");

  random.PickNext(1, 2);
  EXPECT_EQ(ToUtf8(Run(MyNameIsHandler, U"My name is bob.")), "Hello Bob. How can I help you this Tuesday ?.");
  EXPECT_EQ(ToUtf8(shared.conversation.UserName), "Bob");
  random.PickNext(0, 2);
  EXPECT_EQ(ToUtf8(Run(MyNameIsHandler, U"You are speaking to Jim.")),
            "Hello Jim. What can I do for you this Tuesday ?.");
  EXPECT_EQ(ToUtf8(Run(MyNameIsHandler, U"It is me Kim.")), "Hello Kim. What can I do for you this Tuesday ?.");
  EXPECT_EQ(ToUtf8(Run(MyNameIsHandler, U"It is raining.")), "");
  EXPECT_EQ(ToUtf8(shared.conversation.UserName), "Kim");

  EXPECT_EQ(ToUtf8(Run(MyNameQuestionHandler, U"What is my name?.")), "Your name is Kim.");
  EXPECT_EQ(ToUtf8(Run(MyNameQuestionHandler, U"My name.")), "");
}

}  // namespace
}  // namespace zerelda
