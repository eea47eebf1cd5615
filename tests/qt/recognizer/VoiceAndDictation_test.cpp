// The window has a voice and dictation at once: the voice talking while the
// model loads and while dictation listens must neither hold up the event
// loop nor keep dictation from hearing the room, and both must end quickly.
// The voice is speech-dispatcher's, the window's first; the session ends
// the daemon that it starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <string>
#include <vector>

#include "SpokenAudio.h"
#include "qt/recognizer/QtDictation.h"
#ifdef ZERELDA_HAVE_VOICE
#include "qt/speaker/QtVoice.h"
#endif

namespace zerelda {
namespace {

#ifdef ZERELDA_HAVE_VOICE

const std::string kAudio = ZERELDA_SPHINX_TEST_AUDIO;

// Runs the event loop until `done` or `milliseconds`; also measures the
// longest the loop was held up by one round of events.
struct Loop {
  qint64 longestStall = 0;

  template <typename Done>
  bool RunUntil(Done done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > milliseconds) return false;
      QElapsedTimer round;
      round.start();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      longestStall = std::max(longestStall, round.elapsed());
      QThread::msleep(5);
    }
    return true;
  }
  void Idle(int milliseconds) {
    RunUntil([] { return false; }, milliseconds);
  }
};

std::string RoomPhrase(const std::string& text) {
  std::vector<std::int16_t> samples = spoken::Silence(0.4);
  spoken::Append(samples, spoken::SpokenSamples(kAudio, text));
  spoken::Append(samples, spoken::Silence(1.2));
  const std::string path = kAudio + "/together_" + spoken::FileNameFor(text);
  return spoken::WriteSpeechWav(path, samples) ? path : std::string();
}

// One voice and one dictation for the whole run, as the window holds them.
TEST(VoiceAndDictation, TalkingWhileListeningKeepsBothWorking) {
  if (!qEnvironmentVariableIsSet("ZERELDA_TEST_PULSE")) GTEST_SKIP() << "run under tests/audio/pulse_session.sh";
  const std::string phrase = RoomPhrase("what time is it");
  ASSERT_FALSE(phrase.empty());
  Loop loop;
  QtVoiceEngines engines;
  // The window's first voice, which speaks through a daemon of its own.
  std::unique_ptr<QtVoice> voice = engines.CreateSpeechDispatcher();
  ASSERT_TRUE(voice) << "speech-dispatcher cannot be reached";
  auto dictation = std::make_unique<QtDictation>();
  std::vector<std::string> heard;
  dictation->heard = [&heard](TextView text) { heard.push_back(ToUtf8(text)); };

  // The model loads on the decoding thread while the voice starts talking.
  ASSERT_TRUE(dictation->Create()) << dictation->Problem();
  voice->Speak(U"Speech engine activated.");
  ASSERT_TRUE(dictation->SetDictation(true)) << dictation->Problem();
  loop.Idle(300);
  // Cuts the first piece off, and goes on while the user speaks.
  voice->Speak(U"It is a quarter past ten, and the weather is fine for a walk in the park.");
  QProcess player;
  player.start("paplay", {QStringLiteral("--device=") + qEnvironmentVariable("PULSE_SESSION_ROOM"),
                          QString::fromStdString(phrase)});
  ASSERT_TRUE(player.waitForStarted(5000));
  ASSERT_TRUE(loop.RunUntil([&] { return !heard.empty(); }, 8000)) << "nothing heard while the voice talked";
  EXPECT_NE((" " + heard[0] + " ").find(" time "), std::string::npos) << heard[0];
  player.waitForFinished(5000);
  EXPECT_LT(loop.longestStall, 1000) << "the event loop was held up";

  QElapsedTimer ending;
  ending.start();
  dictation.reset();
  voice.reset();
  EXPECT_LT(ending.elapsed(), 1500) << "ending both took too long";
}

#endif

}  // namespace
}  // namespace zerelda
