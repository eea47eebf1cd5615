// Speaks through the desktop's voices as the voice module would, for the
// tests that listen to it.
//   voice_say [--engine auto|first|fallback] [--voice N] STEP...
// STEP is `--say TEXT` (Speak at once, cutting off what is being said) or
// `--wait MS`. After the last step the program waits until the voice has
// finished, and ends.
// Exits 0 when it spoke, 3 when the engine asked for cannot be created,
// 1 when the voice never finished, 2 for a bad command line.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/common/QtCommon.h"
#include "qt/speaker/FliteVoice.h"
#include "qt/speaker/QtVoice.h"

namespace {

using namespace zerelda;

struct Step {
  bool say = false;
  QString text;
  int waitMs = 0;
};

struct Plan {
  QString engine = QStringLiteral("auto");
  int voice = -1;
  std::vector<Step> steps;
};

bool ParsePlan(const QStringList& args, Plan& plan) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (i + 1 >= args.size()) return false;
    const QString value = args.at(++i);
    if (arg == QStringLiteral("--engine")) {
      plan.engine = value;
    } else if (arg == QStringLiteral("--voice")) {
      plan.voice = value.toInt();
    } else if (arg == QStringLiteral("--say")) {
      plan.steps.push_back({true, value, 0});
    } else if (arg == QStringLiteral("--wait")) {
      plan.steps.push_back({false, {}, value.toInt()});
    } else {
      return false;
    }
  }
  return !plan.steps.empty();
}

// Either engine, with what the test asks of it beyond the module's port.
struct Spoken {
  std::unique_ptr<Voice> voice;
  std::function<bool()> speaking;
  std::function<QString()> engineName;
  std::function<QString()> voiceName;
};

template <typename Engine>
Spoken Hold(std::unique_ptr<Engine> engine) {
  Engine* raw = engine.get();
  if (!raw) return {};
  return {std::move(engine), [raw] { return raw->Speaking(); }, [raw] { return raw->EngineName(); },
          [raw] { return raw->VoiceName(); }};
}

Spoken Create(QtVoiceEngines& engines, const QString& which) {
  if (which == QStringLiteral("first")) return Hold(engines.CreateSpeechDispatcher());
  if (which == QStringLiteral("fallback")) return Hold(engines.CreateFlite());
  Spoken first = Hold(engines.CreateSpeechDispatcher());
  return first.voice ? std::move(first) : Hold(engines.CreateFlite());
}

}  // namespace

int main(int argc, char** argv) {
  // As the window does, before anything touches Qt Multimedia.
  ChooseMediaBackend();
  QCoreApplication application(argc, argv);
  Plan plan;
  if (!ParsePlan(QCoreApplication::arguments(), plan)) {
    std::fprintf(stderr, "usage: voice_say [--engine auto|first|fallback] [--voice N] (--say TEXT | --wait MS)...\n");
    return 2;
  }

  QtVoiceEngines engines;
  QElapsedTimer clock;
  clock.start();
  Spoken spoken = Create(engines, plan.engine);
  const qint64 creationMs = clock.elapsed();
  Voice* voice = spoken.voice.get();
  if (!voice) {
    std::fprintf(stderr, "voice_say: the %s engine cannot be created here (%lld ms)\n", qPrintable(plan.engine),
                 static_cast<long long>(creationMs));
    return 3;
  }
  if (plan.voice >= 0 && !voice->SelectVoice(plan.voice)) {
    std::fprintf(stderr, "voice_say: the engine refuses voice %d\n", plan.voice);
    return 3;
  }
  std::fprintf(stderr, "voice_say: %s created in %lld ms, %zu voices, speaking with %s\n",
               qPrintable(spoken.engineName()), static_cast<long long>(creationMs), voice->Voices().size(),
               qPrintable(spoken.voiceName()));

  int result = 1;
  std::size_t next = 0;
  QTimer finish;
  finish.setInterval(50);
  QObject::connect(&finish, &QTimer::timeout, [&] {
    if (spoken.speaking()) return;
    result = 0;
    application.quit();
  });
  std::function<void()> runStep = [&] {
    if (next == plan.steps.size()) {
      finish.start();
      return;
    }
    const Step& step = plan.steps[next++];
    if (step.say) voice->Speak(FromQString(step.text));
    QTimer::singleShot(step.waitMs, runStep);
  };
  QTimer::singleShot(0, runStep);
  // Longer than anything the tests say.
  QTimer::singleShot(60000, &application, &QCoreApplication::quit);
  application.exec();
  if (result != 0) std::fprintf(stderr, "voice_say: the voice did not finish\n");
  return result;
}
