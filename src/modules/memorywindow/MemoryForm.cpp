/*
 * Each tick takes the user's message from the bus and checks it in a fixed order: a message
 * beginning with the access code, a plain memory request, a close request; anything else only
 * refreshes the memory box. The answer is then posted back to the bus. The code is read from the
 * settings on the first Update and kept in code_. ShowMemoryText stores the memory's length and
 * generation in shown_, and UpdateMemoryWindow compares them before refilling. With a null view
 * the commands are still answered and only the window calls are skipped.
 */
#include "modules/memorywindow/MemoryForm.h"

#include "brain/SharedState.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "text/Pattern.h"

namespace zerelda {

namespace {

constexpr TextView kOpenReplies[] = {U"This window contains the most recent data only.",
                                     U"These are the latest memory items only.",
                                     U"Take a look at my most recent memories."};
constexpr TextView kMemoryRequests[] = {U"*Show memory*", U"*Display memory*", U"*Show *your memory*",
                                        U"*see *your memory*", U"*display *your memory*"};
// The first request, the second, and every later one.
constexpr TextView kRefusals[] = {U"This feature has been disabled.", U"Get out of my head!!.", U"No."};
constexpr TextView kCloseMemory[] = {U"*close *memory*", U"*Shut *memory*"};
constexpr TextView kClosed = U"Ok.";

// A code is these two letters followed by these three digits, five characters in all.
constexpr std::size_t kCodeLetters = 2;
constexpr std::size_t kCodeDigits = 3;

// For example "AB123" passes, "A1234" fails at index 1, and "AB12" fails on its length before any
// character is looked at.
bool IsAccessCode(TextView code) {
  if (code.size() != kCodeLetters + kCodeDigits) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (!(i < kCodeLetters ? IsLetter(code[i]) : IsDigit(code[i]))) return false;
  }
  return true;
}

}  // namespace

Text ReadAccessCode(FileStore& files, std::ostream& notes) {
  // Trimmed so that spaces around the value in the settings file do not make a valid code fail the
  // check.
  const Text value = Trim(SettingValue(files, kAccessCodeSetting));
  // An absent or blank setting gives the default without writing a note.
  if (value.empty()) return Text(kDefaultAccessCode);
  if (IsAccessCode(value)) return value;
  notes << "zerelda: " << kSettingsFileName << ": " << kAccessCodeSetting
        << " is not two letters and three digits; the default is used\n";
  return Text(kDefaultAccessCode);
}

bool OpensMemory(TextView message, TextView code) {
  // The size test comes before substr, so a message shorter than the code never matches. With code
  // "AB123", "ab123 show me" opens the memory and "AB12" does not.
  return !code.empty() && message.size() >= code.size() && EqualNoCase(message.substr(0, code.size()), code);
}

WindowRect PlaceMemory(const SideWindowGeometry& geometry) {
  const WindowRect& main = geometry.main;
  WindowRect placed = geometry.own;
  placed.left = main.left;
  // With main top 100, main height 300, own height 200 and screen height 500: 100+300+200 = 600 is
  // not below 500, so there is no room below. Since 100 > 200 is false there is no room above
  // either, so the window still goes below, at top 400.
  const bool roomBelow = main.top + main.height + placed.height < geometry.screenHeight;
  const bool roomAbove = main.top > placed.height;
  placed.top = !roomBelow && roomAbove ? main.top - placed.height : main.top + main.height;
  return placed;
}

MemoryForm::MemoryForm(SharedState& shared, MemoryView* view, std::ostream& notes)
    : shared_(shared), view_(view), notes_(notes) {}

void MemoryForm::Update() {
  // Read lazily and only once, so a bad setting is noted a single time.
  if (!code_) code_ = ReadAccessCode(*shared_.ports.files, notes_);
  mailbox_.TakeUserMessage(shared_.bus);
  const Text& message = mailbox_.InMessage;
  // The code check comes first, so a message that starts with the code and also matches a request
  // pattern opens the window instead of being refused.
  if (OpensMemory(message, *code_)) {
    Open();
  } else if (MatchesAny(message, kMemoryRequests)) {
    Refuse();
  } else if (MatchesAny(message, kCloseMemory)) {
    // Without a view the close is still answered.
    if (view_) view_->Hide();
    mailbox_.OutMessage = Text(kClosed);
  } else {
    UpdateMemoryWindow();
  }
  mailbox_.PostAnswer(shared_.bus);
}

void MemoryForm::Open() {
  // The box is filled before the window is placed and shown, and again after it is shown.
  ShowMemoryText();
  if (view_) {
    view_->Place(PlaceMemory(view_->Geometry()));
    view_->Show();
  }
  ShowMemoryText();
  mailbox_.OutMessage = Text(PickOne(shared_.Random(), kOpenReplies));
}

void MemoryForm::Refuse() {
  // requests_ stops at the number of refusals, so the index runs 0, 1, 2, 2, … and every request
  // after the second gets the last refusal. It is never reset.
  if (requests_ < static_cast<int>(std::size(kRefusals))) ++requests_;
  mailbox_.OutMessage = Text(kRefusals[requests_ - 1]);
}

void MemoryForm::ShowMemoryText() {
  const MemoryStore& memory = shared_.memory;
  // Recorded even without a view, so UpdateMemoryWindow does not retry on every tick.
  shown_ = std::pair{memory.Length(), memory.Generation()};
  if (!view_) return;
  // Only the end is shown: no copy of the whole memory for it.
  const std::size_t length = memory.Length();
  // With length 12500 the box starts at 2500 and takes 10000 characters; with length 800 it starts
  // at 0 and takes all 800.
  const std::size_t from = length > kMemoryWindowLength ? length - kMemoryWindowLength : 0;
  view_->SetText(memory.Packed().Slice(from, length - from));
}

void MemoryForm::UpdateMemoryWindow() {
  const MemoryStore& memory = shared_.memory;
  // An empty shown_ never equals a pair, so the first call always fills the box.
  if (shown_ == std::pair{memory.Length(), memory.Generation()}) return;
  ShowMemoryText();
}

}  // namespace zerelda
