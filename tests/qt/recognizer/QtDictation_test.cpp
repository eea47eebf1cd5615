/*
 * Drives QtDictation end to end through a real sound server. Each phrase is built from recorded
 * words with silence on both sides, written to a WAV file, and played with paplay into the device
 * named by PULSE_SESSION_ROOM. Meanwhile the test pumps the Qt event loop and collects what the
 * recogniser's heard callback delivers. The short listing of PulseAudio source outputs from pactl
 * counts the recording streams that clients hold open, so tests can check that turning dictation
 * off, or destroying it, closes the stream. The live tests skip unless ZERELDA_TEST_PULSE is set,
 * and the last one runs only when ZERELDA_TEST_NO_AUDIO is set.
 */
#include "qt/recognizer/QtDictation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <functional>

#include "SpokenAudio.h"

namespace zerelda {
namespace {

// Comes from a build-time macro. It is the folder that SpokenAudio reads recorded words from, and
// the folder where each built utterance is written.
const std::string kAudio = ZERELDA_SPHINX_TEST_AUDIO;

// Checks done before the time limit, so a condition that turns true during the last round still
// counts. The wait can overrun the limit by one round, about 25 ms.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    // The heard callback runs on the application thread (the fixture checks this), so phrases
    // arrive only while events are processed here.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void Idle(int milliseconds) {
  // The condition is never true, so this always runs the full time. The false result is ignored.
  WaitFor([] { return false; }, milliseconds);
}

// The phrase as a person says it into a microphone: a breath of quiet before,
// a pause after.
std::string Utterance(const std::string& text) {
  // The phrase starts 0.4 s in and is followed by 1.2 s of quiet. Later tests rely on that timing,
  // for example an Idle of 1100 ms covers the lead-in and most of the words.
  std::vector<std::int16_t> samples = spoken::Silence(0.4);
  spoken::Append(samples, spoken::SpokenSamples(kAudio, text));
  spoken::Append(samples, spoken::Silence(1.2));
  // Returns an empty path when the WAV cannot be written. Say treats that as failure, but the
  // tests that build a Playback directly pass it on as is.
  const std::string path = kAudio + "/said_" + spoken::FileNameFor(text);
  return spoken::WriteSpeechWav(path, samples) ? path : std::string();
}

// Into the room, which the default source hears, while the event loop keeps
// running.
class Playback {
 public:
  // Only starts paplay and returns, so the caller can keep the event loop running during playback.
  explicit Playback(const std::string& path) {
    player_.start("paplay", {QStringLiteral("--device=") + qEnvironmentVariable("PULSE_SESSION_ROOM"),
                             QString::fromStdString(path)});
  }
  // Blocks for up to 5 s without processing events.
  bool Started() { return player_.waitForStarted(5000); }
  bool Finish() {
    // Pumps events through WaitFor for up to 15 s while paplay runs, so phrases recognised during
    // playback are delivered. Success needs a normal exit with code 0.
    const bool ended = WaitFor([this] { return player_.state() == QProcess::NotRunning; }, 15000);
    return ended && player_.exitStatus() == QProcess::NormalExit && player_.exitCode() == 0;
  }

 private:
  QProcess player_;
};

// The recording streams that clients of the sound server have open (the
// remapped source's own stream belongs to no client).
int RecordingStreams() {
  // Returns -1 if pactl has not finished within 5 s, so any comparison with 0 or 1 fails.
  QProcess pactl;
  pactl.start("pactl", {"list", "short", "source-outputs"});
  if (!pactl.waitForFinished(5000)) return -1;
  int streams = 0;
  for (const QByteArray& line : pactl.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    // Fields are tab-separated, and the third is the owning client. A row such as "12\t3\t7\t..."
    // counts, while a row with "-" there, or the empty line after the last newline (fewer than
    // three fields), adds 0.
    streams += fields.size() > 2 && fields[2] != "-";
  }
  return streams;
}

bool HasWord(const std::string& phrase, const std::string& word) {
  // Padding both strings with spaces matches whole words only. "time" is found in "what time is
  // it" but not in "anytime".
  return (" " + phrase + " ").find(" " + word + " ") != std::string::npos;
}

class LiveDictation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also skips the model-path test that uses this fixture.
    if (!qEnvironmentVariableIsSet("ZERELDA_TEST_PULSE")) GTEST_SKIP() << "run under tests/audio/pulse_session.sh";
    dictation = std::make_unique<QtDictation>();
    // Records each phrase as UTF-8 and notes whether the call came from the application's own
    // thread.
    dictation->heard = [this](TextView phrase) {
      heard.push_back(ToUtf8(phrase));
      // Starts true and can only be lowered, so it stays true only if every callback ran on the
      // GUI thread.
      onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    };
  }

  // True only if the WAV was written and paplay both started and exited cleanly. Events are pumped
  // for the whole playback.
  bool Say(const std::string& text) {
    const std::string path = Utterance(text);
    if (path.empty()) return false;
    Playback playback(path);
    return playback.Started() && playback.Finish();
  }

  std::unique_ptr<QtDictation> dictation;
  std::vector<std::string> heard;
  bool onGuiThread = true;
};

