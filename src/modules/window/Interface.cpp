/*
 * Runs the main window's logic against an InterfaceView, which the window, the terminal and
 * scripted runs each provide. Each Update takes any line another module sent to the box and
 * advances the reply display by one step. It then checks the pending line for an auto-return
 * command and posts it on the bus; CheckAutoReturnCommands must run before PostPendingInput so
 * that answerPending_ belongs to the same line. Key and menu events set PendingInput or post
 * messages directly, and committed lines also go into a ten-slot recall ring read by Up and Down.
 */
#include "modules/window/Interface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "brain/SharedState.h"
#include "modules/window/ReplyPieces.h"
#include "text/Arithmetic.h"
#include "text/DateFormat.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// The three forms of the auto-return command, tried in this order.
constexpr TextView kAutoReturnSeconds[] = {U"*auto*return*#*", U"*auto*enter*#*"};
constexpr TextView kAutoReturnOn[] = {U"*enable auto*return*", U"*enable auto*enter*", U"*auto*return*on*",
                                      U"*auto*enter*on*"};
constexpr TextView kAutoReturnOff[] = {U"*disable*auto*return*", U"*disable*auto*enter*", U"*auto*return*off*",
                                       U"*auto*enter*off*"};
constexpr int kAutoReturnOnSeconds = 4;
constexpr int kAutoReturnOffSeconds = 80;
// Any longer pause means auto-return is off.
constexpr int kAutoReturnLongest = 60;
constexpr TextView kAutoReturnSet = U"Auto-return has been set..";

constexpr TextView kClockLineFormat = U" dd mmm yyyy - hh:mm:ss AMPM";

constexpr TextView kShutdownCommand = U"Shutdown.";
constexpr TextView kExitUnsavedTitle = U"Memory not saved..";
constexpr TextView kExitUnsavedQuestion = U"Do you really want to exit without saving my memory?";

// The end of a line that scrolls stays this far from the right edge.
constexpr double kRightMargin = 5;
constexpr int kBrightenStep = 3;
// Seconds a line posted by another module stays in the input box.
constexpr double kAutoMessageSeconds = 2;

// Each call adds 3, capped at 255, so a black reply reaches white after 85 calls.
int Brighter(int component) { return std::min(255, component + kBrightenStep); }

}  // namespace

// The negated test also catches NaN. 0.4 gives 80 and 2.6 gives 3; 61 is kept as 61, but being
// over kAutoReturnLongest it still means off.
int AutoReturnPause(double seconds) {
  if (!(seconds >= 1 && seconds < std::numeric_limits<int>::max())) return kAutoReturnOffSeconds;
  return static_cast<int>(std::lround(seconds));
}

// With innerHeight 200, replyHeight 100 and inputHeight 20, the box sits at 110 and the clock at
// 130; below a height of 40 the reply is hidden and the box moves to 0.
WindowLayout LayOutWindow(const WindowGeometry& geometry, bool replyWanted) {
  WindowLayout layout;
  layout.width = geometry.innerWidth;
  layout.replyVisible = replyWanted && geometry.innerHeight >= kMinimumReplyHeight;
  layout.inputTop = layout.replyVisible ? geometry.replyHeight + kInputGap : 0;
  layout.clockTop = layout.inputTop + geometry.inputHeight;
  return layout;
}

Text ClockLineText(DateTime now) { return FormatDate(now, kClockLineFormat); }

Interface::Interface(SharedState& shared, InterfaceView& view) : shared_(shared), view_(view) {}

int Interface::AutoReturnTime() const { return shared_.desktop.AutoReturnTime; }

void Interface::SetAutoReturnTime(int seconds) { shared_.desktop.AutoReturnTime = seconds; }

void Interface::Update() {
  TakeOtherModulesMessage();
  ShowReply();
  CheckAutoReturnCommands();
  PostPendingInput();
}

void Interface::TakeOtherModulesMessage() {
  if (!mailbox_.TakeUserMessage(shared_.bus)) return;
  // ExpireAutoMessage clears this about two seconds after the mailbox saw it, and KeyDown clears
  // it at once.
  AutoMessage = mailbox_.InMessage;
  view_.ShowInput(AutoMessage);
}

void Interface::ShowReply() {
  StartNewReply();
  if (NeedPiece) NextPiece();
  TypeNextCharacter();
  AutoReturn();
  Brighten();
  if (!view_.Geometry().minimised) LayOut();
  ExpireAutoMessage();
}

void Interface::StartNewReply() {
  Text reply;
  // A reply that is taken but empty is dropped, and the reply being typed carries on; otherwise
  // every display field restarts.
  if (!mailbox_.TakeBotMessage(shared_.bus, reply) || reply.empty()) return;
  ReplyText = std::move(reply);
  TextColour = kBlack;
  view_.ClearReplyArea();
  Piece.clear();
  NeedPiece = true;
  ReplyPos = 0;
  HoldTime = 0;
  TypedCount = 0;
  ReplyDone = false;
  WholeMessage.clear();
}

