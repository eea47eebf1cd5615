/*
 * Lets the user build a message by clicking words in eleven fixed columns and one column of
 * learned nouns. Each tick, Update takes the user message from the bus; when that message names
 * the pad, it shows or hides the pad and posts an answer. It also copies the pad's visibility into
 * the shared desktop state, where the Commands menu reads it. The view's events build composition_
 * through PickWord, Oops and CompositionEdited, and Talk or EnterReleased post it on the bus as
 * the user's own line.
 */
#include "modules/vederav/EasyInput.h"

#include "brain/SharedState.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr TextView kQuestionWords[] = {U"What", U"Where", U"Why", U"When", U"Which", U"Who", U"Will", U"How", U"Can"};
constexpr TextView kPersons[] = {U"I", U"Me", U"You", U"We", U"My", U"Your"};
constexpr TextView kGoodWords[] = {U"Good",   U"Love",  U"Funny",  U"Nice", U"Beautiful",
                                   U"Clever", U"Happy", U"Lovely", U"Kind", U"Like"};
constexpr TextView kBadWords[] = {U"Bad", U"Hate",     U"Silly",  U"Nasty",  U"Ugly",   U"Stupid",
                                  U"Sad", U"Horrible", U"Greedy", U"Smelly", U"Rubbish"};
constexpr TextView kBest[] = {U"Best", U"Smallest", U"Strongest", U"Lightest", U"Fastest", U"Funniest", U"Hottest"};
constexpr TextView kWorst[] = {U"Worst", U"Largest", U"Weakest", U"Heaviest", U"Slowest", U"Daftest", U"Coldest"};
constexpr TextView kOppositesFirst[] = {U"Hot",   U"Light", U"On", U"High", U"True",
                                        U"Start", U"Old",   U"Go", U"In",   U"Up"};
constexpr TextView kOppositesSecond[] = {U"Cold",   U"Dark",  U"Off",  U"Low", U"False",
                                         U"Finish", U"Young", U"Stop", U"Out", U"Down"};
constexpr TextView kVerbsFirst[] = {U"Stand", U"Run",   U"Jump", U"Fly",    U"Talk",  U"Shout", U"Swim",  U"Buy",
                                    U"Catch", U"Eat",   U"Type", U"Going",  U"Work",  U"Sleep", U"Play",  U"Come",
                                    U"Watch", U"Teach", U"Look", U"See",    U"Taste", U"Feel",  U"Want",  U"Drive",
                                    U"Shoot", U"Hit",   U"Give", U"Borrow", U"Move",  U"Sing",  U"Laugh", U"Hello"};
constexpr TextView kVerbsSecond[] = {
    U"Sit",    U"Walk", U"Crawl", U"Fall",  U"Think", U"Whisper", U"Float", U"Sell",  U"Release", U"Swallow", U"Write",
    U"Coming", U"Rest", U"Dream", U"Stop",  U"Go",    U"Listen",  U"Learn", U"Hear",  U"Smell",   U"Touch",   U"Hurt",
    U"Need",   U"Ride", U"Kick",  U"Smack", U"Take",  U"Steal",   U"Wait",  U"Dance", U"Cry",     U"Goodbye"};
constexpr TextView kLittleWords[] = {U"is",  U"it",   U"Not", U"a",  U"Wont", U"Do", U"Now",
                                     U"and", U"then", U"am",  U"To", U"the",  U"are"};

// This order is the column index for PickWord, PadColumnNamed and columns_; the nouns entry must
// stay last, as kNounColumn is kPadColumnCount - 1.
constexpr PadColumn kColumns[kPadColumnCount] = {
    {U"questions", kQuestionWords},
    {U"persons", kPersons},
    {U"good", kGoodWords},
    {U"bad", kBadWords},
    {U"best", kBest},
    {U"worst", kWorst},
    {U"opposites1", kOppositesFirst},
    {U"opposites2", kOppositesSecond},
    {U"verbs1", kVerbsFirst},
    {U"verbs2", kVerbsSecond},
    {U"little", kLittleWords},
    {U"nouns", {}},
};

// The command test, on the message with a space put in front.
constexpr TextView kPadNames[] = {U"*[!a-z]*Easypad[!a-z]*", U"*[!a-z]*Vede rav[!a-z]*"};
constexpr TextView kOffWord = U"*[!a-z]off[!a-z]*";
constexpr TextView kHideWords[] = {U"*disable*", U"*Hide*", U"*close*"};

constexpr TextView kAlreadyEnabled = U"Vede Rav is already enabled.";
constexpr TextView kEnabled = U"Vede Rav is enabled.";
constexpr TextView kSwitchedOff = U"Vede Rav has been switched off.";
constexpr TextView kNothingComposed = U"Click on some words first.";

}  // namespace

std::span<const PadColumn> PadColumns() { return kColumns; }

// Case-insensitive: "VERBS1" gives 8, and an unknown name gives kPadColumnCount, which PickWord
// ignores as out of range.
std::size_t PadColumnNamed(TextView name) {
  for (std::size_t k = 0; k < kPadColumnCount; ++k) {
    if (EqualNoCase(kColumns[k].name, name)) return k;
  }
  return kPadColumnCount;
}

