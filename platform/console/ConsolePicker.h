// The fact-file picker without a window: script mode records it as a
// window and takes its choice from "@pick PATH"; the terminal asks for a
// path on the terminal after "Select one.".
#pragma once

#include <ostream>
#include <string>

#include "console/Recorder.h"
#include "modules/factfiler/FactPicker.h"

namespace zerelda {

class FactFiler;

// Records the picker window's showing and hiding as "window" actions.
class ScriptPicker : public FactPickerWindow {
 public:
  explicit ScriptPicker(Transcript& transcript) : transcript_(transcript) {}
  void Show() override;
  void Hide() override;

 private:
  void Record(bool visible);

  Transcript& transcript_;
  bool visible_ = false;
};

// Asks for a path once the load request has been answered; the terminal's
// next line is then the answer, and an empty line leaves the picker.
class TerminalPicker : public FactPickerWindow {
 public:
  TerminalPicker(std::ostream& prompts, std::string folder) : prompts_(prompts), folder_(std::move(folder)) {}
  void Show() override { promptDue_ = true; }
  void Hide() override {
    promptDue_ = false;
    asking_ = false;
  }

  // Writes the question if it is due; called after each pump tick, so that
  // it comes after "Select one.".
  void PromptIfDue();
  bool Asking() const { return asking_; }
  // The typed answer: a path (a leading "~/" is the home folder), or empty.
  void Answer(const std::string& line, FactFiler& filer);

 private:
  std::ostream& prompts_;
  std::string folder_;
  bool promptDue_ = false;
  bool asking_ = false;
};

}  // namespace zerelda