void Interface::NextPiece() {
  const Text piece = Trim(NextReplyPiece(ReplyText, ReplyPos));
  // An empty piece ends the reply: ReplyDone is set and the whole text moves to WholeMessage,
  // leaving ReplyText empty. NeedPiece stays true, which lets Brighten fade the last piece.
  if (piece.empty()) {
    ReplyDone = true;
    if (ReplyText.empty()) return;
    WholeMessage = ReplyText;
    ReplyText.clear();
    return;
  }
  Piece = piece;
  NeedPiece = false;
  // Handed to the voice as it starts to be typed.
  shared_.desktop.SpeakStamp = shared_.Now();
  shared_.desktop.SpeakText = piece;
  view_.ClearReplyArea();
  CurrentSentence = piece;
  ReplyDone = false;
}

void Interface::TypeNextCharacter() {
  // Types one character per tick while HoldTime is 0. When the piece is complete, HoldTime becomes
  // a reading pause and Piece is cleared. Once that pause is over, the empty Piece sets NeedPiece,
  // and the next tick fetches the next piece.
  const double now = shared_.Timer();
  if (now - LastTypeTime < HoldTime) return;
  if (Piece.empty()) {
    HoldTime = 0;
    TypedCount = 0;
    NeedPiece = true;
    return;
  }
  if (TypedCount >= Piece.size()) {
    // Time to read the finished piece.
    HoldTime = static_cast<double>(Piece.size()) / 40.0 + 1;
    Piece.clear();
    return;
  }
  NeedPiece = false;
  ++TypedCount;
  ShownText = Left(Piece, TypedCount);
  double left = 0;
  const double width = view_.ReplyTextWidth(ShownText);
  const double areaWidth = view_.ReplyAreaWidth();
  if (width > areaWidth - kRightMargin) {
    // Keep the end in view: the text scrolls to the left as it grows.
    view_.ClearReplyArea();
    // With an area 300 wide and text 320 wide, left is 300 - 5 - 320 = -25.
    left = areaWidth - kRightMargin - width;
  }
  TextLeft = left;
  view_.PrintReply(ShownText, TextLeft, TextColour);
  shared_.bus.NoteReplyTyped();
  LastTypeTime = now;
}

void Interface::AutoReturn() {
  const Text box = view_.InputText();
  // Pauses above 60 seconds, such as the 80 that means off, disable this; an empty box neither
  // waits nor sends.
  if (box.empty() || AutoReturnTime() > kAutoReturnLongest) return;
  const double now = shared_.Timer();
  const int caret = view_.CaretPosition();
  // Any caret move restarts the countdown, so the line goes AutoReturnTime seconds after the last
  // keystroke that moved the caret.
  if (caret != lastCaretPos_) {
    autoReturnDeadline_ = now + AutoReturnTime();
    lastCaretPos_ = caret;
  }
  if (!(now > autoReturnDeadline_)) return;
  UsersInput = box;
  PendingInput = Trim(box);
  view_.ShowInput(U"");
  RecordUserMessage();
  TidySentence(PendingInput);
  shared_.bus.NoteLineCommitted();
  autoReturnDeadline_ = now + AutoReturnTime();
}

void Interface::Brighten() {
  // The text fades toward white only while no piece is being typed or held, and it is redrawn at
  // each step; StartNewReply sets it back to black.
  if (!NeedPiece || TextColour == kWhite) return;
  TextColour = {Brighter(TextColour.red), Brighter(TextColour.green), Brighter(TextColour.blue)};
  view_.PrintReply(ShownText, TextLeft, TextColour);
}

void Interface::LayOut() { view_.ApplyLayout(LayOutWindow(view_.Geometry(), replyWanted_)); }

void Interface::ExpireAutoMessage() {
  if (AutoMessage.empty() || view_.InputText().empty()) return;
  if (!(shared_.Timer() > mailbox_.SeenUserTime().value_or(0) + kAutoMessageSeconds)) return;
  view_.ShowInput(U"");
  AutoMessage.clear();
}

void Interface::CheckAutoReturnCommands() {
  // The pattern groups are tried in the order seconds, on, off, and the first match sets the
  // pause; a line matching none is posted without the window's answer.
  if (PendingInput.empty()) return;
  if (MatchesAny(PendingInput, kAutoReturnSeconds)) {
    SetAutoReturnTime(AutoReturnPause(Val(EvaluateArithmetic(TextView(PendingInput), shared_.variables))));
  } else if (MatchesAny(PendingInput, kAutoReturnOn)) {
    SetAutoReturnTime(kAutoReturnOnSeconds);
  } else if (MatchesAny(PendingInput, kAutoReturnOff)) {
    SetAutoReturnTime(kAutoReturnOffSeconds);
  } else {
    return;
  }
  // The window answers the command itself, with the line: the answer
  // carries the line's reading, so the brain takes the line as answered and
  // keeps quiet.
  answerPending_ = true;
}

void Interface::PostPendingInput() {
  if (PendingInput.empty()) return;
  Text line = PendingInput;
  TidySentence(line);
  // The box does not show the line back.
  mailbox_.PostOwnUserMessage(shared_.bus, line, answerPending_ ? kAutoReturnSet : TextView());
  PendingInput.clear();
  answerPending_ = false;
}

