#include "qt/voice/QtVoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QTextToSpeech>
#include <algorithm>
#include <array>
#include <cstring>

#include "qt/QtPorts.h"
#include "qt/voice/VoiceOptionsDialog.h"

namespace zerelda {

namespace {

constexpr auto kSpeechDispatcherPlugin = "speechd";
constexpr auto kFlitePlugin = "flite";

// Qt 6.4's flite engine gives up on some texts with "Audio streaming
// error." at the end of its synthesis, before the sound is heard; whether
// it does depends on the exact number of samples. The same text at a rate
// a hair faster or slower nearly always goes through, and nobody hears the
// difference.
constexpr std::array kRateNudges = {0.0, 0.01, 0.02, -0.01, 0.03, -0.02};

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
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A Unix socket connects or fails at once: there is nothing to wait for.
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
  spawner.setArguments({QStringLiteral("--spawn"), QStringLiteral("--communication-method"),
                        QStringLiteral("unix_socket"), QStringLiteral("--socket-path"), socket});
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

QtVoice::QtVoice(std::unique_ptr<QTextToSpeech> engine, Options options, QWidget* dialogOwner)
    : engine_(std::move(engine)), options_(options), dialogOwner_(dialogOwner) {
  voices_ = engine_->availableVoices();
  tuning_ = {engine_->rate(), engine_->pitch(), engine_->volume()};
  // The engine is the context: the connection ends with it.
  QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, engine_.get(),
                   [this](QTextToSpeech::State state) { StateChanged(state); });
}

QtVoice::~QtVoice() {
  delete dialog_.data();
  engine_->stop();
}

std::vector<Text> QtVoice::Voices() {
  std::vector<Text> names;
  names.reserve(static_cast<std::size_t>(voices_.size()));
  for (const QVoice& voice : voices_) names.push_back(FromQString(voice.name()));
  return names;
}

bool QtVoice::SelectVoice(int index) {
  if (index < 0 || index >= voices_.size()) return false;
  const QVoice& wanted = voices_.at(index);
  const QVoice previous = engine_->voice();
  engine_->setVoice(wanted);
  if (engine_->voice() == wanted) return true;
  if (!(engine_->voice() == previous)) engine_->setVoice(previous);
  return false;
}

void QtVoice::Speak(TextView text) {
  engine_->stop();
  text_ = ToQString(text);
  attempt_ = 0;
  if (text_.trimmed().isEmpty()) {
    phase_ = Phase::Idle;
    return;
  }
  SayAttempt();
}

void QtVoice::SayAttempt() {
  failed_ = false;
  phase_ = Phase::Starting;
  const double nudge = kRateNudges.at(static_cast<std::size_t>(attempt_));
  engine_->setRate(std::clamp(tuning_.rate + nudge, -1.0, 1.0));
  engine_->say(text_);
}

// A stop leaves a last Ready of the text before behind it; only what
// follows the new text's start belongs to the new text.
void QtVoice::StateChanged(int state) {
  switch (state) {
    case QTextToSpeech::Speaking:
      if (phase_ == Phase::Starting) phase_ = Phase::Talking;
      return;
    case QTextToSpeech::Error:
      if (phase_ == Phase::Idle) return;
      failed_ = true;
      phase_ = Phase::Talking;
      return;
    case QTextToSpeech::Ready:
      if (phase_ != Phase::Talking) return;
      if (failed_ && attempt_ + 1 < static_cast<int>(kRateNudges.size())) {
        ++attempt_;
        SayAttempt();
        return;
      }
      phase_ = Phase::Idle;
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
  dialog_->Load(tuning_);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  return true;
}

VoiceOptionsDialog* QtVoice::OptionsDialog() const { return dialog_; }

QString QtVoice::EngineName() const { return engine_->engine(); }

QString QtVoice::VoiceName() const { return engine_->voice().name(); }

void QtVoice::SetTuning(const VoiceTuning& tuning) {
  tuning_ = {std::clamp(tuning.rate, -1.0, 1.0), std::clamp(tuning.pitch, -1.0, 1.0),
             std::clamp(tuning.volume, 0.0, 1.0)};
  engine_->setRate(tuning_.rate);
  engine_->setPitch(tuning_.pitch);
  engine_->setVolume(tuning_.volume);
}

QtVoiceEngines::QtVoiceEngines(QWidget* dialogOwner, std::chrono::milliseconds spawnWait)
    : dialogOwner_(dialogOwner), spawnWait_(spawnWait) {}

std::unique_ptr<Voice> QtVoiceEngines::CreateFirst() { return CreateSpeechDispatcher(); }

std::unique_ptr<Voice> QtVoiceEngines::CreateFallback() { return CreateFlite(); }

std::unique_ptr<QtVoice> QtVoiceEngines::CreateSpeechDispatcher() {
  if (!QTextToSpeech::availableEngines().contains(QLatin1String(kSpeechDispatcherPlugin))) return nullptr;
  // Without this, the library would start the daemon itself and wait for
  // it as long as it takes.
  const QString socket = SpeechDispatcherSocket();
  if (!socket.isEmpty() && !ReachSpeechDispatcher(socket, spawnWait_)) return nullptr;
  auto engine = MakeEngine(kSpeechDispatcherPlugin);
  if (!engine) return nullptr;
  return std::make_unique<QtVoice>(std::move(engine), QtVoice::Options::None);
}

std::unique_ptr<QtVoice> QtVoiceEngines::CreateFlite() {
  auto engine = MakeEngine(kFlitePlugin);
  if (!engine) return nullptr;
  // Qt 6.4's flite engine starts at the top of the pitch range, which
  // lifts a man's voice by most of an octave; 0 is its own pitch.
  engine->setPitch(0.0);
  return std::make_unique<QtVoice>(std::move(engine), QtVoice::Options::OwnDialog, dialogOwner_);
}

}  // namespace zerelda
