#include "knowledge/PointOfView.h"
#include "knowledge/Subject.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Subject.h"

namespace zerelda {
namespace {

struct ConversionCase {
  TextView in;
  TextView out;
};

class PerspectiveTest : public BrainFixture {
 protected:
  PerspectiveTest() { shared.conversation.UserName = U"Bob"; }
  Text Trio(TextView in) {
    Text text(in);
    ConvertToBotPerspective(shared.conversation, text);
    return text;
  }
  Text Swap(TextView in) {
    Text text(in);
    SwapPerspective(text);
    return text;
  }
  Text Resolve(TextView in) {
    Text text(in);
    ResolvePronouns(shared.conversation, text);
    return text;
  }
  Text SubjectOf(TextView sentence) {
    ExtractSubject(shared.conversation, sentence);
    return shared.conversation.CurrentSubject;
  }
};

TEST_F(PerspectiveTest, TrioTurnsTheUsersWordsIntoTheBotsVoice) {
  const ConversionCase cases[] = {
      {U"My cat is black.", U"Bob's cat is black."},
      {U"I am tired.", U"Bob is tired."},
      {U"Am I late?.", U"Is Bob late?."},
      {U"Do you know me?.", U"Do I know Bob?."},
      {U"I like you.", U"Bob like me."},
      {U"I have a car.", U"Bob has a car."},
      {U"You are nice.", U"I am nice."},
      // An "I" that ends the sentence stays, and is then swapped.
      {U"So do I.", U"So do you."},
      // Quoted words are the speaker's own and stay as they are.
      {U"He said \"I am here\".", U"He said \"I am here\"."},
      {U"", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(Trio(c.in), c.out) << ToUtf8(c.in);
}

TEST_F(PerspectiveTest, SwapExchangesFirstAndSecondPerson) {
  const ConversionCase cases[] = {
      {U"you are nice.", U"I am nice."},
      {U"are you happy?.", U"Am I happy?."},
      {U"I like you.", U"You like me."},
      {U"I am here.", U"You are here."},
      {U"Wake me at 5 am.", U"Wake you at 5 am."},
      {U"Is that yours or mine?.", U"Is that mine or yours?."},
      {U"my house is your house.", U"Your house is my house."},
      {U"Do you?.", U"Do I?."},
      {U"I want you and him.", U"You want me and him."},
  };
  for (const auto& c : cases) EXPECT_EQ(Swap(c.in), c.out) << ToUtf8(c.in);
}

TEST_F(PerspectiveTest, ResolvePronounsUsesTheCurrentSubject) {
  shared.conversation.CurrentSubject = U"A dog";
  const ConversionCase cases[] = {
      {U"they bark.", U"dogs bark."},
      {U"it barks.", U"A dog barks."},
      {U"She runs and he walks.", U"A dog runs and A dog walks."},
      {U"It is true that dogs bark.", U"It is true that dogs bark."},
      {U"How long will it take the bus?.", U"How long will it take the bus?."},
      // Already about the subject.
      {U"A dog is here and it barks.", U"A dog is here and it barks."},
      {U"I like him.", U"I like him."},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolve(c.in), c.out) << ToUtf8(c.in);

  shared.conversation.CurrentSubject = U"Bob";
  EXPECT_EQ(Resolve(U"it barks."), U"it barks.");
  shared.conversation.CurrentSubject.clear();
  EXPECT_EQ(Resolve(U"it barks."), U"it barks.");
}

TEST_F(PerspectiveTest, ExtractSubjectFindsWhatASentenceIsAbout) {
  const ConversionCase cases[] = {
      {U"Bob's dog is brown.", U"Bob's dog"},
      // The words before "is" fail the check, so the words after it are taken.
      {U"The dog is brown.", U"brown"},
      {U"Why are you sad?.", U"The reason you are sad"},
      {U"Why do you sing?.", U"The reason why you sing"},
      {U"Hello.", U"Hello"},
      {U"Why?.", U""},
      {U"Yes.", U""},
      {U"Big means large.", U"Big"},
      {U"Who is it?.", U"My name"},
      {U"Is it you who sings?.", U""},
      {U"What is the biggest city?.", U"the biggest city"},
      {U"Let us talk about the weather.", U"the weather"},
      {U"Tell me about Paris.", U"Paris"},
      {U"Do you know anything about cheese?.", U"cheese"},
      {U"Look, a big cat.", U"a big cat"},
      // The phrase after "a" is kept only when nothing better turns up.
      {U"I saw a big cat.", U"I"},
      {U"John has a red car.", U"John"},
      {U"John has red cars.", U"John's cars"},
      {U"What does Rex do?.", U"Rex"},
      {U"Can I go home?.", U"go home"},
      {U"I like cheese.", U"I"},
      {U"We went to the shops.", U"the shops"},
      {U"There are no fish in the sea.", U"The fish"},
  };
  for (const auto& c : cases) EXPECT_EQ(SubjectOf(c.in), c.out) << ToUtf8(c.in);
}

TEST_F(PerspectiveTest, ExtractSubjectPrefersALearnedNoun) {
  shared.conversation.Nouns.Add(U"dog");
  EXPECT_EQ(SubjectOf(U"I saw the dog today."), U"the dog");
  EXPECT_EQ(shared.conversation.SubjectWord, U"dog");

  shared.conversation.Nouns = NounList();
  shared.conversation.Nouns.Add(U"Dog");
  EXPECT_EQ(SubjectOf(U"I saw the dog today."), U"I");
  EXPECT_EQ(shared.conversation.SubjectWord, U"I");
}

TEST_F(PerspectiveTest, ExtractSubjectOfAnEmptyTextChangesNothing) {
  shared.conversation.CurrentSubject = U"cats";
  EXPECT_EQ(SubjectOf(U""), U"cats");
  EXPECT_EQ(SubjectOf(U"Why?."), U"");
}

TEST_F(PerspectiveTest, ChangeHisForYourEtcAddressesTheUser) {
  const ConversionCase cases[] = {
      {U"Bob's dog is brown.", U"your dog is brown."},
      {U"Bob is tall.", U"you are tall."},
      {U"Bob has a car.", U"you have a car."},
      {U"I is happy.", U"I am happy."},
      {U"Cats purr.", U"Cats purr."},
  };
  for (const auto& c : cases) {
    Text reply(c.in);
    ChangeHisForYourEtc(shared.conversation, reply);
    EXPECT_EQ(reply, c.out) << ToUtf8(c.in);
  }
  shared.conversation.UserName = U"Unknown";
  Text reply = U"Unknown likes tea.";
  ChangeHisForYourEtc(shared.conversation, reply);
  EXPECT_EQ(reply, U"you likes tea.");
}

TEST_F(PerspectiveTest, TrackSubjectFollowsTheConversation) {
  brain.InMessage = U"My dog is brown.";
  TrackSubject(brain);
  EXPECT_EQ(shared.conversation.CurrentSubject, U"Bob's dog");

  // Nothing to convert: the subject of the message itself.
  brain.InMessage = U"The cat is black.";
  TrackSubject(brain);
  EXPECT_EQ(shared.conversation.CurrentSubject, U"black");

  brain.InMessage = U"Why?.";
  TrackSubject(brain);
  EXPECT_EQ(shared.conversation.CurrentSubject, U"");
}

TEST_F(PerspectiveTest, SubjectQuestions) {
  struct Case {
    TextView botSaid;
    TextView previous;
    TextView message;
    TextView reply;
  };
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
    shared.conversation.CurrentSubject = U"tea";
    EXPECT_EQ(Run(SubjectQuestionHandler, c.message), c.reply) << ToUtf8(c.message);
    EXPECT_EQ(shared.conversation.CurrentSubject, U"tea");
  }
}

}  // namespace
}  // namespace zerelda
