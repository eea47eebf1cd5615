// The logic of the main window: the input box and its recall list, the
// reply area where replies are typed out piece by piece, auto-return, the
// layout and the clock line. The window itself is behind InterfaceView.
#pragma once

#include <array>
#include <cstddef>

#include "core/Bus.h"
#include "core/Module.h"
#include "modules/window/MainMenu.h"
#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

inline constexpr TextView kMainWindowCaption = U"Zerelda 3.0 - Bad Droid Gurl!";
// The most characters a line takes, in the input box and the terminal.
inline constexpr std::size_t kLongestLine = 32000;

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

// The sizes the layout works from, in the window's units (pixels).
struct WindowGeometry {
  int innerWidth = 0;
  int innerHeight = 0;
  int replyHeight = 0;
  int inputHeight = 0;
  bool minimised = false;
};

// Where the layout puts the controls. The reply area always sits at the top.
struct WindowLayout {
  int width = 0;
  bool replyVisible = true;
  int inputTop = 0;
  int clockTop = 0;
  friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

// Below this inner height only the input box and the clock line are shown.
inline constexpr int kMinimumReplyHeight = 40;
inline constexpr int kInputGap = 10;

WindowLayout LayOutWindow(const WindowGeometry& geometry, bool replyWanted);

// The auto-return pause for a number of seconds asked for. Below one second
// every keystroke would go as a line of its own, leaving no way to type the
// command that undoes it, so that turns auto-return off.
int AutoReturnPause(double seconds);

// What the main window shows; the window, the terminal and the scripted
// runner each provide one.
class InterfaceView {
 public:
  virtual ~InterfaceView() = default;

  // The input box. ShowInput puts the caret after the last character.
  virtual void ShowInput(TextView text) = 0;
  virtual Text InputText() = 0;
  virtual int CaretPosition() { return static_cast<int>(InputText().size()); }

  // The reply area, measured in points. It keeps its drawing until cleared;
  // PrintReply draws over what is there, at the top, from `left`. A view
  // without a screen may leave these as they are.
  virtual void ClearReplyArea() {}
  virtual void PrintReply(TextView /*text*/, double /*left*/, Colour /*colour*/) {}
  virtual double ReplyAreaWidth() { return 0; }
  virtual double ReplyTextWidth(TextView /*text*/) { return 0; }

  virtual WindowGeometry Geometry() { return {}; }
  virtual void ApplyLayout(const WindowLayout& /*layout*/) {}
  virtual void SetClockLine(TextView /*text*/) {}

  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsVisible() = 0;
  virtual void Show() = 0;

  // The windows of the Help menu.
  virtual void ShowHelpWindow() {}
  virtual void ShowAboutBox() {}
};

enum class InputKey { Enter, Up, Down, Other };

class Interface : public Module {
 public:
  Interface(SharedState& shared, InterfaceView& view);

  void Update() override;

  // Key events of the input box.
  void KeyDown();
  void KeyUp(InputKey key);
  // The Enter key released: commits the box's text, at most kLongestLine
  // characters of it.
  void CommitLine(TextView boxText);
  // A request to close the window; true when it is let through.
  bool RequestClose();
  // Opening a menu of the menu bar.
  void OpenMenu(MenuName menu);
  // A click on a menu entry.
  void ChooseMenuEntry(const MenuEntry& entry);
  // A menu entry that posts a user message; an empty one posts nothing.
  void PostMenuMessage(TextView message);
  // A Commands entry: posts its caption followed by "."; an empty one posts nothing.
  void ChooseCommand(TextView caption);
  // The window was resized, minimised or restored.
  void Resized();
  // Shows the reply area, unless the window is too low for it.
  void ShowReplyArea(bool shown);
  // The once-a-second clock line.
  void ClockTick() override;

  void RecordUserMessage();
  void RecallPreviousMessage();
  void RecallNextMessage();

  int AutoReturnTime() const;

  Text UsersInput;
  Text CurrentSentence;
  // The whole reply once it has been shown completely; empty meanwhile.
  Text WholeMessage;
  Text AutoMessage;
  Text PendingInput;
  int UserMsgNumber = 0;
  std::array<Text, 10> RecallList;

  // The reply display, visible for the tests.
  Text ReplyText;
  std::size_t ReplyPos = 0;
  Text Piece;
  std::size_t TypedCount = 0;
  Text ShownText;
  double TextLeft = 0;
  double HoldTime = 0;
  double LastTypeTime = 0;
  bool NeedPiece = false;
  bool ReplyDone = false;
  Colour TextColour = kBlack;

 private:
  void TakeOtherModulesMessage();
  void ShowReply();
  void StartNewReply();
  void NextPiece();
  void TypeNextCharacter();
  void AutoReturn();
  void Brighten();
  void LayOut();
  void ExpireAutoMessage();
  void CheckAutoReturnCommands();
  void PostPendingInput();
  void SetAutoReturnTime(int seconds);
  void ExitWithoutSaving();
  void Recall(int step);

  SharedState& shared_;
  InterfaceView& view_;
  Mailbox mailbox_;
  int lastCaretPos_ = 0;
  double autoReturnDeadline_ = 0;
  bool replyWanted_ = true;
  bool closeRefused_ = false;
  // One of the File menu's exit entries was chosen: its choice about the
  // memory stands, even before the brain has taken its "Shutdown.".
  bool exitChosen_ = false;
  // The auto-return command was answered; the answer goes out with the line.
  bool answerPending_ = false;
};

// " dd mmm yyyy - hh:mm:ss AMPM": ' 05 Mar 2007 - 09:15:02 PM'.
Text ClockLineText(DateTime now);

}  // namespace zerelda