// Covers the on, off and on-again cycle.
TEST_F(LiveDictation, HearsWhatIsSaidOnlyWhileOnAndAgainAfterOff) {
  ASSERT_TRUE(dictation->Create()) << dictation->Problem();
  ASSERT_TRUE(dictation->SetDictation(true)) << dictation->Problem();
  // Exactly one client recording stream is open once dictation is on.
  EXPECT_EQ(RecordingStreams(), 1);

  ASSERT_TRUE(Say("what time is it"));
  ASSERT_TRUE(WaitFor([this] { return !heard.empty(); }, 5000)) << "nothing heard";
  // One utterance must yield exactly one phrase.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(HasWord(heard[0], "time")) << heard[0];
  EXPECT_TRUE(onGuiThread);

  // Off closes the recording stream at once.
  ASSERT_TRUE(dictation->SetDictation(false));
  // The failure message reports how many streams were still open.
  EXPECT_TRUE(WaitFor([] { return RecordingStreams() == 0; }, 1000)) << RecordingStreams() << " streams open";
  ASSERT_TRUE(Say("tell me a joke"));
  // After 1.5 s of pumping, the phrase spoken while off must have added nothing.
  Idle(1500);
  EXPECT_EQ(heard.size(), 1u) << heard.back();

  // On again with the context made the first time.
  ASSERT_TRUE(dictation->Create());
  ASSERT_TRUE(dictation->SetDictation(true)) << dictation->Problem();
  // Switching on while already on returns true.
  EXPECT_TRUE(dictation->SetDictation(true)) << "a second On changes nothing";
  ASSERT_TRUE(Say("how are you today"));
  ASSERT_TRUE(WaitFor([this] { return heard.size() == 2; }, 5000)) << "nothing heard after switching on again";
  EXPECT_TRUE(HasWord(heard[1], "today")) << heard[1];
  // Still exactly one stream, so the repeated On opened no second one.
  EXPECT_EQ(RecordingStreams(), 1);
}

TEST_F(LiveDictation, HearsThroughTheDevicesOwnFormat) {
  // Cleared before Create, so the device's own format is used instead of a requested speech
  // format. The phrase must still be recognised.
  dictation->askSpeechFormat = false;
  ASSERT_TRUE(dictation->Create()) << dictation->Problem();
  ASSERT_TRUE(dictation->SetDictation(true)) << dictation->Problem();
  ASSERT_TRUE(Say("tell me a joke"));
  ASSERT_TRUE(WaitFor([this] { return !heard.empty(); }, 5000)) << "nothing heard";
  EXPECT_TRUE(HasWord(heard[0], "joke")) << heard[0];
}

TEST_F(LiveDictation, OffWhileAPhraseIsSpokenDropsIt) {
  ASSERT_TRUE(dictation->Create()) << dictation->Problem();
  ASSERT_TRUE(dictation->SetDictation(true)) << dictation->Problem();
  Playback playback(Utterance("what time is it"));
  ASSERT_TRUE(playback.Started());
  // 1100 ms is the 0.4 s lead-in plus about 0.7 s of words, so dictation is switched off before
  // the phrase and its trailing pause end.
  Idle(1100);  // the quiet and most of the phrase
  ASSERT_TRUE(dictation->SetDictation(false));
  ASSERT_TRUE(playback.Finish());
  Idle(1500);
  // The half-spoken phrase must never be delivered, even after playback ends and 1.5 s more of
  // events.
  EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(LiveDictation, DestroyedWhileListeningEndsPromptly) {
  ASSERT_TRUE(dictation->Create()) << dictation->Problem();
  ASSERT_TRUE(dictation->SetDictation(true)) << dictation->Problem();
  Playback playback(Utterance("tell me a joke"));
  ASSERT_TRUE(playback.Started());
  Idle(1200);
  QElapsedTimer timer;
  timer.start();
  // Destruction must return in under 1000 ms although audio is still arriving.
  dictation.reset();
  EXPECT_LT(timer.elapsed(), 1000);
  EXPECT_TRUE(WaitFor([] { return RecordingStreams() == 0; }, 1000));
  // Whatever was queued for the GUI thread must not reach the dead recogniser.
  ASSERT_TRUE(playback.Finish());
  // The heard callback writes to this fixture's vector, so any late delivery would show up here.
  Idle(1000);
  EXPECT_TRUE(heard.empty());
}

// All three paths lie in a folder that does not exist, so Create fails before any stream opens.
TEST_F(LiveDictation, AMissingModelRefusesToStart) {
  QtDictation broken(SphinxConfig{kAudio + "/nowhere/en-us", kAudio + "/nowhere/en-us.lm.bin",
                                  kAudio + "/nowhere/cmudict-en-us.dict"});
  EXPECT_FALSE(broken.Create());
  EXPECT_NE(broken.Problem().find("no acoustic model folder"), std::string::npos) << broken.Problem();
  // A failed Create leaves dictation unable to switch on, and no stream is recorded.
  EXPECT_FALSE(broken.SetDictation(true));
  EXPECT_FALSE(broken.Dictating());
  EXPECT_EQ(RecordingStreams(), 0);
}

// Run without any sound server.
TEST(NoAudio, NoInputDeviceRefusesQuickly) {
  // Runs only when the environment says there is no sound server.
  if (!qEnvironmentVariableIsSet("ZERELDA_TEST_NO_AUDIO")) GTEST_SKIP() << "run with no sound server";
  QElapsedTimer timer;
  timer.start();
  QtDictation dictation;
  EXPECT_FALSE(dictation.Create());
  EXPECT_EQ(dictation.Problem(), "no audio input device");
  EXPECT_FALSE(dictation.SetDictation(true));
  // Switching off is accepted even though nothing was ever created.
  EXPECT_TRUE(dictation.SetDictation(false));
  EXPECT_FALSE(dictation.Dictating());
  // The whole refusal, including construction, must take under 3 s.
  EXPECT_LT(timer.elapsed(), 3000);
}

}  // namespace
}  // namespace zerelda
