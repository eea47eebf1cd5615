#include "qt/speaker/QtVoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QTextToSpeech>
#include <QThread>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "qt/common/QtCommon.h"
#include "qt/speaker/VoiceOptionsDialog.h"
#ifdef ZERELDA_HAVE_FLITE
#include <QAudioDevice>
#include <QMediaDevices>

#include "qt/speaker/FliteVoice.h"
#endif

namespace zerelda {

namespace {

constexpr auto kSpeechDispatcherPlugin = "speechd";

// The replies are English: a voice for another language would read them
// as gibberish.
void PreferEnglish(QTextToSpeech& engine) {
  if (engine.voice().locale().language() == QLocale::English) return;
  const QList<QLocale> locales = engine.availableLocales();
  QList<QLocale> candidates;
  if (QLocale().language() == QLocale::English) candidates << QLocale();
  candidates << QLocale(QLocale::English, QLocale::UnitedStates) << QLocale(QLocale::English, QLocale::UnitedKingdom);
  for (const QLocale& locale : locales) {
    if (locale.language() == QLocale::English) candidates << locale;
  }
  for (const QLocale& candidate : candidates) {
    if (!locales.contains(candidate)) continue;
    engine.setLocale(candidate);
    if (engine.voice().locale().language() == QLocale::English) return;
  }
}

// An engine that reached its backend, found voices and has somewhere to
// play them.
bool Usable(const QTextToSpeech& engine) {
  if (engine.state() == QTextToSpeech::Error) return false;
  if (engine.errorReason() == QTextToSpeech::ErrorReason::Playback) return false;
  return !engine.availableVoices().isEmpty();
}

std::unique_ptr<QTextToSpeech> MakeEngine(const char* plugin) {
  if (!QTextToSpeech::availableEngines().contains(QLatin1String(plugin))) return nullptr;
  auto engine = std::make_unique<QTextToSpeech>(QLatin1String(plugin));
  if (!Usable(*engine)) return nullptr;
  PreferEnglish(*engine);
  return engine;
}

bool SocketAnswers(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  // Without blocking: a daemon that has stopped taking its connections
  // fills its queue, and a blocking connect would wait for it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

QString UserRuntimeFolder() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
    const QString folder = qEnvironmentVariable(variable);
    if (!folder.isEmpty()) return folder;
  }
  return QDir::homePath() + QStringLiteral("/.cache");
}

}  // namespace

QString SpeechDispatcherSocket() {
  const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
  const QString unixPrefix = QStringLiteral("unix_socket:");
  if (address.startsWith(unixPrefix)) return address.mid(unixPrefix.size());
  if (!address.isEmpty() && address != QStringLiteral("unix_socket")) return {};
  return UserRuntimeFolder() + QStringLiteral("/speech-dispatcher/speechd.sock");
}

bool ReachSpeechDispatcher(const QString& socket, std::chrono::milliseconds wait) {
  if (SocketAnswers(socket)) return true;
  // What the speech-dispatcher library itself would run, but with a limit
  // on the wait: the window must not hang on a daemon that never comes up.
  QProcess spawner;
  spawner.setProgram(QStringLiteral("speech-dispatcher"));
  // It ends by itself a few seconds after its last client has gone.
  spawner.setArguments({QStringLiteral("--spawn"), QStringLiteral("--communication-method"),
                        QStringLiteral("unix_socket"), QStringLiteral("--socket-path"), socket,
                        QStringLiteral("--timeout"), QStringLiteral("5")});
  spawner.setStandardInputFile(QProcess::nullDevice());
  spawner.setStandardOutputFile(QProcess::nullDevice());
  spawner.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  spawner.start();
  if (!spawner.waitForStarted(static_cast<int>(wait.count()))) return false;
  while (clock.elapsed() < wait.count()) {
    if (SocketAnswers(socket)) return true;
    if (spawner.state() == QProcess::NotRunning) {
      // It has handed over to the daemon, or given up.
      return SocketAnswers(socket);
    }
    spawner.waitForFinished(50);
  }
  const bool answers = SocketAnswers(socket);
  spawner.kill();
  spawner.waitForFinished(500);
  return answers;
}

