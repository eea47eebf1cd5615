#include "qt/QtFrontEnd.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "character/QtCharacterPlatform.h"
#include "console/Recorder.h"
#include "coordinator/BrainCore.h"
#include "coordinator/Wiring.h"
#include "qt/QtPorts.h"
#ifdef ZERELDA_HAVE_SOUND
#include "qt/alarm/QtSoundPlayer.h"
#endif
#include "qt/common/QtCommon.h"
#include "qt/factfiler/QtFactPicker.h"
#include "qt/history/QtHistoryForm.h"
#include "qt/memorywindow/QtMemoryForm.h"
#include "qt/vederav/QtVedeRav.h"
#include "qt/window/QtMainWindow.h"
#include "qt/window/QtStartWindows.h"
#include "system/StopSignals.h"
#include "system/SystemPorts.h"
#ifdef ZERELDA_HAVE_VOICE
#include "modules/speaker/SharedVoice.h"
#include "qt/speaker/QtEngineList.h"
#include "qt/speaker/QtVoice.h"
#endif
#ifdef ZERELDA_HAVE_DICTATION
#include "qt/recognizer/QtDictation.h"
#endif

namespace zerelda {

namespace {

// The main window goes directly below the splash, across the middle of
// the screen.
void PlaceBelow(QWidget& window, const QWidget& splash) {
  const QScreen* screen = splash.screen() ? splash.screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : window.width();
  window.move(screenWidth / 2 - window.width() / 2, splash.y() + splash.height());
}

}  // namespace

int RunWindow(const CommandLine& line, const std::string& folder, int& argc, char** argv) {
  ChooseMediaBackend();
  StopSignals stopSignals;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zerelda"));
  QApplication::setDesktopFileName(QStringLiteral("zerelda"));
  QApplication::setWindowIcon(ZereldaIcon());
  // The window closes by the program's own rules, never by itself.
  QApplication::setQuitOnLastWindowClosed(false);

  SystemClock clock;
  SeededRandom random(line.seed);
  DiskFiles files(folder);
  ProcessLauncher launcher;
  SharedState shared;
  // The window's views: the main window with its Commands menu and the
  // alarm box, the fact-file picker, the Vede Rav, the history and memory
  // windows, which are placed against the main window, the alarm clock's
  // sounds, and the character.
  MainWindow window;
  QtFactPicker picker(QString::fromStdString(files.Folder()));
  QtVedeRav pad;
  QtHistoryForm history(window, *window.InputBox());
  QtMemoryForm memory(window, *window.InputBox());
  FrontEndViews views;
  views.window = &window;
  views.commandsMenu = &window;
  views.factPicker = &picker;
  views.easyInput = &pad;
  views.history = &history;
  views.memory = &memory;
  views.alarmBox = &window;
#ifdef ZERELDA_HAVE_SOUND
  QtSoundPlayer sounds(files.Folder());
  views.sounds = &sounds;
#endif
#ifdef ZERELDA_HAVE_VOICE
  // The voice: speech-dispatcher, else flite (ZERELDA_VOICE may say which),
  // and its engine list, which gives the keyboard back to the input box.
  const VoiceChoice voiceChoice = VoiceChoiceFromEnvironment(std::cerr);
  QtVoiceEngines voices(&window);
  voices.Choose(voiceChoice.first, voiceChoice.fallback);
  // speech-dispatcher lists its voices while the memory loads.
  voices.Prepare();
  QtEngineList engineList(window.InputBox());
  // The voice module and the character share one engine.
  SharedVoice sharedVoice(voices);
  views.voices = &sharedVoice;
  views.engineList = &engineList;
#endif
#ifdef ZERELDA_HAVE_DICTATION
  QtDictation dictation;
  views.recogniser = &dictation;
#endif
  // The character goes before the voice she speaks with.
  QtCharacterPlatform characters(files.Folder());
  views.agent = &characters;
#ifdef ZERELDA_HAVE_VOICE
  // Her voice, set before the start can bring her out. An empty text only
  // stops what is being said.
  characters.SetVoice({[&sharedVoice](TextView text) {
                         if (Voice* voice = sharedVoice.ForCharacter()) voice->Speak(text);
                       },
                       [&sharedVoice] {
                         if (Voice* voice = sharedVoice.ForCharacter()) voice->Speak(U"");
                       }});
#endif
  BrainCore core(shared, views);
  window.Attach(core);
  // A signal to stop is a request to close the window, taken on the event
  // loop. The desktop session asks for everything to be written before it
  // ends, and then ends the event loop, or goes on (a checkpoint).
  QSocketNotifier stopRequests(stopSignals.Fd(), QSocketNotifier::Read);
  QObject::connect(&stopRequests, &QSocketNotifier::activated, [&] {
    if (stopSignals.Take() > 0) core.RequestClose();
  });
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager&) { core.CommitData(); });
  TickTimers timers(core);
  QWidget* boxParent = nullptr;
  QtMessageBoxes boxes(timers, boxParent);
  QtEventPump pump;
  QtApplication quit(timers);
  SplashWindow splash(BrainCore::VersionText());

  // With --json or --why the conversation is also written to standard
  // output, as in the terminal.
  const auto started = std::chrono::steady_clock::now();
  std::optional<Transcript> transcript;
  if (line.json || line.why) {
    transcript.emplace(std::cout, line.json ? Transcript::Format::Json : Transcript::Format::Plain, [started] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    });
    transcript->ShowWhy(line.why);
  }

  Ports ports;
  ports.clock = &clock;
  ports.random = &random;
  ports.files = &files;
  ports.boxes = &boxes;
  ports.launcher = &launcher;
  ports.pump = &pump;
  ports.caption = &window;
  ports.splash = &splash;
  ports.observer = transcript ? &*transcript : nullptr;
  ports.app = &quit;
  WirePorts(shared, ports);

  std::unique_ptr<HelpWindow> help;
  std::unique_ptr<AboutBox> about;
  window.showHelp = [&] {
    if (!help) help = std::make_unique<HelpWindow>(files, &window);
    CentreOnScreen(*help);
    help->show();
    help->raise();
  };
  window.showAbout = [&] {
    if (!about) about = std::make_unique<AboutBox>(BrainCore::VersionText(), &window);
    about->adjustSize();
    CentreOnScreen(*about);
    about->show();
    about->raise();
  };

  if (!core.Start()) return 1;
  timers.StartPump();
  PlaceBelow(window, splash);
  timers.StartBrainAndClock();
  boxParent = &window;
  if (quit.quit) return 0;
  const int code = QApplication::exec();
  // An event loop that ended without the stop (the session's end) still
  // leaves nothing unwritten.
  if (!core.Ended()) core.StopNow();
  std::cout.flush();
  return code;
}

}  // namespace zerelda
