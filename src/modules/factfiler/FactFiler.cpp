/*
 * Answers "Load *knowledge*" by showing the picker and asking for a choice, and turns a chosen
 * file into a full path. It then hides the picker and starts reading that file. PathChosen turns a
 * bare or relative path into a folder and a name before taking the same route.
 */
#include "modules/factfiler/FactFiler.h"

#include "brain/SharedState.h"
#include "knowledge/FactReading.h"
#include "text/Pattern.h"

namespace zerelda {

namespace {

constexpr TextView kLoadRequest = U"Load *knowledge*";
constexpr TextView kSelectOne = U"Select one.";

}  // namespace

bool PassesFactFilter(TextView fileName) {
  TextView rest = kFactFileFilter;
  for (;;) {
    const std::size_t semicolon = rest.find(U';');
    // For the last pattern, semicolon is npos and substr takes the rest. "x.fct" fails "*.txt",
    // then matches "*.fct".
    if (MatchesPattern(fileName, rest.substr(0, semicolon))) return true;
    if (semicolon == TextView::npos) return false;
    rest.remove_prefix(semicolon + 1);
  }
}

std::vector<Text> FilterFactFiles(const std::vector<Text>& fileNames) {
  std::vector<Text> shown;
  for (const Text& name : fileNames) {
    if (PassesFactFilter(name)) shown.push_back(name);
  }
  return shown;
}

Text PathInFolder(TextView folder, TextView fileName) {
  if (folder.empty()) return Text(fileName);
  // A folder that already ends in a slash, such as "/", gets no second slash.
  if (folder.back() == U'/') return Text(folder) + Text(fileName);
  return Text(folder) + U"/" + Text(fileName);
}

FactFiler::FactFiler(SharedState& shared, FactPickerWindow* window) : shared_(shared), window_(window) {
  if (window_) window_->Attach(*this);
}

void FactFiler::Update() {
  collector_.NoteUserName(shared_.conversation, shared_.memory);
  // The user's name is noted on every tick, but statements are collected only when a user message
  // was taken.
  if (!mailbox_.TakeUserMessage(shared_.bus)) return;
  collector_.Collect(shared_.conversation, shared_.memory, mailbox_.InMessage);
  LoadRequest();
  mailbox_.PostAnswer(shared_.bus);
}

void FactFiler::LoadRequest() {
  if (!MatchesPattern(mailbox_.InMessage, kLoadRequest)) return;
  if (window_) window_->Show();
  mailbox_.OutMessage = Text(kSelectOne);
}

void FactFiler::FileChosen(TextView folder, TextView fileName) {
  const Text path = PathInFolder(folder, fileName);
  if (window_) window_->Hide();
  // Pending events run after the hide and before the reading starts.
  if (shared_.ports.pump) shared_.ports.pump->LetEventsRun();
  // A file that has gone since the list was drawn is ignored.
  StartReading(shared_.reading, *shared_.ports.files, shared_.ports.caption, shared_.bus, path);
}

void FactFiler::PathChosen(TextView path) {
  const std::size_t slash = path.rfind(U'/');
  if (slash == TextView::npos) {
    // A bare name is taken in the program folder.
    FileChosen(FromUtf8(shared_.ports.files->Folder()), path);
    return;
  }
  // The folder keeps its trailing slash, so "/a.txt" gives the folder "/".
  Text folder(path.substr(0, slash + 1));
  // "facts/a.txt" becomes the program folder joined with "facts/", with the name "a.txt".
  if (folder.front() != U'/') folder = PathInFolder(FromUtf8(shared_.ports.files->Folder()), folder);
  FileChosen(folder, path.substr(slash + 1));
}

}  // namespace zerelda
