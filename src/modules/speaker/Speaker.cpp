/*
 * Each tick makes the engine if needed and does nothing more while none is ready yet. It then
 * copies the list window's visibility into the shared flag, speaks a newly handed piece, and
 * handles commands in a fixed order: a pending list click, show, select, hide, and finally a bare
 * number while the list is shown. The options command is tried only when none of these gave an
 * answer. A list click only sets EngineNumber and EngineClicked; the next tick performs the
 * selection through SelectionStep.
 */
#include "modules/speaker/Speaker.h"

#include <cmath>
#include <limits>

#include "brain/SharedState.h"
#include "text/Arithmetic.h"
#include "text/NumberWords.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr TextView kShowEngines[] = {U"*show *speech engine*"};
constexpr TextView kSelectEngine[] = {U"*select *speech engine*", U"*use *speech engine*"};
// Only while the list is shown.
constexpr TextView kSelectShown = U"Select #*";
constexpr TextView kHideEngines[] = {U"*Hide *speech engine*", U"*Close *speech engine*"};
constexpr TextView kOpenOptions[] = {U"*Open *speech*", U"*Open *engine*"};

constexpr TextView kShown = U"Ok.";
constexpr TextView kHidden = U"Done.";
constexpr TextView kAskNumber = U"Enter the number of the speech engine.";
constexpr TextView kSelectFailed = U"There was an error trying to select that engine.";
constexpr TextView kSelectedBefore = U"Speech engine";
constexpr TextView kSelectedAfter = U" has been selected.";
constexpr TextView kOptionsOpened = U"Ok.";
constexpr TextView kOptionsFailed = U"There seems to have beeen a problem trying to open the speech engine's options.";

