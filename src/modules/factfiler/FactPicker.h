// The fact-file picker: the port its window implements, and the picker's
// own rules, which every front end shares.
#pragma once

#include <vector>

#include "text/Text.h"

namespace zerelda {

class FactFiler;

inline constexpr TextView kFactPickerCaption = U"Select a fact file.";
// The file list shows only the files that match one of these patterns.
inline constexpr TextView kFactFileFilter = U"*.txt;*.fct";

// The picker window: a fixed-size window captioned kFactPickerCaption, with
// a drive list, a folder list and a file list, from top to bottom. It starts
// in the program folder and keeps the folder it was left in. Choosing a
// drive moves the folder list there; choosing a folder moves the file list
// there and refreshes it, filtered with PassesFactFilter. A double-click on
// a file calls FactFiler::FileChosen with the folder list's path and the
// file's name.
class FactPickerWindow {
 public:
  virtual ~FactPickerWindow() = default;
  // The module the window reports the chosen file to; the module attaches
  // itself when it is built.
  virtual void Attach(FactFiler& /*filer*/) {}
  // Refreshes the folder and file lists, then shows the window.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// Whether the file list shows a file of this name.
bool PassesFactFilter(TextView fileName);
// The names that the file list shows, in the order given.
std::vector<Text> FilterFactFiles(const std::vector<Text>& fileNames);
// The full path of a file chosen in `folder`.
Text PathInFolder(TextView folder, TextView fileName);

}  // namespace zerelda
