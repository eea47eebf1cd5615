/*
 * Tests the speaker side: the engine list window's size, entries, click indices and focus handoff;
 * Flite voice selection, its options dialog, and how rate and pitch settings change synthesised
 * sound; and how the speech-dispatcher socket is found and reached within bounded time when the
 * daemon is absent, hangs or never answers. ScopedEnvironment lets each case change environment
 * variables and restores them when the case's scope ends. The Flite tests compile only with
 * ZERELDA_HAVE_FLITE. The pitch checks rest on a median fundamental frequency estimated by
 * autocorrelation over voiced frames.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qt/common/QtCommon.h"
#include "qt/speaker/FliteVoice.h"
#include "qt/speaker/QtEngineList.h"
#include "qt/speaker/QtVoice.h"
#include "qt/speaker/VoiceOptionsDialog.h"

namespace zerelda {
namespace {

using std::chrono::milliseconds;

// Sets environment variables for one test and puts them back after it.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
      // A null saved value means the variable was unset before, so it is unset again.
      if (it.value().isNull()) {
        qunsetenv(it.key().constData());
      } else {
        qputenv(it.key().constData(), it.value());
      }
    }
  }
  void Set(const char* name, const char* value) {
    // Keeps the value from before the first Set of a name, so several Sets of one name still
    // restore the original.
    if (!saved_.contains(name)) saved_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    // A null value unsets the variable for the case.
    if (value) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  }

 private:
  QMap<QByteArray, QByteArray> saved_;
};

TEST(EngineListTest, CaptionSizeAndPlace) {
  QtEngineList list;
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Speech Engines:"));
  EXPECT_FALSE(list.IsVisible());
  EXPECT_FALSE(list.isModal());
  // 6600 x 5535 twips, the list 6375 x 5325 at 120, 120: 15 twips a pixel.
  EXPECT_EQ(list.size(), QSize(440, 369));
  // Its width and height are the dialog's own size less 15 and 14 pixels.
  EXPECT_EQ(list.List()->geometry(), QRect(8, 8, 425, 355));
  list.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  const SideWindowGeometry geometry = list.Geometry();
  // The reported size includes the window frame, not just the client area.
  EXPECT_EQ(geometry.own.width, list.frameGeometry().width());
  EXPECT_EQ(geometry.own.height, list.frameGeometry().height());

  list.MoveTo(120, 340);
  // MoveTo positions the frame's top-left corner, not the client area's.
  EXPECT_EQ(list.frameGeometry().topLeft(), QPoint(120, 340));
}

TEST(EngineListTest, EntriesAsGivenAndClicksByIndex) {
  QtEngineList list;
  std::vector<int> clicks;
  list.clicked = [&](int index) { clicks.push_back(index); };
  list.SetEntries({U" 1. \tslt", U" 2. \trms", U" 3. \tkal16"});
  // The second call replaces the first, so two rows remain, not five.
  list.SetEntries({U" 1. \tawb", U" 2. \tEnglish (Caribbean)+Ed"});
  list.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

  ASSERT_EQ(list.List()->count(), 2);
  EXPECT_EQ(list.List()->item(0)->text(), QStringLiteral(" 1. \tawb"));
  EXPECT_EQ(list.List()->item(1)->text(), QStringLiteral(" 2. \tEnglish (Caribbean)+Ed"));

  for (int row : {1, 0, 1}) {
    const QRect place = list.List()->visualItemRect(list.List()->item(row));
    // Clicks land on the centre of each row, in the order 1, 0, 1.
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, {}, place.center());
  }
  // Each click reports its row index, in click order.
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
}

TEST(EngineListTest, ShowingHandsTheFocusBackToTheInputBox) {
  QWidget main;
  auto* input = new QLineEdit(&main);
  auto* elsewhere = new QLineEdit(&main);
  elsewhere->move(0, 40);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  elsewhere->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == elsewhere; }, 2000));

  // The list is given the input box, and the focus must return to that box even though another
  // field held it.
  QtEngineList list(input);
  list.SetEntries({U" 1. \tawb"});
  list.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  EXPECT_TRUE(list.IsVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == input; }, 2000));
  // Typing goes on into the input box while the list is up.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("two"));
  EXPECT_EQ(input->text(), QStringLiteral("two"));

  list.Hide();
  EXPECT_FALSE(list.IsVisible());
}

#ifdef ZERELDA_HAVE_FLITE
TEST(FliteVoiceTest, ListsItsVoicesAndSelectsThemByPosition) {
  FliteVoice voice;
  const std::vector<Text> names = voice.Voices();
  // Five voices in a fixed order, each selected by its position in this list.
  EXPECT_EQ(names, (std::vector<Text>{U"slt", U"rms", U"kal16", U"kal", U"awb"}));
  EXPECT_EQ(voice.VoiceName(), QStringLiteral("slt")) << "the first voice until another is chosen";

  const int count = static_cast<int>(names.size());
  struct Case {
    int index;
    bool selected;
    const char* voiceAfter;
  };
  // Index count and index -1 are out of range. SelectVoice returns false for them and the previous
  // voice (rms) stays. Valid indices switch the voice: 0 gives slt and count-1 gives awb.
  const Case cases[] = {
      {1, true, "rms"}, {count, false, "rms"}, {-1, false, "rms"}, {0, true, "slt"}, {count - 1, true, "awb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(voice.SelectVoice(c.index), c.selected) << "voice " << c.index;
    EXPECT_EQ(voice.VoiceName(), QString::fromLatin1(c.voiceAfter)) << "after voice " << c.index;
  }
}

TEST(FliteVoiceTest, OptionsDialogAppliesItsValuesOnOkOnly) {
  QWidget owner;
  FliteVoice voice(&owner);

  ASSERT_TRUE(voice.OpenOptions());
  // The same dialog pointer is used again after the second OpenOptions.
  VoiceOptionsDialog* dialog = voice.OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Test"));
  EXPECT_EQ(dialog->parentWidget(), &owner);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal()) << "the pump goes on while the dialog is open";

  dialog->RateSlider()->setValue(-40);
  dialog->PitchSlider()->setValue(25);
  dialog->VolumeSlider()->setValue(60);
  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  // After Cancel, the tuning keeps its defaults: rate 0, pitch 0, volume 1.
  EXPECT_DOUBLE_EQ(voice.Tuning().rate, 0.0);
  EXPECT_DOUBLE_EQ(voice.Tuning().pitch, 0.0);
  EXPECT_DOUBLE_EQ(voice.Tuning().volume, 1.0);

  ASSERT_TRUE(voice.OpenOptions());
  // The rate slider shows 0 again rather than the -40 left before Cancel.
  EXPECT_EQ(dialog->RateSlider()->value(), 0) << "reopened on the voice's own values";
  dialog->RateSlider()->setValue(-40);
  dialog->PitchSlider()->setValue(25);
  dialog->VolumeSlider()->setValue(60);
  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog->isVisible());
  // Slider values are hundredths: -40 gives -0.4, 25 gives 0.25, and 60 gives 0.6.
  EXPECT_DOUBLE_EQ(voice.Tuning().rate, -0.4);
  EXPECT_DOUBLE_EQ(voice.Tuning().pitch, 0.25);
  EXPECT_DOUBLE_EQ(voice.Tuning().volume, 0.6);
}

// The median pitch of the voiced frames, by autocorrelation: enough to
// tell a woman's voice from a man's, and a lifted voice from its own.
double MedianPitch(const FliteSound& sound) {
  // The samples are raw bytes holding 16-bit values, so there is one sample per two bytes.
  const auto* samples = reinterpret_cast<const qint16*>(sound.samples.constData());
  const int count = static_cast<int>(sound.samples.size() / 2);
  // A frame is 40 ms, and lags span pitches from 400 Hz down to 60 Hz. At 16000 Hz that is a frame
  // of 640, with lags from 40 to 266.
  const int frame = sound.sampleRate / 25;
  const int shortest = sound.sampleRate / 400;
  const int longest = sound.sampleRate / 60;
  std::vector<double> pitches;
  // Frames overlap by half. The bound keeps start + i + lag inside the buffer.
  for (int start = 0; start + frame + longest < count; start += frame / 2) {
    double energy = 0;
    for (int i = 0; i < frame; ++i) energy += double(samples[start + i]) * samples[start + i];
    // Frames whose mean square is below 1e6 are skipped as quiet.
    if (energy / frame < 1e6) continue;
    double best = 0;
    int bestLag = 0;
    for (int lag = shortest; lag <= longest; ++lag) {
      double sum = 0;
      double shifted = 0;
      for (int i = 0; i < frame; ++i) {
        sum += double(samples[start + i]) * samples[start + i + lag];
        shifted += double(samples[start + i + lag]) * samples[start + i + lag];
      }
      // Normalised correlation between the frame and its shifted copy. The +1 keeps an all-zero
      // shifted window from dividing by zero.
      const double score = sum / std::sqrt(energy * shifted + 1);
      if (score > best) {
        best = score;
        bestLag = lag;
      }
    }
    // Only frames correlating above 0.6 count as voiced. A best lag of 100 at 16000 Hz gives 160
    // Hz.
    if (best > 0.6) pitches.push_back(double(sound.sampleRate) / bestLag);
  }
  if (pitches.empty()) return 0;
  // The median is the upper middle value when the count is even. It is 0 when no frame was voiced.
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}

TEST(FliteVoiceTest, RateAndPitchShapeTheSoundOfEveryKindOfVoice) {
  const std::string text = "The sky is blue and the grass is green.";
  struct Case {
    int voice;
    int sampleRate;
    double lowest, highest;  // its own pitch, in Hz
  };
  // A clustergen woman, a clustergen man, and a diphone man at 8 kHz.
  const Case cases[] = {{0, 16000, 140, 200}, {4, 16000, 95, 140}, {3, 8000, 75, 110}};
  for (const Case& c : cases) {
    const FliteSound own = SynthesiseWithFlite(text, c.voice, {});
    ASSERT_FALSE(own.samples.isEmpty()) << "voice " << c.voice;
    EXPECT_EQ(own.sampleRate, c.sampleRate) << "voice " << c.voice;
    const double pitch = MedianPitch(own);
    EXPECT_GT(pitch, c.lowest) << "voice " << c.voice << " speaks at its own pitch";
    EXPECT_LT(pitch, c.highest) << "voice " << c.voice << " speaks at its own pitch";

    const double ownLength = double(own.samples.size());
    // The braced values follow the messages: {1, 0, 1} is the fastest rate, giving about half the
    // samples, and {-1, 0, 1} the slowest, giving about twice as many.
    EXPECT_NEAR(double(SynthesiseWithFlite(text, c.voice, {1, 0, 1}).samples.size()) / ownLength, 0.5, 0.12)
        << "voice " << c.voice << " at the fastest rate";
    EXPECT_NEAR(double(SynthesiseWithFlite(text, c.voice, {-1, 0, 1}).samples.size()) / ownLength, 2.0, 0.4)
        << "voice " << c.voice << " at the slowest rate";
    // A pitch of 1 must raise the median above 1.25 times the voice's own, and -1 must bring it
    // below 0.8 times.
    EXPECT_GT(MedianPitch(SynthesiseWithFlite(text, c.voice, {0, 1, 1})), pitch * 1.25)
        << "voice " << c.voice << " lifted";
    EXPECT_LT(MedianPitch(SynthesiseWithFlite(text, c.voice, {0, -1, 1})), pitch * 0.8)
        << "voice " << c.voice << " lowered";
    // Tuning one text leaves the next one untouched (the clustergen voices
    // breathe a little noise of their own into each).
    const FliteSound again = SynthesiseWithFlite(text, c.voice, {});
    // The length must match exactly and the pitch within 5%, so the earlier tuned calls left no
    // setting behind.
    EXPECT_EQ(again.samples.size(), own.samples.size()) << "voice " << c.voice;
    EXPECT_NEAR(MedianPitch(again), pitch, pitch * 0.05) << "voice " << c.voice;
  }
  // Index 5 is past the five voices, so nothing is synthesised.
  EXPECT_TRUE(SynthesiseWithFlite(text, 5, {}).samples.isEmpty()) << "no such voice";
}

// Without a sound server, the voice makes its sound and has nowhere to play
// it; every Speak still stops what came before, whatever it was doing.
TEST(FliteVoiceTest, SpeaksEndAndNewPiecesStopThemInAnyState) {
  const std::string text = "This is a sentence long enough to take a moment to make, about the sea and the hills.";
  for (int round = 0; round < 3; ++round) {
    auto voice = std::make_unique<FliteVoice>();
    // Empty text leaves the voice silent.
    voice->Speak(U"");
    EXPECT_FALSE(voice->Speaking()) << "nothing to say";
    for (int i = 0; i < 30; ++i) {
      voice->Speak(FromQString(QString::fromStdString(text) + QString::number(i)));
      // Speaking is true right after any non-empty Speak, whatever the voice was doing before.
      EXPECT_TRUE(voice->Speaking());
      // Waits of 0 to 6 ms and interleaved whitespace texts catch the voice in different states
      // when the next Speak arrives.
      if (i % 3 == 0) QTest::qWait(i % 7);
      if (i % 5 == 0) voice->Speak(U"   ");
    }
    voice->Speak(U"Last one.");
    // Up to 20 s for "Last one." to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !voice->Speaking(); }, 20000)) << "round " << round;
    // Gone while a piece is being made.
    voice->Speak(FromQString(QString::fromStdString(text)));
  }
}
#endif

TEST(SpeechDispatcherTest, SocketFromTheEnvironment) {
  struct Case {
    const char* address;
    const char* runtime;
    const char* cache;
    QString socket;
  };
  // An address of unix_socket: followed by a path gives that path. An inet_socket address gives a
  // null string. A bare unix_socket, or no address at all, falls back to
  // XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock, then to the cache folder from XDG_CACHE_HOME,
  // then to ~/.cache.
  const Case cases[] = {
      {"unix_socket:/run/speech.sock", "/run/user/7", nullptr, QStringLiteral("/run/speech.sock")},
      {"inet_socket:127.0.0.1:6560", "/run/user/7", nullptr, QString()},
      {"unix_socket", "/run/user/7", nullptr, QStringLiteral("/run/user/7/speech-dispatcher/speechd.sock")},
      {nullptr, "/run/user/7", "/home/u/.cache", QStringLiteral("/run/user/7/speech-dispatcher/speechd.sock")},
      {nullptr, nullptr, "/home/u/.cache", QStringLiteral("/home/u/.cache/speech-dispatcher/speechd.sock")},
      {nullptr, nullptr, nullptr, QDir::homePath() + QStringLiteral("/.cache/speech-dispatcher/speechd.sock")},
  };
  for (const Case& c : cases) {
    // Scoped per case, so each row starts from the variables the test began with.
    ScopedEnvironment environment;
    environment.Set("SPEECHD_ADDRESS", c.address);
    environment.Set("XDG_RUNTIME_DIR", c.runtime);
    environment.Set("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(SpeechDispatcherSocket(), c.socket) << (c.address ? c.address : "no address");
  }
}

// A stand-in for speech-dispatcher on the PATH.
void WriteStandIn(const QString& folder, const QByteArray& script) {
  // Writes a shell script named speech-dispatcher, executable by its owner only.
  QFile file(folder + QStringLiteral("/speech-dispatcher"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n" + script + "\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(SpeechDispatcherTest, WaitsABoundedTimeForADaemonThatNeverComes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString socket = folder.filePath(QStringLiteral("speechd.sock"));
  struct Case {
    const char* name;
    QByteArray script;
    qint64 atMostMs;
  };
  // No program at all, one that exits 1, and one that sleeps 30 s. Each must fail within the 1500
  // ms budget, with some slack for the hanging one.
  const Case cases[] = {
      {"not installed", QByteArray(), 1000},
      {"gives up at once", "exit 1", 1000},
      {"hangs", "exec /bin/sleep 30", 2500},
  };
  for (const Case& c : cases) {
    QTemporaryDir bin;
    if (!c.script.isEmpty()) WriteStandIn(bin.path(), c.script);
    ScopedEnvironment environment;
    // PATH puts this case's folder first. For the not-installed case that folder is empty.
    environment.Set("PATH", QFile::encodeName(bin.path() + QStringLiteral(":/usr/bin/false-only")).constData());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ReachSpeechDispatcher(socket, milliseconds(1500))) << c.name;
    EXPECT_LT(clock.elapsed(), c.atMostMs) << c.name;
  }
}

// A socket that takes connections and never answers on them.
int ListenOn(const QByteArray& path) {
  // Never calls accept, but with a backlog of 4 a client's connect still succeeds.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  // Returns -1 when bind or listen fails.
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return -1;
  if (::listen(listener, 4) != 0) return -1;
  return listener;
}

TEST(SpeechDispatcherTest, ADaemonThatListensIsReachedAtOnce) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("speechd.sock"));
  const int listener = ListenOn(QFile::encodeName(path));
  ASSERT_GE(listener, 0);

  ScopedEnvironment environment;
  environment.Set("PATH", "/nonexistent");
  // The connection succeeds at once, with PATH pointing nowhere so no daemon can be launched.
  EXPECT_TRUE(ReachSpeechDispatcher(path, milliseconds(1500)));
  ::close(listener);
  // After close, the socket file is still there but nothing listens, so reaching it fails within
  // 200 ms.
  EXPECT_FALSE(ReachSpeechDispatcher(path, milliseconds(200))) << "nobody listens any more";
}

TEST(SpeechDispatcherTest, ADaemonThatNeverAnswersIsGivenUpAfterAMoment) {
  if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
    GTEST_SKIP() << "no speech-dispatcher plugin";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("speechd.sock"));
  const int listener = ListenOn(QFile::encodeName(path));
  ASSERT_GE(listener, 0);
  ScopedEnvironment environment;
  // The address points at the socket that accepts but never replies.
  environment.Set("SPEECHD_ADDRESS", QFile::encodeName(QStringLiteral("unix_socket:") + path).constData());

  // Built with 500 ms and 1000 ms limits.
  QtVoiceEngines engines(nullptr, milliseconds(500), milliseconds(1000));
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(engines.CreateSpeechDispatcher(), nullptr);
  // The failure must come within 2.5 s rather than waiting on the silent daemon.
  EXPECT_LT(clock.elapsed(), 2500);
  // Lets the engine's thread, still waiting for an answer, give up too.
  ::close(listener);
}

}  // namespace
}  // namespace zerelda
