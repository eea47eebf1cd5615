// The main window on the desktop: the reply area, the one-line input box,
// the clock line with the alarm box over its right end, and the File,
// Commands and Help menus.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <functional>

#include "core/Ports.h"
#include "modules/alarm/AlarmView.h"
#include "modules/window/CommandsMenu.h"
#include "modules/window/Interface.h"
#include "modules/window/MainMenu.h"

class QAction;
class QMenu;

namespace zerelda {

class BrainCore;

// The drawing area of the replies. It keeps its drawing between repaints
// and is measured in points.
class ReplyArea : public QWidget {
 public:
  explicit ReplyArea(QWidget* parent);
  void Clear();
  void Print(const QString& text, double leftPoints, Colour colour);
  double WidthInPoints() const;
  double TextWidthInPoints(const QString& text) const;
  // What is drawn now, for the tests.
  QImage Picture() const { return canvas_.toImage(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double PixelsPerPoint() const;
  QPixmap canvas_;
};

class MainWindow : public QMainWindow,
                   public InterfaceView,
                   public Caption,
                   public CommandsMenuView,
                   public AlarmBox {
 public:
  MainWindow();

  // Connects the window to the coordinator once both exist.
  void Attach(BrainCore& core);
  // Shows the help window and the about box (Help menu).
  std::function<void()> showHelp;
  std::function<void()> showAbout;

  // InterfaceView.
  void ShowInput(TextView text) override;
  Text InputText() override;
  int CaretPosition() override;
  void ClearReplyArea() override;
  void PrintReply(TextView text, double left, Colour colour) override;
  double ReplyAreaWidth() override;
  double ReplyTextWidth(TextView text) override;
  WindowGeometry Geometry() override;
  void ApplyLayout(const WindowLayout& layout) override;
  void SetClockLine(TextView text) override;
  void SetEnabled(bool enabled) override;
  bool IsVisible() override;
  void Show() override;
  void ShowHelpWindow() override;
  void ShowAboutBox() override;

  // Caption.
  Text Get() override;
  void Set(TextView caption) override;

  // CommandsMenuView.
  void SetEntries(const CommandsMenuEntries& entries) override;

  // AlarmBox.
  Text AlarmText() override;

  // For the tests.
  QLineEdit* InputBox() { return input_; }
  ReplyArea* Replies() { return reply_; }
  QLabel* ClockLabel() { return clock_; }
  QLineEdit* AlarmBoxWidget() { return alarm_; }
  QMenu* FileMenu() { return fileMenu_; }
  QMenu* CommandsMenuWidget() { return commandsMenu_; }
  QMenu* HelpMenu() { return helpMenu_; }
  // The inner size the window opens with.
  QSize DesignInnerSize() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  void BuildAlarmBox();
  QMenu* AddMenu(MenuName name);
  void AddEntry(QMenu* menu, const MenuEntry& entry);
  void KeyEvent(QEvent* event);

  BrainCore* core_ = nullptr;
  QWidget* inner_;
  ReplyArea* reply_;
  QLineEdit* input_;
  QLabel* clock_;
  QLineEdit* alarm_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* commandsMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  std::array<QAction*, kCommandsMenuSize> commands_{};
  CommandsMenuEntries captions_;
  WindowLayout applied_;
  bool layoutApplied_ = false;
};

}  // namespace zerelda
