/*
 * Tests the speech module against FakeRecogniser. A user command switches dictation, and the
 * reply, Active, the desktop flag and the fake's listening state must agree. When creating the
 * recogniser or starting dictation fails, the module still replies "activated" but stays off, and
 * the next request tries creating it again. A recognised phrase is posted as a user message only
 * at the next Update, and only the last phrase heard since the previous Update is posted.
 */
#include "modules/recognizer/SpeechRecognizer.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "modules/recognizer/FakeRecogniser.h"

namespace zerelda {
namespace {

constexpr TextView kActivated = U"Speech engine activated.";
constexpr TextView kDeactivated = U"Speech engine deactivated.";

class SpeechRecognizerTest : public BrainFixture {
 protected:
  // Returns the newest bot reply, or empty text when this message drew none.
  Text Say(TextView message) {
    const std::size_t before = observer.bot.size();
    shared.bus.PostUserMessage(message);
    recognizer.Update();
    return observer.bot.size() > before ? observer.bot.back() : Text();
  }

  FakeRecogniser recogniser;
  // The fake is declared first, so its address is valid when the module is constructed.
  SpeechRecognizer recognizer{shared, &recogniser};
};

// "Speech recognition." alone gets no reply and leaves the state as it was. A message that both
// enables and disables is answered as an enable.
TEST_F(SpeechRecognizerTest, TheCommandsSwitchDictationOnAndOff) {
  const struct {
    TextView message;
    TextView reply;
    bool on;
  } cases[] = {
      {U"Turn on speech recognition.", kActivated, true},
      {U"Enable speech recognition.", kActivated, true},
      {U"Please do not use speech recognition.", kDeactivated, false},
      {U"Do not use speech recognition.", kDeactivated, false},
      {U"Use speech recognition.", kActivated, true},
      {U"Speech recognition.", U"", true},
      {U"Switch off speech recognition.", kDeactivated, false},
      {U"Disable speech recognition.", kDeactivated, false},
      {U"Enable speech recognition and then disable speech recognition.", kActivated, true},
      {U"Deactivate speech recognition!", kDeactivated, false},
      {U"I use speech recognition at work.", kActivated, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    EXPECT_EQ(Say(c.message), c.reply);
    EXPECT_EQ(recognizer.Active, c.on);
    EXPECT_EQ(shared.desktop.UseSpeechRecognition, c.on);
    EXPECT_EQ(recogniser.listening, c.on);
  }
  // After many switches, Create was called only once.
  EXPECT_EQ(recogniser.creates, 1) << "the context made at the first enabling is kept";
}

TEST_F(SpeechRecognizerTest, ARecogniserThatFailsIsAnsweredAllTheSameAndTriedAgain) {
  const struct {
    bool canCreate;
    bool canListen;
    bool on;
    int creates;
  } cases[] = {{false, true, false, 1}, {true, false, false, 2}, {true, true, true, 2}};
  for (const auto& c : cases) {
    recogniser.canCreate = c.canCreate;
    recogniser.canListen = c.canListen;
    EXPECT_EQ(Say(U"Enable speech recognition."), kActivated);
    EXPECT_EQ(recognizer.Active, c.on);
    EXPECT_EQ(shared.desktop.UseSpeechRecognition, c.on);
    EXPECT_EQ(recogniser.creates, c.creates);
  }
  // With no recogniser, enabling leaves Active false, and disabling afterwards must still be
  // allowed.
  SpeechRecognizer without(shared, nullptr);
  without.EnableEngine();
  EXPECT_FALSE(without.Active);
  without.DisableEngine();
}

TEST_F(SpeechRecognizerTest, APhraseIsPostedUnchangedAtTheNextTickAsIfTyped) {
  Say(U"Enable speech recognition.");
  recogniser.Recognise(U"what is the time");
  recogniser.Recognise(U"what time is it");
  // The only user message so far is the "Enable" line itself.
  EXPECT_TRUE(observer.user.size() == 1) << "nothing is posted before the tick";
  recognizer.Update();
  ASSERT_EQ(observer.user.size(), 2u);
  EXPECT_EQ(observer.user.back(), U"what time is it") << "only the last of two phrases between ticks";
  recognizer.Update();
  EXPECT_EQ(observer.user.size(), 2u);

  // A spoken command reaches this module like any other line.
  recogniser.Recognise(U"disable speech recognition");
  recognizer.Update();
  // The first Update posts the phrase as a user message, and the second handles it as a command.
  recognizer.Update();
  EXPECT_EQ(observer.bot.back(), kDeactivated);
  EXPECT_FALSE(recognizer.Active);
  recogniser.Recognise(U"hello");
  recognizer.Update();
  // Once listening is off, the fake drops "hello", so the last user message is still the spoken
  // command.
  EXPECT_EQ(observer.user.back(), U"disable speech recognition") << "nothing is heard while off";
}

}  // namespace
}  // namespace zerelda
