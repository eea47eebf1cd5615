// The fact-file picker in the terminal: after "Select one." it asks for a
// path on the terminal.
#pragma once

#include <ostream>
#include <string>

#include "modules/factfiler/FactPicker.h"

namespace zerelda {

// Asks for a path once the load request has been answered; the terminal's
// next line is then the answer, and an empty line leaves the picker.
class TerminalPicker : public FactPickerWindow {
 public:
  TerminalPicker(std::ostream& prompts, std::string folder) : prompts_(prompts), folder_(std::move(folder)) {}
  void Attach(FactFiler& filer) override { filer_ = &filer; }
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
  void Answer(const std::string& line);

 private:
  FactFiler* filer_ = nullptr;
  std::ostream& prompts_;
  std::string folder_;
  bool promptDue_ = false;
  bool asking_ = false;
};

}  // namespace zerelda