EngineFacts FactsOf(const QTextToSpeech& engine) {
  return {engine.engine(), engine.availableVoices(), engine.voice().name(),
          {engine.rate(), engine.pitch(), engine.volume()}};
}

namespace {

// How long the window waits for a hosted engine to answer a question.
constexpr std::chrono::milliseconds kAnswerWait(1000);
// How long it waits for the host's thread to end.
constexpr int kStopWaitMs = 1000;

class DirectHost : public EngineHost {
 public:
  explicit DirectHost(std::unique_ptr<QTextToSpeech> engine) : engine_(std::move(engine)) {}
  ~DirectHost() override { engine_->stop(); }

  QTextToSpeech* Engine() override { return engine_.get(); }
  void Post(std::function<void(QTextToSpeech&)> call) override { call(*engine_); }
  bool Run(std::function<void(QTextToSpeech&)> call, std::chrono::milliseconds) override {
    call(*engine_);
    return true;
  }

 private:
  std::unique_ptr<QTextToSpeech> engine_;
};

// The engine and everything it calls live on `thread`; `anchor` is the
// object there that the calls are queued to. Queued calls run in order, so
// the engine is deleted only after every call made before.
class ThreadHost : public EngineHost {
 public:
  ThreadHost(QThread* thread, QObject* anchor, QTextToSpeech* engine)
      : thread_(thread), anchor_(anchor), engine_(engine) {}

