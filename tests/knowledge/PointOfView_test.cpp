/*
 * Checks how text is moved between points of view in a conversation whose user is named Bob. The
 * conversions covered are: recasting the user's words in the bot's voice, exchanging first and
 * second person, replacing pronouns with the current subject, and addressing the user in a reply.
 * Each test runs a table of input and expected text. A fixture helper copies the input, converts
 * the copy in place and returns it, and a failed comparison prints the input that caused it.
 */
#include "knowledge/PointOfView.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"

namespace zerelda {
namespace {

// One case: the text given to a conversion and the text it must produce.
struct ConversionCase {
  TextView in;
  TextView out;
};

class PerspectiveTest : public BrainFixture {
 protected:
  // Every table below relies on the user being Bob, which is how "I" and "my" turn into "Bob" and
  // "Bob's"; tests that change the name do so only after their tables.
  PerspectiveTest() { shared.conversation.UserName = U"Bob"; }
  // The conversions edit a Text in place, so each helper works on a copy and returns it; this one
  // also reads the user's name from the conversation.
  Text Trio(TextView in) {
    Text text(in);
    ConvertToBotPerspective(shared.conversation, text);
    return text;
  }
  // SwapPerspective takes no conversation, so its result depends on the text alone.
  Text Swap(TextView in) {
    Text text(in);
    SwapPerspective(text);
    return text;
  }
  // ResolvePronouns reads the conversation's CurrentSubject, which the test sets before calling
  // it.
  Text Resolve(TextView in) {
    Text text(in);
    ResolvePronouns(shared.conversation, text);
    return text;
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
  // With the subject "A dog", singular pronouns become the subject as written, "they" becomes a
  // plural form, and impersonal uses of "it" stay.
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

  // A subject that is the user's name, or an empty one, leaves "it" unchanged.
  shared.conversation.CurrentSubject = U"Bob";
  EXPECT_EQ(Resolve(U"it barks."), U"it barks.");
  shared.conversation.CurrentSubject.clear();
  EXPECT_EQ(Resolve(U"it barks."), U"it barks.");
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
  // After the name changes, the name is still replaced by "you", but here the verb after it is
  // expected to stay as written.
  shared.conversation.UserName = U"Unknown";
  Text reply = U"Unknown likes tea.";
  ChangeHisForYourEtc(shared.conversation, reply);
  EXPECT_EQ(reply, U"you likes tea.");
}

}  // namespace
}  // namespace zerelda
