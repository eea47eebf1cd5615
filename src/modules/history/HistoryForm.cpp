/*
 * Keeps the bot's replies as entries in a capped text record. Each entry is pushed to the view
 * only once its typing time has passed and the change count shows something new. User lines that
 * name the history window show or hide the view, which is placed next to the main window. Without
 * a view, visibility lives in visible_.
 */
#include "modules/history/HistoryForm.h"

#include "brain/SharedState.h"
#include "text/Pattern.h"

namespace zerelda {

namespace {

constexpr TextView kEntryPrefix = U"Zerelda: ";
constexpr TextView kBlankLine = U"\r\n\r\n";

// The command test, case by case in this order.
constexpr TextView kShowHistory = U"Show History[?.]*";
constexpr TextView kHistoryNames[] = {U"*recent messages*", U"*history window*", U"*message history*"};
constexpr TextView kDoNot = U"*Do not*";
constexpr TextView kShowWords[] = {U"*Show*", U"*open*", U"*display*", U"*View*", U"*Bring up*", U"*see*"};
constexpr TextView kHideWords[] = {U"*Close*", U"*Remove*", U"*Hide*"};

// Drops the oldest entry: everything up to and including the first line
// break of the first blank line, or, without one, as many characters as
// the new entry has.
void DropOldest(Text& record, std::size_t entryLength) {
  const std::size_t blank = record.find(kBlankLine);
  // For "A\r\n\r\nB\r\n\r\n", the drop stops after one line break: "A\r\n" goes and
  // "\r\nB\r\n\r\n" is left.
  const std::size_t drop = blank != Text::npos ? blank + kCrLf.size() : entryLength;
  // The min keeps the erase inside the record when there is no blank line and the new entry is
  // longer than the record.
  record.erase(0, std::min(drop, record.size()));
}

}  // namespace

bool AddToRecord(Text& record, TextView entry) {
  const std::size_t needed = entry.size() + kBlankLine.size();
  // Against the limit of 5000, a 4997-character entry needs 4999 and fits, but a 4999-character
  // one needs 5001 and is refused.
  if (entry.empty() || needed > kHistoryLimit) return false;
  while (!record.empty() && record.size() + needed > kHistoryLimit) DropOldest(record, entry.size());
  record += entry;
  record += kBlankLine;
  return true;
}

WindowRect PlaceHistory(const SideWindowGeometry& geometry) {
  const WindowRect& main = geometry.main;
  WindowRect placed = geometry.own;
  placed.left = main.left;
  placed.width = main.width;
  // For example, with main.top 300 and a height of 200 the window goes to top 100. If it fits
  // neither above nor below, its top is left unchanged.
  if (main.top > placed.height) {
    placed.top = main.top - placed.height;
  } else if (main.top + main.height + placed.height < geometry.screenHeight) {
    placed.top = main.top + main.height;
  }
  return placed;
}

HistoryForm::HistoryForm(SharedState& shared, HistoryView* view) : shared_(shared), view_(view) {}

bool HistoryForm::Visible() const { return view_ ? view_->IsVisible() : visible_; }

void HistoryForm::Update() {
  mailbox_.TakeUserMessage(shared_.bus);
  Text reply;
  if (mailbox_.TakeBotMessage(shared_.bus, reply)) AddMessageToHistory(Concat({kEntryPrefix, reply}));
  // Command runs on every tick, and most ticks reach UpdateHistoryWindow through it.
  Command(mailbox_.InMessage);
  // The shared desktop state is kept in step on every tick.
  shared_.desktop.HistoryVisible = Visible();
}

// The window posts no reply: the brain answers these lines as well.
void HistoryForm::Command(TextView message) {
  if (MatchesPattern(message, kShowHistory)) return ShowView();
  // A message that does not name the history window gets the delayed refresh. A tick whose message
  // names it is not refreshed.
  if (!MatchesAny(message, kHistoryNames)) return UpdateHistoryWindow();
  // "Do not" is tested before the show words, so "Do not show the history window" hides it.
  if (MatchesPattern(message, kDoNot)) return HideView();
  if (MatchesAny(message, kShowWords)) return ShowView();
  if (MatchesAny(message, kHideWords)) return HideView();
}

void HistoryForm::AddMessageToHistory(TextView entry) {
  if (!AddToRecord(record_, entry)) return;
  ++changes_;
  lastAddedLength_ = entry.size();
  lastAddedTime_ = shared_.Timer();
}

void HistoryForm::UpdateHistoryWindow() {
  // A 40-character entry added at Timer 100 is due at 102.
  const double due = lastAddedTime_ + kHistorySecondsPerCharacter * static_cast<double>(lastAddedLength_);
  if (!(shared_.Timer() > due)) return;
  // Nothing has changed since the last text was shown, so the view is not written again.
  if (shownChanges_ == changes_) return;
  shownChanges_ = changes_;
  if (view_) view_->SetText(record_);
}

void HistoryForm::ShowView() {
  // The flag is set even with a view, but Visible then asks the view instead.
  visible_ = true;
  if (!view_) return;
  view_->Place(PlaceHistory(view_->Geometry()));
  view_->Show();
}

void HistoryForm::HideView() {
  visible_ = false;
  if (view_) view_->Hide();
}

}  // namespace zerelda