// {"Hot", "Cold"} gives "Hot\r\nCold\r\n", ten characters; the view counts its caret positions in
// exactly this text.
Text ColumnText(std::span<const TextView> words) {
  Text text;
  for (TextView word : words) {
    text += word;
    text += kCrLf;
  }
  return text;
}

// The line starts after the last line break that ends within the caret's
// characters, and ends at the first line break that begins at the caret's
// character, counted from 1, or later.
Text WordAtCaret(TextView columnText, std::size_t caret) {
  // In "Hot\r\nCold\r\n" a caret of 7 has its last break at 3, so the line starts at 5, and the
  // search from 6 ends it at 9, giving "cold". A caret of 4, between CR and LF, sees no whole
  // break before it and gives "hot". A caret of 11 finds no break after it and gives an empty
  // word.
  caret = std::min(caret, columnText.size());
  const TextView before = columnText.substr(0, caret);
  const std::size_t lastBreak = before.rfind(kCrLf);
  const std::size_t start = lastBreak == TextView::npos ? 0 : lastBreak + kCrLf.size();
  const std::size_t end = columnText.find(kCrLf, caret > 0 ? caret - 1 : 0);
  if (end == TextView::npos || end < start) return {};
  return Lower(columnText.substr(start, end - start));
}

Text TakeBackWord(TextView line) {
  if (line.size() <= 1) return {};
  // Starting at the second-to-last character skips the trailing space each picked word leaves:
  // "hot cold " gives "hot ", and "hot " gives an empty line. Shorter lines return first, as
  // size() - 2 would wrap.
  const std::size_t space = line.rfind(U' ', line.size() - 2);
  if (space == TextView::npos) return {};
  return Text(line.substr(0, space + 1));
}

EasyInput::EasyInput(SharedState& shared, EasyInputView* view) : shared_(shared), view_(view) {
  for (std::size_t k = 0; k < kPadColumnCount; ++k) columns_[k] = ColumnText(kColumns[k].words);
  if (view_) view_->Attach(*this);
}

// The view takes precedence, so a window the user closed counts as hidden even while visible_ is
// still true.
bool EasyInput::Visible() const { return view_ ? view_->IsVisible() : visible_; }

void EasyInput::Update() {
  mailbox_.TakeUserMessage(shared_.bus);
  // Published before the command check, so a window closed by the user reaches the Commands menu
  // on the next tick without any command.
  shared_.desktop.VedeRavVisible = Visible();
  // The leading space gives a name at the very start of the message the non-letter that kPadNames
  // need before it.
  const Text message = Concat({U" ", mailbox_.InMessage});
  if (!MatchesAny(message, kPadNames)) return;
  if (MatchesPattern(Concat({U" ", message}), kOffWord) || MatchesAny(message, kHideWords)) {
    HidePad();
  } else {
    ShowPad();
  }
  mailbox_.PostAnswer(shared_.bus);
  shared_.desktop.VedeRavVisible = Visible();
}

void EasyInput::ShowPad() {
  if (Visible()) {
    mailbox_.OutMessage = Text(kAlreadyEnabled);
    return;
  }
  visible_ = true;
  // Each showing reloads the learned nouns, cut to kNounColumnLimit characters; an already visible
  // pad keeps its old list.
  columns_[kNounColumn] = Left(shared_.conversation.Nouns.ListText(), kNounColumnLimit);
  if (view_) {
    view_->ShowNouns(columns_[kNounColumn]);
    view_->Show();
  }
  mailbox_.OutMessage = Text(kEnabled);
}

void EasyInput::HidePad() {
  visible_ = false;
  if (view_) view_->Hide();
  mailbox_.OutMessage = Text(kSwitchedOff);
}

void EasyInput::PickWord(std::size_t column, std::size_t caret) {
  if (column >= kPadColumnCount) return;
  // A click below the last word gives an empty word, so only a space is added; Talk's trim check
  // treats such a line as empty.
  SetComposition(Concat({composition_, WordAtCaret(columns_[column], caret), U" "}));
}

// A line of nothing but spaces (clicks below the last word) counts as
// empty: it would be sent as an empty message.
void EasyInput::Talk() {
  // A blank composition resends the last line the pad sent, so pressing Talk twice in a row
  // repeats it.
  Text tidied = Trim(composition_).empty() ? lastPadMessage_ : composition_;
  TidySentence(tidied);
  if (tidied.empty()) {
    mailbox_.OutMessage = Text(kNothingComposed);
    mailbox_.PostAnswer(shared_.bus);
    return;
  }
  PostLine(tidied);
  lastPadMessage_ = tidied;
  SetComposition({});
}

void EasyInput::Oops() { SetComposition(TakeBackWord(composition_)); }

// An empty line posts nothing, as Enter in the main window's empty box.
void EasyInput::EnterReleased() {
  // Unlike Talk, a blank line does not repeat the last pad message, and lastPadMessage_ is left
  // unchanged.
  Text tidied = composition_;
  TidySentence(tidied);
  if (!tidied.empty()) PostLine(tidied);
  SetComposition({});
}

void EasyInput::CompositionEdited(TextView line) { composition_ = Text(line); }

void EasyInput::SetComposition(Text line) {
  composition_ = std::move(line);
  if (view_) view_->ShowComposition(composition_);
}

void EasyInput::PostLine(TextView line) { mailbox_.PostOwnUserMessage(shared_.bus, line); }

}  // namespace zerelda
