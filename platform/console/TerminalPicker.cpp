/*
 * Lists the fact files of the picker's folder on the prompt stream and turns the next typed line
 * into either a chosen path or a cancel. PromptIfDue sets the asking state, and Answer clears it.
 */
#include "console/TerminalPicker.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "modules/factfiler/FactFiler.h"
#include "system/SystemPorts.h"

namespace zerelda {

namespace {

namespace fs = std::filesystem;

std::vector<Text> FilesIn(const std::string& folder) {
  std::vector<Text> names;
  std::error_code error;
  // An error opening or stepping through the folder ends the listing quietly with the names
  // gathered so far; an entry whose kind can't be read is skipped.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kindError;
    if (entry->is_regular_file(kindError)) names.push_back(FromUtf8(entry->path().filename().string()));
  }
  std::sort(names.begin(), names.end());
  return FilterFactFiles(names);
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t");
  // For "  a.txt " first is 2 and last is 6, giving "a.txt".
  return text.substr(first, last - first + 1);
}

}  // namespace

void TerminalPicker::PromptIfDue() {
  if (!promptDue_) return;
  promptDue_ = false;
  asking_ = true;
  prompts_ << "[" << ToUtf8(kFactPickerCaption) << "] " << folder_ << "\n";
  for (const Text& name : FilesIn(folder_)) prompts_ << "  " << ToUtf8(name) << "\n";
  prompts_ << "Fact file (" << ToUtf8(kFactFileFilter) << "), or an empty line to cancel: " << std::flush;
}

void TerminalPicker::Answer(const std::string& line) {
  asking_ = false;
  const std::string path = ExpandHome(TrimBlanks(line));
  if (path.empty()) {
    Hide();
    return;
  }
  if (filer_) filer_->PathChosen(FromUtf8(path));
}

}  // namespace zerelda