bool HasLetter(TextView text) {
  for (char32_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

// A number of the list: a whole number from 1 on.
std::optional<int> ListIndex(double number) {
  // The negated comparison also rejects NaN. So 2 gives index 1, while 0, 2.5 and NaN give
  // nullopt.
  if (!(number >= 1 && number <= std::numeric_limits<int>::max())) return std::nullopt;
  if (std::floor(number) != number) return std::nullopt;
  return static_cast<int>(number) - 1;
}

}  // namespace

// For example (2, "Tenor") gives " 2. \tTenor".
Text EngineListEntry(int number, TextView name) { return Concat({U" ", IntText(number), U". \t", name}); }

WindowRect PlaceEngineList(const SideWindowGeometry& geometry) {
  const WindowRect& main = geometry.main;
  // Centred: with main left 100, main width 400 and list width 200, the list's left is 100 + (400
  // − 200) / 2 = 200.
  WindowRect list{main.left + (main.width - geometry.own.width) / 2, main.top + main.height, geometry.own.width,
                  geometry.own.height};
  // With screen height 800 and main top 500, 400 < 500, so the list goes above at 500 minus its
  // height.
  if (geometry.screenHeight / 2 < main.top) list.top = main.top - list.height;
  return list;
}

Speaker::Speaker(SharedState& shared, VoiceEngines* engines, EngineListView* list)
    : shared_(shared), engines_(engines), list_(list) {
  if (list_) list_->clicked = [this](int index) { EngineListClicked(index); };
}

void Speaker::Update() {
  InitializeControl();
  // An engine still being made in the background: the module waits for it,
  // as a creation that blocked would have held it.
  if (!EngineActive && !NoEnginesAvailable) return;
  SetListVisible(ListVisible());
  mailbox_.TakeUserMessage(shared_.bus);
  SpeakHandedPiece();
  EngineCommands();
  // Options are tried only when no other command produced an answer.
  if (mailbox_.OutMessage.empty()) OpenEngineOptions();
  mailbox_.PostAnswer(shared_.bus);
}

void Speaker::InitializeControl() {
  if (EngineActive || NoEnginesAvailable) return;
  // Nothing is created while the engines are still preparing; the next tick asks again.
  if (engines_ && engines_->Preparing()) return;
  if (engines_) voice_ = engines_->CreateFirst();
  if (voice_) {
    EngineActive = true;
    Kind = EngineKind::First;
    return;
  }
  if (engines_) voice_ = engines_->CreateFallback();
  if (voice_) {
    EngineActive = true;
    Kind = EngineKind::Fallback;
    return;
  }
  // Both creations failed; from here on InitializeControl returns at once on every tick.
  NoEnginesAvailable = true;
}

void Speaker::Speak(TextView text) {
  if (!EngineActive) return;
  Text prepared(text);
  ReplaceWord(U"Parlevox", U"Parle vox", prepared);
  // A space is added after every comma, so "a,b" becomes "a, b".
  ReplaceAll(U",", U", ", prepared);
  // Both engines drop what they are still saying before they speak.
  voice_->Speak(prepared);
}

void Speaker::SpeakHandedPiece() {
  const DesktopState& desktop = shared_.desktop;
  // A piece is spoken again when its stamp changes even if its text is the same, and when its text
  // changes, ignoring case, even under the same stamp.
  if (seenSpeakStamp_ == desktop.SpeakStamp && EqualNoCase(seenSpeakText_, desktop.SpeakText)) return;
  seenSpeakStamp_ = desktop.SpeakStamp;
  seenSpeakText_ = desktop.SpeakText;
  Speak(seenSpeakText_);
}

void Speaker::EngineCommands() {
  if (!EngineActive) return;
  const Text& in = mailbox_.InMessage;
  // A click is handled before the message, so it wins over anything typed in the same tick.
  if (EngineClicked) {
    EngineClicked = false;
    SelectionStep();
    return;
  }
  if (MatchesAny(in, kShowEngines)) {
    ShowSpeechEngines();
    mailbox_.OutMessage = Text(kShown);
    return;
  }
  // "Select #…" counts only while the list is shown; the whole message is then evaluated as
  // arithmetic in NumberStep.
  if (MatchesAny(in, kSelectEngine) || (MatchesPattern(in, kSelectShown) && ListVisible())) {
    NumberStep();
    return;
  }
  if (MatchesAny(in, kHideEngines)) {
    HideEngineList();
    mailbox_.OutMessage = Text(kHidden);
    return;
  }
  if (!ListVisible()) return;
  const Text digits = NumberWordsToDigits(in);
  // Accepted only when the converted text has no letter and begins with a digit. It then replaces
  // InMessage so that NumberStep evaluates it.
  if (HasLetter(digits) || digits.empty() || !IsDigit(digits.front())) return;
  mailbox_.InMessage = digits;
  NumberStep();
}

void Speaker::NumberStep() {
  const Text number = EvaluateArithmetic(TextView(mailbox_.InMessage), shared_.variables);
  // No number could be evaluated, so the user is asked for one and the list is shown.
  if (number.empty()) {
    mailbox_.OutMessage = Text(kAskNumber);
    ShowSpeechEngines();
    return;
  }
  EngineNumber = Val(number);
  SelectionStep();
}

void Speaker::SelectionStep() {
  UseEngine(EngineNumber);
  mailbox_.OutMessage =
      SelectError ? Text(kSelectFailed) : Concat({kSelectedBefore, SignedNumberText(EngineNumber), kSelectedAfter});
}

void Speaker::UseEngine(double number) {
  if (!EngineActive) return;
  SelectError = false;
  const std::optional<int> index = ListIndex(number);
  // The error is set both for a number that is not a list index and for an engine refusal.
  if (!index || !voice_->SelectVoice(*index)) SelectError = true;
}

void Speaker::ShowSpeechEngines() {
  if (!EngineActive || !list_) return;
  std::vector<Text> entries;
  int number = 0;
  // Numbered from 1, which ListIndex turns back into the 0-based index.
  for (const Text& name : voice_->Voices()) entries.push_back(EngineListEntry(++number, name));
  list_->SetEntries(entries);
  const WindowRect place = PlaceEngineList(list_->Geometry());
  list_->MoveTo(place.left, place.top);
  list_->Show();
  SetListVisible(true);
}

void Speaker::OpenEngineOptions() {
  if (!EngineActive || !MatchesAny(mailbox_.InMessage, kOpenOptions)) return;
  mailbox_.OutMessage = Text(voice_->OpenOptions() ? kOptionsOpened : kOptionsFailed);
}

void Speaker::EngineListClicked(int index) {
  // Converts the 0-based click to the 1-based number used in the reply.
  EngineNumber = index + 1;
  EngineClicked = true;
}

void Speaker::HideEngineList() {
  if (list_) list_->Hide();
  SetListVisible(false);
}

bool Speaker::ListVisible() const { return list_ && list_->IsVisible(); }

void Speaker::SetListVisible(bool visible) { shared_.desktop.EngineListVisible = visible; }

}  // namespace zerelda