void Interface::KeyDown() {
  shared_.bus.NoteUserActivity();
  // Any key clears a line shown from another module, so the user types into an empty box.
  if (AutoMessage.empty()) return;
  view_.ShowInput(U"");
  AutoMessage.clear();
}

void Interface::KeyUp(InputKey key) {
  shared_.bus.NoteUserActivity();
  switch (key) {
    case InputKey::Enter:
      CommitLine(view_.InputText());
      return;
    case InputKey::Up:
      RecallPreviousMessage();
      return;
    case InputKey::Down:
      RecallNextMessage();
      return;
    case InputKey::Other:
      return;
  }
}

void Interface::CommitLine(TextView boxText) {
  Text line;
  for (char32_t c : boxText) {
    // Characters below 32 are dropped and the line stops at kLongestLine characters: "hi\tthere"
    // becomes "hithere".
    if (line.size() == kLongestLine) break;
    if (c >= 32) line.push_back(c);
  }
  UsersInput = line;
  PendingInput = line;
  shared_.bus.NoteLineCommitted();
  RecordUserMessage();
  view_.ShowInput(U"");
}

bool Interface::RequestClose() {
  // The first request is refused and turned into a "Shutdown." line with the window disabled; any
  // later request passes. Memory is set to be saved unless an exit entry already chose, or the bus
  // already has a shutdown time.
  if (closeRefused_) return true;
  closeRefused_ = true;
  view_.SetEnabled(false);
  shared_.desktop.WindowEnabled = false;
  // A stop under way keeps the choice it was made with ("Exit without
  // saving memory.").
  if (!exitChosen_ && !shared_.bus.ShutdownAt()) shared_.bus.SetSaveMemoryOnExit(true);
  PendingInput = kShutdownCommand;
  return false;
}

void Interface::OpenMenu(MenuName menu) {
  if (TitleOf(menu).openingIsActivity) shared_.bus.NoteUserActivity();
}

void Interface::ChooseMenuEntry(const MenuEntry& entry) {
  switch (entry.action) {
    case MenuAction::PostMessage:
      PostMenuMessage(entry.message);
      return;
    case MenuAction::SaveMemoryAndExit:
      exitChosen_ = true;
      shared_.bus.SetSaveMemoryOnExit(true);
      shared_.bus.PostUserMessage(kShutdownCommand);
      return;
    case MenuAction::ExitWithoutSaving:
      ExitWithoutSaving();
      return;
    case MenuAction::PostCaption:
      ChooseCommand(entry.caption);
      return;
    case MenuAction::ShowHelp:
      view_.ShowHelpWindow();
      return;
    case MenuAction::ShowAbout:
      view_.ShowAboutBox();
      return;
  }
}

void Interface::ExitWithoutSaving() {
  if (!shared_.ports.boxes) return;
  const BoxAnswer answer =
      shared_.ports.boxes->Show(kExitUnsavedTitle, kExitUnsavedQuestion, BoxButtons::YesNo, BoxIcon::Stop, true);
  if (answer != BoxAnswer::Yes) return;
  exitChosen_ = true;
  shared_.bus.SetSaveMemoryOnExit(false);
  shared_.bus.PostUserMessage(kShutdownCommand);
}

void Interface::PostMenuMessage(TextView message) {
  if (message.empty()) return;
  shared_.bus.PostUserMessage(message);
}

void Interface::ChooseCommand(TextView caption) {
  if (caption.empty()) return;
  shared_.bus.PostUserMessage(Text(caption) + U".");
}

void Interface::Resized() {
  shared_.bus.NoteUserActivity();
  const bool minimised = view_.Geometry().minimised;
  // A minimised window asks the bus to keep quiet, and the layout waits until the window is
  // restored.
  shared_.bus.SetKeepQuiet(minimised);
  if (!minimised) LayOut();
}

void Interface::ShowReplyArea(bool shown) {
  if (replyWanted_ == shown) return;
  replyWanted_ = shown;
  if (!view_.Geometry().minimised) LayOut();
}

void Interface::ClockTick() { view_.SetClockLine(ClockLineText(shared_.Now())); }

void Interface::RecordUserMessage() {
  RecallList[static_cast<std::size_t>(UserMsgNumber)] = PendingInput;
  UserMsgNumber = (UserMsgNumber + 1) % 10;
}

void Interface::RecallPreviousMessage() { Recall(-1); }

void Interface::RecallNextMessage() { Recall(1); }

// The recall pointer is the write position itself, so a line sent after a
// recall is stored where the recalled one was.
void Interface::Recall(int step) {
  // From write position 3, Up looks at slot 2, then 1 and so on, skipping empty slots. If all ten
  // are empty, nothing is shown and the ten steps bring the pointer back to where it started.
  for (int tries = 0; tries < 10; ++tries) {
    UserMsgNumber = (UserMsgNumber + step + 10) % 10;
    const Text& entry = RecallList[static_cast<std::size_t>(UserMsgNumber)];
    if (entry.empty()) continue;
    view_.ShowInput(entry);
    return;
  }
}

}  // namespace zerelda