  ~ThreadHost() override {
    QObject* anchor = anchor_;
    QTextToSpeech* engine = engine_;
    QMetaObject::invokeMethod(
        anchor,
        [anchor, engine] {
          engine->stop();
          delete engine;
          anchor->deleteLater();
          QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(kStopWaitMs)) {
      delete thread_;
      return;
    }
    // A daemon that stopped answering holds the thread; it ends with the
    // program.
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
  }

  QTextToSpeech* Engine() override { return engine_; }

  void Post(std::function<void(QTextToSpeech&)> call) override {
    QTextToSpeech* engine = engine_;
    QMetaObject::invokeMethod(anchor_, [engine, call = std::move(call)] { call(*engine); }, Qt::QueuedConnection);
  }

  bool Run(std::function<void(QTextToSpeech&)> call, std::chrono::milliseconds wait) override {
    auto done = std::make_shared<QSemaphore>(0);
    QTextToSpeech* engine = engine_;
    QMetaObject::invokeMethod(
        anchor_,
        [engine, call = std::move(call), done] {
          call(*engine);
          done->release();
        },
        Qt::QueuedConnection);
    return done->tryAcquire(1, static_cast<int>(wait.count()));
  }

 private:
  QThread* thread_;
  QObject* anchor_;
  QTextToSpeech* engine_;
};

}  // namespace

// Shared by the window and the thread that makes the engine: either may be
// the last to let go of it.
struct EngineBirthState {
  QMutex mutex;
  QWaitCondition born;
  bool done = false;
  bool abandoned = false;
  QTextToSpeech* engine = nullptr;
  EngineFacts facts;
};

EngineBirth::EngineBirth(MakeEngineFunction make)
    : birth_(std::make_shared<EngineBirthState>()), thread_(new QThread), anchor_(new QObject) {
  thread_->setObjectName(QStringLiteral("voice"));
  anchor_->moveToThread(thread_);
  thread_->start();
  QMetaObject::invokeMethod(
      anchor_,
      [birth = birth_, anchor = anchor_, make = std::move(make)] {
        EngineFacts made;
        std::unique_ptr<QTextToSpeech> engine = make(made);
        const QMutexLocker lock(&birth->mutex);
        birth->done = true;
        birth->born.wakeAll();
        if (birth->abandoned || !engine) {
          engine.reset();
          anchor->deleteLater();
          QThread::currentThread()->quit();
          return;
        }
        birth->engine = engine.release();
        birth->facts = std::move(made);
      },
      Qt::QueuedConnection);
}

EngineBirth::~EngineBirth() {
  if (taken_) return;
  EngineFacts unused;
  Take(unused, std::chrono::milliseconds(0));
}

bool EngineBirth::Done() const {
  const QMutexLocker lock(&birth_->mutex);
  return birth_->done;
}

std::unique_ptr<EngineHost> EngineBirth::Take(EngineFacts& facts, std::chrono::milliseconds wait) {
  if (taken_) return nullptr;
  taken_ = true;
  QMutexLocker lock(&birth_->mutex);
  const QDeadlineTimer deadline(wait);
  while (!birth_->done) {
    if (!birth_->born.wait(&birth_->mutex, deadline)) break;
  }
  if (!birth_->done) {
    // The making may never return; the thread is left to it.
    birth_->abandoned = true;
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    return nullptr;
  }
  if (!birth_->engine) {
    lock.unlock();
    if (thread_->wait(kStopWaitMs)) {
      delete thread_;
    } else {
      QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    }
    return nullptr;
  }
  facts = birth_->facts;
  return std::make_unique<ThreadHost>(thread_, anchor_, birth_->engine);
}

std::unique_ptr<EngineHost> HostOnOwnThread(MakeEngineFunction make, EngineFacts& facts,
                                            std::chrono::milliseconds wait) {
  EngineBirth birth(std::move(make));
  return birth.Take(facts, wait);
}

QtVoice::QtVoice(std::unique_ptr<QTextToSpeech> engine, Options options, QWidget* dialogOwner)
    : QtVoice(std::unique_ptr<EngineHost>(), FactsOf(*engine), options, dialogOwner) {
  host_ = std::make_unique<DirectHost>(std::move(engine));
  Listen();
}

QtVoice::QtVoice(std::unique_ptr<EngineHost> host, EngineFacts facts, Options options, QWidget* dialogOwner)
    : host_(std::move(host)), facts_(std::move(facts)), options_(options), dialogOwner_(dialogOwner) {
  if (host_) Listen();
}

void QtVoice::Listen() {
  QObject::connect(host_->Engine(), &QTextToSpeech::stateChanged, &receiver_,
                   [this](QTextToSpeech::State state) { StateChanged(state); });
}

QtVoice::~QtVoice() { delete dialog_.data(); }

std::vector<Text> QtVoice::Voices() {
  std::vector<Text> names;
  names.reserve(static_cast<std::size_t>(facts_.voices.size()));
  for (const QVoice& voice : facts_.voices) names.push_back(FromQString(voice.name()));
  return names;
}

bool QtVoice::SelectVoice(int index) {
  if (index < 0 || index >= facts_.voices.size()) return false;
  const QVoice wanted = facts_.voices.at(index);
  auto selected = std::make_shared<std::atomic<bool>>(false);
  const bool answered = host_->Run(
      [wanted, selected](QTextToSpeech& engine) {
        const QVoice previous = engine.voice();
        engine.setVoice(wanted);
        if (engine.voice() == wanted) {
          *selected = true;
          return;
        }
        if (!(engine.voice() == previous)) engine.setVoice(previous);
      },
      kAnswerWait);
  if (!answered || !*selected) return false;
  facts_.voiceName = wanted.name();
  return true;
}

void QtVoice::Speak(TextView text) {
  host_->Post([](QTextToSpeech& engine) { engine.stop(); });
  text_ = ToQString(text);
  if (text_.trimmed().isEmpty()) {
    phase_ = Phase::Idle;
    return;
  }
  phase_ = Phase::Starting;
  host_->Post([rate = facts_.tuning.rate, text = text_](QTextToSpeech& engine) {
    engine.setRate(rate);
    engine.say(text);
  });
}

// A stop leaves a last Ready of the text before behind it; only what
// follows the new text's start belongs to the new text.
void QtVoice::StateChanged(int state) {
  switch (state) {
    case QTextToSpeech::Speaking:
      if (phase_ == Phase::Starting) phase_ = Phase::Talking;
      return;
    case QTextToSpeech::Error:
      // The Ready that follows ends it.
      if (phase_ != Phase::Idle) phase_ = Phase::Talking;
      return;
    case QTextToSpeech::Ready:
      if (phase_ == Phase::Talking) phase_ = Phase::Idle;
      return;
    default:
      return;
  }
}

bool QtVoice::OpenOptions() {
  if (options_ != Options::OwnDialog) return false;
  if (!dialog_) {
    dialog_ = new VoiceOptionsDialog(dialogOwner_, [this](const VoiceTuning& tuning) { SetTuning(tuning); });
  }
  dialog_->Load(facts_.tuning);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  return true;
}

VoiceOptionsDialog* QtVoice::OptionsDialog() const { return dialog_; }

void QtVoice::SetTuning(const VoiceTuning& tuning) {
  const VoiceTuning clamped{std::clamp(tuning.rate, -1.0, 1.0), std::clamp(tuning.pitch, -1.0, 1.0),
                            std::clamp(tuning.volume, 0.0, 1.0)};
  facts_.tuning = clamped;
  host_->Post([clamped](QTextToSpeech& engine) {
    engine.setRate(clamped.rate);
    engine.setPitch(clamped.pitch);
    engine.setVolume(clamped.volume);
  });
}

QtVoiceEngines::QtVoiceEngines(QWidget* dialogOwner, std::chrono::milliseconds spawnWait,
                               std::chrono::milliseconds answerWait)
    : dialogOwner_(dialogOwner), spawnWait_(spawnWait), answerWait_(answerWait) {}

QtVoiceEngines::~QtVoiceEngines() = default;

void QtVoiceEngines::Choose(bool speechDispatcher, bool flite) {
  speechDispatcher_ = speechDispatcher;
  flite_ = flite;
}

void QtVoiceEngines::Prepare() {
  if (birth_ || !speechDispatcher_) return;
  if (!QTextToSpeech::availableEngines().contains(QLatin1String(kSpeechDispatcherPlugin))) return;
  deadline_ = std::chrono::steady_clock::now() + spawnWait_ + answerWait_;
  // On the engine's own thread: reaching the daemon, which may have to be
  // started, and the engine, which lists every voice. A daemon can take a
  // connection and then never answer; the engine stays on that thread, so
  // that the window never waits on it.
  birth_ = std::make_unique<EngineBirth>([socket = SpeechDispatcherSocket(), spawnWait = spawnWait_](
                                             EngineFacts& made) -> std::unique_ptr<QTextToSpeech> {
    // Without this, the library would start the daemon itself and wait for
    // it as long as it takes.
    if (!socket.isEmpty() && !ReachSpeechDispatcher(socket, spawnWait)) return nullptr;
    auto engine = MakeEngine(kSpeechDispatcherPlugin);
    if (engine) made = FactsOf(*engine);
    return engine;
  });
}

bool QtVoiceEngines::Preparing() {
  return birth_ && !birth_->Done() && std::chrono::steady_clock::now() < deadline_;
}

std::unique_ptr<Voice> QtVoiceEngines::CreateFirst() { return CreateSpeechDispatcher(); }

std::unique_ptr<Voice> QtVoiceEngines::CreateFallback() { return CreateFlite(); }

std::unique_ptr<QtVoice> QtVoiceEngines::CreateSpeechDispatcher() {
  Prepare();
  if (!birth_) return nullptr;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
  EngineFacts facts;
  auto host = birth_->Take(facts, std::max(left, std::chrono::milliseconds(0)));
  if (!host) return nullptr;
  return std::make_unique<QtVoice>(std::move(host), std::move(facts), QtVoice::Options::None);
}

std::unique_ptr<FliteVoice> QtVoiceEngines::CreateFlite() {
#ifdef ZERELDA_HAVE_FLITE
  if (!flite_) return nullptr;
  // A voice with nowhere to be heard is no voice.
  if (QMediaDevices::defaultAudioOutput().isNull()) return nullptr;
  if (!FliteAvailable()) return nullptr;
  return std::make_unique<FliteVoice>(dialogOwner_);
#else
  return nullptr;
#endif
}

}  // namespace zerelda
