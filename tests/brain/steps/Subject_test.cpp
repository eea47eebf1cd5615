/*
 * Tests of how the brain tracks and reports the conversation's subject. TrackSubject reads
 * brain.InMessage and sets conversation.CurrentSubject, turning a first-person possessive into the
 * user's name. SubjectQuestionHandler answers questions about the subject. It answers from the
 * bot's last posted message or from the previous user message, depending on whose talk is asked
 * about, and it leaves the stored subject as it was.
 */
#include "brain/steps/Subject.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

class SubjectStepsTest : public BrainFixture {
 protected:
  // The user name is set here so that "My dog" in a message becomes the named user's dog in the
  // tracked subject.
  SubjectStepsTest() { shared.conversation.UserName = U"Bob"; }
};

TEST_F(SubjectStepsTest, TrackSubjectFollowsTheConversation) {
  brain.InMessage = U"My dog is brown.";
  TrackSubject(brain);
  EXPECT_EQ(shared.conversation.CurrentSubject, U"Bob's dog");

  // Nothing to convert: the subject of the message itself.
  brain.InMessage = U"The cat is black.";
  TrackSubject(brain);
  EXPECT_EQ(shared.conversation.CurrentSubject, U"black");

  brain.InMessage = U"Why?.";
  TrackSubject(brain);
  // A message with no subject clears the subject instead of keeping the one before it.
  EXPECT_EQ(shared.conversation.CurrentSubject, U"");
}

TEST_F(SubjectStepsTest, SubjectQuestions) {
  struct Case {
    TextView botSaid;
    TextView previous;
    TextView message;
    TextView reply;
  };
  // "What is the subject" and "What are you talking about" answer from the bot's line. The "we"
  // and "I" questions answer from the previous user line, with the person swapped (the user's name
  // and "my" become "your", "I" becomes "me"). A line that is not one of these questions gets an
  // empty reply.
  const Case cases[] = {
      {U"Cats are lovely.", U"", U"What is the subject?.", U"The subject is Cats."},
      {U"I like you.", U"", U"What is the subject?.", U"The subject is me."},
      {U"Why?.", U"", U"What is the subject?.", U"I dont know the subject."},
      {U"", U"My dog is brown.", U"What are we talking about?.", U"We're talking about Your dog."},
      {U"", U"Why?.", U"What are we talking about?.", U"I dont know what we're talking about."},
      {U"", U"You are clever.", U"What am I talking about?.", U"You're talking about Clever."},
      {U"", U"Why?.", U"What am I talking about?.", U"I dont know what you're talking about."},
      {U"Bob's dog is brown.", U"", U"What are you talking about?.", U"I am talking about your dog."},
      {U"Maybe.", U"", U"What are you on about?.", U"I dont know what I am talking about."},
      {U"Cats are lovely.", U"", U"Hello.", U""},
  };
  for (const auto& c : cases) {
    shared.bus.PostBotMessage(c.botSaid);
    brain.PreviousInMessage = Text(c.previous);
    // Setting a known subject before each run lets the next check prove that answering a question
    // does not change it.
    shared.conversation.CurrentSubject = U"tea";
    EXPECT_EQ(Run(SubjectQuestionHandler, c.message), c.reply) << ToUtf8(c.message);
    EXPECT_EQ(shared.conversation.CurrentSubject, U"tea");
  }
}

}  // namespace
}  // namespace zerelda
