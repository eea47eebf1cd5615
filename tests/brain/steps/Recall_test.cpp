/*
 * Tests the memory steps that answer from remembered statements: MemoryAnswerHandler for questions
 * and plain statements, EducateMeHandler and InterestingFactsHandler for remarkable facts, and
 * DisplayMemoryHandler. Each test fills memory with Remember and runs one handler on a message
 * through the fixture. It checks the reply along with recall state such as the rank, the best
 * score and NothingToRecall. Asking the same question again walks down the ranked matches until
 * none is good enough, and the user name set in the fixture lets statements about the user come
 * back in the second person.
 */
#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Recall.h"

namespace zerelda {
namespace {

class RecallTest : public BrainFixture {
 protected:
  RecallTest() { shared.conversation.UserName = U"Bob"; }
  Text Answer(TextView message) { return Run(MemoryAnswerHandler, message); }
};

// Repeats of one question take the matches in rank order 0, 1, 2; once they run out a stock reply
// comes, NothingToRecall is set and BestScore falls to 0.
TEST_F(RecallTest, AQuestionAskedAgainGetsTheNextRank) {
  Remember(U"Paris is in France.");
  Remember(U"France loves Paris.");
  Remember(U"Paris and France.");
  const TextView question = U"Paris and France?.";
  EXPECT_EQ(Answer(question), U"Paris and France.");
  EXPECT_EQ(brain.why.rank, 0);
  EXPECT_FALSE(brain.NothingToRecall);
  EXPECT_EQ(Answer(question), U"France loves Paris.");
  EXPECT_EQ(brain.why.rank, 1);
  EXPECT_EQ(Answer(question), U"Paris is in France.");
  // Fixes the random pick so the out-of-answers reply is predictable.
  random.PickNext(8, 9);
  EXPECT_EQ(Answer(question), U"This is like being in some kind of interrogation.");
  EXPECT_TRUE(brain.NothingToRecall);
  EXPECT_EQ(brain.recall.BestScore, 0);
  // Asked again after something else, the question is new again.
  Answer(U"Hello.");
  EXPECT_EQ(Answer(question), U"Paris and France.");
}

// A statement carrying a bracketed tag still comes back word for word, and once said, the repeat
// has nothing more.
TEST_F(RecallTest, AStatementThatIsNoPatternIsStillKnownAsSaid) {
  Remember(U"Paris and France [#1].");
  const TextView question = U"Paris and France?.";
  EXPECT_EQ(Answer(question), U"Paris and France [#1].");
  EXPECT_EQ(Answer(question), U"There is nothing more I can say about that.");
}

// Two of the three names match, so the best score lands in the 50s, which earns the hedge before
// the answer; the same score is kept in why.
TEST_F(RecallTest, AWeakAnswerIsHedgedTheFirstTimeOnly) {
  Remember(U"Paris and Rome are cities.");
  Remember(U"Rome is old.");
  EXPECT_EQ(Answer(U"Paris, Rome and Oslo?."), U"I am not really sure, but I do know that Paris and Rome are cities.");
  EXPECT_GE(brain.recall.BestScore, 50);
  EXPECT_LT(brain.recall.BestScore, 60);
  EXPECT_EQ(*brain.why.score, brain.recall.BestScore);
}

TEST_F(RecallTest, AnswersAreSaidToTheUser) {
  Remember(U"Bob's dog is called Rex.");
  EXPECT_EQ(Answer(U"What is my dog called?."), U"your dog is called Rex.");
}

// The second statement matches too weakly to be offered, so the repeat stops after rank 0 instead
// of giving it.
TEST_F(RecallTest, ARepeatStopsAtTheFirstWeakRank) {
  Remember(U"Paris, Spain.");
  Remember(U"Paris and France and Spain.");
  const TextView question = U"Paris and France and Spain?.";
  EXPECT_EQ(Answer(question), U"Paris and France and Spain.");
  EXPECT_EQ(Answer(question), U"There is nothing more I can say about that.");
  EXPECT_TRUE(brain.NothingToRecall);
}

// An empty memory gives no reply; a weak match also gives none but leaves NothingToRecall clear,
// so it is the repeat that admits there is nothing more.
TEST_F(RecallTest, AQuestionWithNothingGoodEnoughGetsNoReply) {
  EXPECT_EQ(Answer(U"Where is Paris?."), U"");
  Remember(U"Paris is big.");
  EXPECT_EQ(Answer(U"What about Paris?."), U"");
  EXPECT_FALSE(brain.NothingToRecall);
  EXPECT_EQ(Answer(U"What about Paris?."), U"There is nothing more I can say about that.");
}

// A statement with nothing related in memory gets the memorised note and sets NothingToRecall; a
// related one is offered just once.
TEST_F(RecallTest, StatementsGetARelatedStatementOrANote) {
  EXPECT_EQ(Answer(U"Cats purr."), U"Okay, I've memorised that, tell me more.");
  EXPECT_TRUE(brain.NothingToRecall);
  Remember(U"Dogs bark loudly.");
  EXPECT_EQ(Answer(U"Dogs bark."), U"Dogs bark loudly.");
  EXPECT_EQ(Answer(U"Dogs bark."), U"Okay, I've memorised that, tell me more.");
  // A statement said once is not offered again, whatever the message.
  EXPECT_EQ(Answer(U"Dogs bark at night."), U"Okay, I've memorised that, tell me more.");
}

TEST_F(RecallTest, ANewUserLineAbandonsTheAnswer) {
  Remember(U"Paris and France.");
  // The hook commits a new user line during each search, so the first answer gives way to "Ok."
  // and the second to no reply at all.
  pump.onEvents = [&] { shared.bus.NoteLineCommitted(); };
  EXPECT_EQ(Answer(U"Paris and France?."), U"Ok.");
  EXPECT_EQ(Answer(U"Paris and France?."), U"");
}

// The search must not leave its own subject behind in the conversation.
TEST_F(RecallTest, TheSubjectIsKeptThroughTheSearch) {
  Remember(U"Paris and France.");
  shared.conversation.CurrentSubject = U"Paris";
  Answer(U"Paris and France?.");
  EXPECT_EQ(shared.conversation.CurrentSubject, U"Paris");
}

// Only two of the five statements are offered, newest first and then round again; an unrelated
// message ends the walk, after which "Tell me more." gets nothing.
TEST_F(RecallTest, EducateMeWalksTheRemarkableFactsNewestFirst) {
  EXPECT_EQ(Run(EducateMeHandler, U"Educate me."), U"I don't think I know anything very interesting.");
  Remember(U"Everest is the highest mountain.");
  Remember(U"Cats purr.");
  Remember(U"Is the cheetah the fastest?.");
  Remember(U"The cheetah is the fastest land animal.");
  Remember(U"Dogs bark.");
  EXPECT_EQ(Run(EducateMeHandler, U"Educate me."), U"The cheetah is the fastest land animal.");
  EXPECT_EQ(Run(EducateMeHandler, U"Tell me more."), U"Everest is the highest mountain.");
  EXPECT_EQ(Run(EducateMeHandler, U"What else?."), U"The cheetah is the fastest land animal.");
  EXPECT_EQ(Run(EducateMeHandler, U"What else?."), U"Everest is the highest mountain.");
  EXPECT_EQ(Run(EducateMeHandler, U"Hello."), U"");
  EXPECT_EQ(Run(EducateMeHandler, U"Tell me more."), U"");
}

// With one fact, each follow-up has its own way of saying there is no more, and even a new request
// then gets the nothing-interesting reply.
TEST_F(RecallTest, EducateMeSaysWhenItHasNothingMore) {
  Remember(U"The cheetah is the fastest land animal.");
  EXPECT_EQ(Run(EducateMeHandler, U"Tell me something interesting."), U"The cheetah is the fastest land animal.");
  EXPECT_EQ(Run(EducateMeHandler, U"Tell me more."), U"I don't think I know anything else.");
  EXPECT_EQ(Run(EducateMeHandler, U"What else?."), U"I don't know anything else interesting.");
  EXPECT_EQ(Run(EducateMeHandler, U"Tell me something."), U"I don't think I know anything very interesting.");
}

TEST_F(RecallTest, InterestingFactsAboutATopic) {
  Remember(U"The cheetah is the fastest land animal.");
  Remember(U"I like the cheetah.");
  Remember(U"The cheetah once outran a car.");
  EXPECT_EQ(Run(InterestingFactsHandler, U"Tell me something interesting about the cheetah."),
            U"The cheetah once outran a car.");
  brain.PreviousInMessage = U"Tell me something interesting about the cheetah.";
  EXPECT_EQ(Run(InterestingFactsHandler, U"What else?."), U"The cheetah is the fastest land animal.");
  EXPECT_EQ(Run(InterestingFactsHandler, U"Tell me more."),
            U"I think I've told you everything I know that is interesting about the cheetah.");
  brain.PreviousInMessage = U"Educate me.";
  EXPECT_EQ(Run(InterestingFactsHandler, U"What else?."), U"");
  // Someone else may hear them again.
  shared.conversation.UserName = U"Ann";
  EXPECT_EQ(Run(InterestingFactsHandler, U"Do you know anything interesting about the cheetah?."),
            U"The cheetah once outran a car.");
}

// An unknown or empty topic is echoed in the refusal; "my cat" finds Bob's cat, and asking about
// Bob then counts that fact as already told.
TEST_F(RecallTest, NothingInterestingToTell) {
  Remember(U"Bob's cat is the best.");
  EXPECT_EQ(Run(InterestingFactsHandler, U"Tell me something interesting about zebras."),
            U"I don't know anything interesting about zebras.");
  EXPECT_EQ(Run(InterestingFactsHandler, U"Tell me something interesting about ."),
            U"I don't know anything interesting about .");
  EXPECT_EQ(Run(InterestingFactsHandler, U"Tell me something interesting about my cat."), U"your cat is the best.");
  EXPECT_EQ(Run(InterestingFactsHandler, U"Tell me something interesting about Bob."),
            U"I think I've told you everything I know that is interesting about Bob.");
}

// A request to display gets the reply; a word that merely starts with it gets nothing.
TEST_F(RecallTest, DisplayIsNotThere) {
  EXPECT_EQ(Run(DisplayMemoryHandler, U"Display the list."), U"Doesn't exist.");
  EXPECT_EQ(Run(DisplayMemoryHandler, U"Displaying."), U"");
}

}  // namespace
}  // namespace zerelda
