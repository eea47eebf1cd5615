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
#include <cstring>

#include "qt/common/QtCommon.h"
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
      if (it.value().isNull()) {
        qunsetenv(it.key().constData());
      } else {
        qputenv(it.key().constData(), it.value());
      }
    }
  }
  void Set(const char* name, const char* value) {
    if (!saved_.contains(name)) saved_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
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
  EXPECT_EQ(list.List()->geometry(), QRect(8, 8, 425, 355));
  list.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  const SideWindowGeometry geometry = list.Geometry();
  EXPECT_EQ(geometry.own.width, list.frameGeometry().width());
  EXPECT_EQ(geometry.own.height, list.frameGeometry().height());

  list.MoveTo(120, 340);
  EXPECT_EQ(list.frameGeometry().topLeft(), QPoint(120, 340));
}

TEST(EngineListTest, EntriesAsGivenAndClicksByIndex) {
  QtEngineList list;
  std::vector<int> clicks;
  list.clicked = [&](int index) { clicks.push_back(index); };
  list.SetEntries({U" 1. \tslt", U" 2. \trms", U" 3. \tkal16"});
  list.SetEntries({U" 1. \tawb", U" 2. \tEnglish (Caribbean)+Ed"});
  list.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

  ASSERT_EQ(list.List()->count(), 2);
  EXPECT_EQ(list.List()->item(0)->text(), QStringLiteral(" 1. \tawb"));
  EXPECT_EQ(list.List()->item(1)->text(), QStringLiteral(" 2. \tEnglish (Caribbean)+Ed"));

  for (int row : {1, 0, 1}) {
    const QRect place = list.List()->visualItemRect(list.List()->item(row));
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, {}, place.center());
  }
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

// A flite engine needs no daemon; without a sound server it is not one the
// program would pick, but its voices, settings and dialog work all the same.
std::unique_ptr<QTextToSpeech> FliteEngine() {
  if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite"))) return nullptr;
  auto engine = std::make_unique<QTextToSpeech>(QStringLiteral("flite"));
  if (engine->availableVoices().isEmpty()) return nullptr;
  return engine;
}

TEST(QtVoiceTest, SelectsVoicesByPositionAndRefusesTheRest) {
  auto engine = FliteEngine();
  if (!engine) GTEST_SKIP() << "the flite voices are not installed";
  QtVoice voice(std::move(engine), QtVoice::Options::None);
  const std::vector<Text> names = voice.Voices();
  ASSERT_GE(names.size(), 2u);

  const int count = static_cast<int>(names.size());
  struct Case {
    int index;
    bool selected;
    Text voiceAfter;
  };
  const Case cases[] = {
      {1, true, names[1]},
      {count, false, names[1]},
      {-1, false, names[1]},
      {0, true, names[0]},
      {count - 1, true, names.back()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(voice.SelectVoice(c.index), c.selected) << "voice " << c.index;
    EXPECT_EQ(FromQString(voice.VoiceName()), c.voiceAfter) << "after voice " << c.index;
  }
  EXPECT_FALSE(voice.OpenOptions()) << "an engine without a dialog of its own";
}

TEST(QtVoiceTest, OptionsDialogAppliesItsValuesOnOkOnly) {
  auto engine = FliteEngine();
  if (!engine) GTEST_SKIP() << "the flite voices are not installed";
  QTextToSpeech* tts = engine.get();
  QWidget owner;
  QtVoice voice(std::move(engine), QtVoice::Options::OwnDialog, &owner);

  ASSERT_TRUE(voice.OpenOptions());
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
  EXPECT_DOUBLE_EQ(voice.Tuning().rate, 0.0);
  EXPECT_DOUBLE_EQ(voice.Tuning().volume, 1.0);

  ASSERT_TRUE(voice.OpenOptions());
  EXPECT_EQ(dialog->RateSlider()->value(), 0) << "reopened on the voice's own values";
  dialog->RateSlider()->setValue(-40);
  dialog->PitchSlider()->setValue(25);
  dialog->VolumeSlider()->setValue(60);
  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_DOUBLE_EQ(voice.Tuning().rate, -0.4);
  EXPECT_DOUBLE_EQ(voice.Tuning().pitch, 0.25);
  EXPECT_DOUBLE_EQ(voice.Tuning().volume, 0.6);
  EXPECT_NEAR(tts->rate(), -0.4, 1e-9);
  EXPECT_NEAR(tts->pitch(), 0.25, 1e-9);
  EXPECT_NEAR(tts->volume(), 0.6, 1e-9);
}

TEST(SpeechDispatcherTest, SocketFromTheEnvironment) {
  struct Case {
    const char* address;
    const char* runtime;
    const char* cache;
    QString socket;
  };
  const Case cases[] = {
      {"unix_socket:/run/speech.sock", "/run/user/7", nullptr, QStringLiteral("/run/speech.sock")},
      {"inet_socket:127.0.0.1:6560", "/run/user/7", nullptr, QString()},
      {"unix_socket", "/run/user/7", nullptr, QStringLiteral("/run/user/7/speech-dispatcher/speechd.sock")},
      {nullptr, "/run/user/7", "/home/u/.cache", QStringLiteral("/run/user/7/speech-dispatcher/speechd.sock")},
      {nullptr, nullptr, "/home/u/.cache", QStringLiteral("/home/u/.cache/speech-dispatcher/speechd.sock")},
      {nullptr, nullptr, nullptr, QDir::homePath() + QStringLiteral("/.cache/speech-dispatcher/speechd.sock")},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    environment.Set("SPEECHD_ADDRESS", c.address);
    environment.Set("XDG_RUNTIME_DIR", c.runtime);
    environment.Set("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(SpeechDispatcherSocket(), c.socket) << (c.address ? c.address : "no address");
  }
}

// A stand-in for speech-dispatcher on the PATH.
void WriteStandIn(const QString& folder, const QByteArray& script) {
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
  const Case cases[] = {
      {"not installed", QByteArray(), 1000},
      {"gives up at once", "exit 1", 1000},
      {"hangs", "exec /bin/sleep 30", 2500},
  };
  for (const Case& c : cases) {
    QTemporaryDir bin;
    if (!c.script.isEmpty()) WriteStandIn(bin.path(), c.script);
    ScopedEnvironment environment;
    environment.Set("PATH", QFile::encodeName(bin.path() + QStringLiteral(":/usr/bin/false-only")).constData());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ReachSpeechDispatcher(socket, milliseconds(1500))) << c.name;
    EXPECT_LT(clock.elapsed(), c.atMostMs) << c.name;
  }
}

// A socket that takes connections and never answers on them.
int ListenOn(const QByteArray& path) {
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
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
  EXPECT_TRUE(ReachSpeechDispatcher(path, milliseconds(1500)));
  ::close(listener);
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
  environment.Set("SPEECHD_ADDRESS", QFile::encodeName(QStringLiteral("unix_socket:") + path).constData());

  QtVoiceEngines engines(nullptr, milliseconds(500), milliseconds(1000));
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(engines.CreateSpeechDispatcher(), nullptr);
  EXPECT_LT(clock.elapsed(), 2500);
  // Lets the engine's thread, still waiting for an answer, give up too.
  ::close(listener);
}

}  // namespace
}  // namespace zerelda
