/*
 * Tests the Qt desktop front end: the main window with its input box, reply area, menus, clock
 * line and alarm box, the splash, about and help windows, the message boxes and the fact file
 * picker. WindowTest hands a MainWindow, a QtFactPicker and a recording sound player to a
 * BrainCore as its views, and RunFor drives the core by advancing the fixture's clock and
 * interleaving pumps, brain ticks and Qt events. Each window test calls Start first, since the
 * window is shown only by the first pump. Results are read back through the fixture's observer,
 * bus, boxes, files and shared state.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "BrainFixture.h"
#include "coordinator/BrainCore.h"
#include "modules/factfiler/FactFiler.h"
#include "modules/window/CommandsMenu.h"
#include "modules/window/HeadlessView.h"
#include "qt/QtPorts.h"
#include "qt/common/QtCommon.h"
#include "qt/factfiler/QtFactPicker.h"
#include "qt/window/QtMainWindow.h"
#include "qt/window/QtStartWindows.h"

namespace zerelda {
namespace {

// Returns the first action whose text matches exactly, full stop included, or null; callers
// trigger the result at once.
QAction* ActionNamed(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// Hidden actions are skipped, so the list holds only what the menu offers at that moment.
QStringList VisibleCaptions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions()) {
    if (action->isVisible()) captions << action->text();
  }
  return captions;
}

// The brightest grey level drawn anywhere in the reply area.
int Brightest(const QImage& picture) {
  // Grey levels run from 0 to 255; an empty picture gives 0.
  int brightest = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) brightest = std::max(brightest, qGray(picture.pixel(x, y)));
  }
  return brightest;
}

// Records each file name in the order it was asked to play, so tests can check which sounds went
// off.
class RecordingPlayer : public SoundPlayer {
 public:
  void Play(const std::string& fileName) override { played.push_back(fileName); }
  std::vector<std::string> played;
};

class WindowTest : public BrainFixture {
 protected:
  WindowTest() {
    // Memory.dat is given content before the window is attached and the core started.
    files.files["Memory.dat"] = "Cats purr.";
    window.Attach(core);
  }
  // The window's views, as the desktop front end hands them over.
  FrontEndViews Views() {
    FrontEndViews views;
    // The one MainWindow serves as the window, the commands menu and the alarm box views.
    views.window = &window;
    views.commandsMenu = &window;
    views.factPicker = &picker;
    views.alarmBox = &window;
    views.sounds = &player;
    return views;
  }

  void Start() {
    // Start must succeed; the half second that follows lets the first pump show the window.
    ASSERT_TRUE(core.Start());
    RunFor(0.5);
  }
  // The ticks on the test's clock, with the window's events in between.
  void RunFor(double seconds) {
    // Each tick is 0.04 s, 25 ticks a second, with a brain tick on every odd tick: RunFor(0.5)
    // truncates 12.5 to 12 ticks and makes 6 brain ticks. The loop also stops as soon as the core
    // has ended.
    for (int tick = 0; tick < static_cast<int>(seconds * 25) && !core.Ended(); ++tick) {
      clock.Advance(0.04);
      core.Pump();
      if (tick % 2 == 1) core.BrainTick();
      QCoreApplication::processEvents();
    }
  }

  MainWindow window;
  QtFactPicker picker{QDir::currentPath()};
  RecordingPlayer player;
  // Members are built in the order declared, so window, picker and player exist before the core
  // takes pointers to them through Views.
  BrainCore core{shared, Views()};
};

TEST_F(WindowTest, OpensWithItsCaptionBelowTheStartUp) {
  Start();
  EXPECT_TRUE(window.isVisible()) << "the first pump tick shows the window";
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Zerelda 3.0 - Bad Droid Gurl!"));
  // Text put into the window comes back unchanged through Get.
  window.Set(U"Reading:- 'a.txt', 5% has been read so far..");
  EXPECT_EQ(window.Get(), U"Reading:- 'a.txt', 5% has been read so far..");
  EXPECT_EQ(window.InputBox()->font().pointSizeF(), 9.75);
  EXPECT_TRUE(window.InputBox()->font().bold());
  EXPECT_EQ(window.ClockLabel()->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(WindowTest, TypedLinesAreSentWithEnterAndRecalledWithTheArrows) {
  Start();
  QLineEdit* box = window.InputBox();
  QTest::keyClicks(box, QStringLiteral("the sky is blue"));
  QTest::keyClick(box, Qt::Key_Return);
  // Return takes the line out of the box at once.
  EXPECT_EQ(box->text(), QString());
  RunFor(0.2);
  // The sent line is given a capital letter and a full stop.
  EXPECT_EQ(observer.user.back(), U"The sky is blue.");
  RunFor(0.5);
  EXPECT_EQ(box->text(), QString()) << "the user's own line does not come back";

  QTest::keyClicks(box, QStringLiteral("cats purr"));
  QTest::keyClick(box, Qt::Key_Return);
  // Up recalls the most recent line first, then older ones; Down walks back toward newer ones.
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), QStringLiteral("cats purr"));
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), QStringLiteral("the sky is blue"));
  // The caret lands at 15, the length of the recalled line.
  EXPECT_EQ(box->cursorPosition(), 15) << "the caret goes after the last character";
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->text(), QStringLiteral("cats purr"));
}

TEST_F(WindowTest, APastedLineKeepsItsFirst32000Characters) {
  Start();
  QLineEdit* box = window.InputBox();
  // What a paste does.
  box->insert(QString(100000, QLatin1Char('a')));
  EXPECT_EQ(box->text().size(), 32000);
  QTest::keyClick(box, Qt::Key_Return);
  RunFor(0.5);
  ASSERT_FALSE(observer.user.empty());
  const Text& posted = observer.user.back();
  // The first character may have been capitalised, so both cases count; the first character that
  // is neither sits at 32000, just after the kept text, which is where the full stop goes.
  EXPECT_EQ(posted.find_first_not_of(U"aA"), 32000u) << "the line and its full stop";
}

TEST_F(WindowTest, TheReplyIsTypedInBlackAndBrightensToWhite) {
  Start();
  RunFor(10);
  shared.bus.PostBotMessage(U"Hello there.");
  RunFor(0.2);
  // Shortly after the reply arrives its brightest pixel is still below 60; six seconds later it is
  // above 200.
  EXPECT_LT(Brightest(window.Replies()->Picture()), 60) << "a new reply starts black on black";
  RunFor(6);
  EXPECT_GT(Brightest(window.Replies()->Picture()), 200);
  EXPECT_EQ(core.interface().WholeMessage, U"Hello there.");
}

TEST_F(WindowTest, TheFirstCloseIsRefusedAndDisablesTheWindow) {
  Start();
  // The first close is refused: the window stays shown but disabled while the core is asked to
  // shut down.
  EXPECT_FALSE(window.close());
  EXPECT_FALSE(window.isEnabled());
  EXPECT_TRUE(window.isVisible());
  RunFor(0.3);
  EXPECT_EQ(observer.user.back(), U"Shutdown.");
  // The second close is accepted and ends both the core and the application.
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(core.Ended());
  EXPECT_TRUE(app.quit);
}

TEST_F(WindowTest, TheMenusPostTheirCommands) {
  Start();
  QMenu* file = window.FileMenu();
  EXPECT_EQ(file->title(), QStringLiteral("&File"));
  ActionNamed(file, QStringLiteral("Read Facts."))->trigger();
  EXPECT_EQ(observer.user.back(), U"Load knowledge file.");
  ActionNamed(file, QStringLiteral("Save memory"))->trigger();
  EXPECT_EQ(observer.user.back(), U"Save memory.");

  // The entries of a program that has every desktop module.
  CommandsMenu everyModule(shared, &window);
  everyModule.Update();
  EXPECT_EQ(VisibleCaptions(window.CommandsMenuWidget()),
            (QStringList{"Enable Microsoft Agent", "Select Text to Speech engine", "Enable speech recognition",
                         "Show recent messages", "Vede Rav"}));
  ActionNamed(window.CommandsMenuWidget(), QStringLiteral("Show recent messages"))->trigger();
  EXPECT_EQ(observer.user.back(), U"Show recent messages.");
  RunFor(0.1);
  // A menu command is also shown in the input box once events have run.
  EXPECT_EQ(window.InputBox()->text(), QStringLiteral("Show recent messages.")) << "shown in the box";

  clock.Advance(30);
  // Opening the commands menu stamps the last user message with the clock's current time, here
  // thirty seconds on.
  emit window.CommandsMenuWidget()->aboutToShow();
  EXPECT_EQ(shared.bus.UserMessageStamp(), clock.Now());

  // Answering No to the warning box leaves the program running; only the box's title is checked.
  boxes.answer = BoxAnswer::No;
  ActionNamed(file, QStringLiteral("Exit without saving memory."))->trigger();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, U"Memory not saved..");
  // Saving and exiting posts the shutdown line and marks memory to be saved on exit.
  ActionNamed(file, QStringLiteral("Save memory and exit."))->trigger();
  EXPECT_EQ(observer.user.back(), U"Shutdown.");
  EXPECT_TRUE(shared.bus.SaveMemoryOnExit());

  EXPECT_EQ(window.HelpMenu()->title(), QStringLiteral("Help"));
  int help = 0;
  int about = 0;
  // The help and about hooks are replaced by counters, so the menus can be tested without opening
  // windows.
  window.showHelp = [&] { ++help; };
  window.showAbout = [&] { ++about; };
  ActionNamed(window.HelpMenu(), QStringLiteral("Quick Guide"))->trigger();
  EXPECT_EQ(help, 1);
  ActionNamed(window.HelpMenu(), QStringLiteral("About"))->trigger();
  EXPECT_EQ(about, 1);
}

TEST_F(WindowTest, ALowWindowHidesTheReplyArea) {
  Start();
  window.resize(500, 200);
  RunFor(0.1);
  EXPECT_TRUE(window.Replies()->isVisible());
  // With room to spare the input box sits 10 pixels below the reply area and spans the central
  // widget.
  EXPECT_EQ(window.InputBox()->y(), window.Replies()->height() + 10);
  EXPECT_EQ(window.InputBox()->width(), window.centralWidget()->width());
  // Squeezing the central widget to 30 pixels hides the reply area; the input box moves to the top
  // and the clock line goes right below it.
  window.centralWidget()->setFixedHeight(30);
  RunFor(0.1);
  EXPECT_FALSE(window.Replies()->isVisible());
  EXPECT_EQ(window.InputBox()->y(), 0);
  EXPECT_EQ(window.ClockLabel()->y(), window.InputBox()->height());
}

TEST_F(WindowTest, TheClockLineShowsTheDateAndTime) {
  Start();
  core.ClockTick();
  // A clock tick writes the line for the clock's current time.
  EXPECT_EQ(window.ClockLabel()->text(), ToQString(ClockLineText(clock.Now())));
}

// The alarm box sits over the right end of the clock line and stays there
// whatever the window's size; what is typed into it is the alarm time.
TEST_F(WindowTest, TheAlarmBoxSoundsTheSirenAndNeverMoves) {
  Start();
  QLineEdit* alarm = window.AlarmBoxWidget();
  EXPECT_EQ(alarm->text(), QStringLiteral("06:00:00 AM"));
  EXPECT_EQ(alarm->toolTip(), QStringLiteral("Input HH:MM:SS here"));
  const QRect place = alarm->geometry();
  // The box is 69 by 19 pixels, its right edge flush with the central widget's right edge.
  EXPECT_EQ(place.size(), QSize(69, 19));
  EXPECT_EQ(place.right() + 1, window.centralWidget()->width());
  const QRect clockLine = window.ClockLabel()->geometry();
  EXPECT_TRUE(clockLine.contains(place.center())) << "over the clock line";
  // The box's left edge lies beyond the width of a long clock line, so the box never covers the
  // date and time.
  EXPECT_GT(place.left(), window.ClockLabel()->fontMetrics().horizontalAdvance(
                              ToQString(ClockLineText(*DateTime::FromParts(2026, 12, 25, 10, 58, 58)))))
      << "clear of the clock text";

  window.resize(700, 300);
  RunFor(0.1);
  window.centralWidget()->setFixedHeight(30);
  RunFor(0.1);
  // Neither a resize nor the squeezed layout changes the box's place.
  EXPECT_EQ(alarm->geometry(), place) << "the layout never moves the box";

  clock.SetNow(*DateTime::FromParts(2003, 3, 18, 6, 0, 0));
  core.ClockTick();
  // At the box's initial time of 06:00:00 the tick plays the siren and then cuckoo.wav.
  EXPECT_EQ(player.played, (std::vector<std::string>{"siren.wav", "cuckoo.wav"}));
  player.played.clear();
  alarm->clear();
  QTest::keyClicks(alarm, QStringLiteral("19:15:30"));
  // Typing a new time posts no user line; the box's text is simply the alarm time.
  EXPECT_TRUE(observer.user.empty()) << "the box posts nothing";
  clock.SetNow(*DateTime::FromParts(2003, 3, 18, 19, 15, 30));
  core.ClockTick();
  // At the typed time of 19:15:30 only the siren plays.
  EXPECT_EQ(player.played, (std::vector<std::string>{"siren.wav"}));
}

TEST_F(WindowTest, TheSplashClosesWhenTheUserStartsTyping) {
  SplashWindow realSplash(BrainCore::VersionText());
  shared.ports.splash = &realSplash;
  Start();
  EXPECT_TRUE(realSplash.isVisible());
  // The status has already moved on from its first message during start-up.
  EXPECT_NE(realSplash.Status(), U"Initializing, please wait...");
  QTest::keyClicks(window.InputBox(), QStringLiteral("h"));
  // A single typed key is enough to close the splash.
  RunFor(0.1);
  EXPECT_FALSE(realSplash.isVisible());
}

TEST(SplashWindow, IgnoresClicksUntilStartUpIsDone) {
  SplashWindow splash(U"3.0");
  splash.Show();
  splash.SetStatus(U"Initializing, please wait...");
  splash.SetProgress(0.5);
  QTest::mouseClick(&splash, Qt::LeftButton);
  // While the progress bar is showing, a click leaves the splash up.
  EXPECT_TRUE(splash.IsShown());
  splash.EraseProgress();
  splash.SetStatus(U"Fire away...");
  QTest::mouseClick(&splash, Qt::LeftButton);
  // Once the progress is erased and the final status set, a click closes it.
  EXPECT_FALSE(splash.IsShown());
}

TEST(StartWindows, AboutAndHelp) {
  AboutBox about(U"3.0", nullptr);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About..."));
  EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("Version 3.0"));
  about.show();
  QPushButton* ok = about.findChild<QPushButton*>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  ok->click();
  EXPECT_FALSE(about.isVisible());

  MemoryFiles files;
  HelpWindow empty(files, nullptr);
  EXPECT_EQ(empty.windowTitle(), QStringLiteral("Zerelda 3.0 Help"));
  // With no Readme.txt the help text is empty and no message is shown.
  EXPECT_TRUE(empty.TextBox()->toPlainText().isEmpty()) << "no Readme.txt, no text, no message";
  files.files["Readme.txt"] = "Type a line and press Enter.\r\nAsk her anything.";
  HelpWindow help(files, nullptr);
  // Carriage return and line feed pairs in the file show as single line breaks.
  EXPECT_EQ(help.TextBox()->toPlainText(), QStringLiteral("Type a line and press Enter.\nAsk her anything."));
  EXPECT_TRUE(help.TextBox()->isReadOnly());
}

TEST(QtMessageBoxes, AStopBoxWithNoAsItsDefault) {
  SharedState shared;
  HeadlessView view;
  FrontEndViews views;
  views.window = &view;
  BrainCore core(shared, views);
  TickTimers timers(core);
  QWidget* parent = nullptr;
  QtMessageBoxes boxes(timers, parent);
  bool seen = false;
  // A zero delay timer fires only once Show is waiting in the modal box's own event loop, so the
  // lambda can find the box and click it; an ASSERT inside only leaves the lambda, hence the seen
  // flag.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Memory not saved.."));
    EXPECT_EQ(box->text(), QStringLiteral("Do you really want to exit without saving my memory?"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    box->button(QMessageBox::Yes)->click();
  });
  // This call passes true, and its box defaults to No while the click on Yes is what it returns.
  EXPECT_EQ(boxes.Show(U"Memory not saved..", U"Do you really want to exit without saving my memory?",
                       BoxButtons::YesNo, BoxIcon::Stop, true),
            BoxAnswer::Yes);
  EXPECT_TRUE(seen);

  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Error!!"));
    EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
    box->button(QMessageBox::Ok)->click();
  });
  // This call passes false and offers only OK, which is the answer returned.
  EXPECT_EQ(boxes.Show(U"Error!!", U"There was a problem trying to save my memory!", BoxButtons::Ok, BoxIcon::Stop,
                       false),
            BoxAnswer::Ok);
}

class PickerTest : public ::testing::Test {
 protected:
  PickerTest() {
    // Six files with the same fact text, two of them in a subfolder, give the picker a mix of
    // extensions to filter.
    for (const char* name : {"b.FCT", "a.txt", "notes.doc", "General.FCT", "sub/c.txt", "sub/d.md"}) {
      const QString path = folder.filePath(QString::fromLatin1(name));
      QDir().mkpath(QFileInfo(path).path());
      QFile file(path);
      file.open(QIODevice::WriteOnly);
      file.write("Cats purr.\r\n\r\n");
    }
    picker.Show();
  }
  QStringList Shown(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }

  QTemporaryDir folder;
  Text chosenFolder;
  Text chosenName;
  // The choice callback stores the folder and file name it is given, for the tests to check.
  QtFactPicker picker{folder.path(), [this](TextView f, TextView n) {
                        chosenFolder = Text(f);
                        chosenName = Text(n);
                      }};
};

TEST_F(PickerTest, ShowsFactAndTextFilesOnly) {
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select a fact file."));
  // Only .txt and .FCT files of the current folder are listed; General.FCT comes after b.FCT, so
  // the order is not plain byte order.
  EXPECT_EQ(Shown(picker.Files()), (QStringList{"a.txt", "b.FCT", "General.FCT"}));
  // Folders are listed with four leading spaces.
  EXPECT_TRUE(Shown(picker.Folders()).contains(QStringLiteral("    sub")));
  EXPECT_EQ(picker.Places()->currentData().toString(), QDir(folder.path()).absolutePath())
      << "the place shown is the one the folder is in";
}

TEST_F(PickerTest, AFolderMovesTheFileListAndADoubleClickChooses) {
  QListWidget* folders = picker.Folders();
  for (int i = 0; i < folders->count(); ++i) {
    // Activating the subfolder entry moves the file list into it, where d.md is left out.
    if (folders->item(i)->text() == QStringLiteral("    sub")) emit folders->itemActivated(folders->item(i));
  }
  EXPECT_EQ(Shown(picker.Files()), (QStringList{"c.txt"}));
  // A double-click hands the subfolder path and the bare file name to the callback.
  emit picker.Files()->itemDoubleClicked(picker.Files()->item(0));
  EXPECT_EQ(chosenFolder, FromQString(folder.filePath(QStringLiteral("sub"))));
  EXPECT_EQ(chosenName, U"c.txt");

  // The root is one of the places, and activating it moves the picker's folder there.
  const int top = picker.Places()->findData(QStringLiteral("/"));
  ASSERT_GE(top, 0);
  picker.Places()->setCurrentIndex(top);
  emit picker.Places()->activated(top);
  EXPECT_EQ(picker.Folder(), QStringLiteral("/")) << "a drive moves the folder list to it";
}

TEST_F(WindowTest, ALoadRequestShowsThePickerAndAChoiceStartsReading) {
  QTemporaryDir folder;
  {
    QFile file(folder.filePath(QStringLiteral("facts.txt")));
    file.open(QIODevice::WriteOnly);
    file.write("Cats purr.\r\n\r\nDogs bark loudly.\r\n\r\n");
  }
  // The picker lists the disk; the reading goes through the program's files.
  files.files[folder.filePath(QStringLiteral("facts.txt")).toStdString()] = "Cats purr.\r\n\r\nDogs bark loudly.\r\n\r\n";
  // The picker is pointed at the folder before start-up, so the first file listed is facts.txt.
  picker.ChangeFolder(folder.path());
  Start();
  ActionNamed(window.FileMenu(), QStringLiteral("Read Facts."))->trigger();
  RunFor(0.1);
  EXPECT_TRUE(picker.isVisible());
  // Showing the picker comes with the reply asking the user to choose.
  EXPECT_EQ(observer.bot.back(), U"Select one.");
  emit picker.Files()->itemDoubleClicked(picker.Files()->item(0));
  EXPECT_FALSE(picker.isVisible());
  // The choice hides the picker and stores the bare file name and the file's text exactly as read,
  // line breaks included.
  EXPECT_EQ(shared.reading.FactFileName, U"facts.txt");
  EXPECT_EQ(shared.reading.FactText, U"Cats purr.\r\n\r\nDogs bark loudly.\r\n\r\n");
}

}  // namespace
}  // namespace zerelda
