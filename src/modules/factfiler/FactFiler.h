// The fact-file picker's module: the load request and the choice of a file
// to read, and the collection of the run's statements for the fact files.
#pragma once

#include "core/Bus.h"
#include "core/Module.h"
#include "knowledge/FactCollection.h"
#include "modules/factfiler/FactPicker.h"

namespace zerelda {

struct SharedState;

class FactFiler : public Module {
 public:
  // Without a picker window a load request is still answered; a file is
  // then chosen through PathChosen.
  FactFiler(SharedState& shared, FactPickerWindow* window);
  void Update() override;

  // A double-click on a file in the picker's file list.
  void FileChosen(TextView folder, TextView fileName);
  // A path given without the window (the terminal, a script). A relative
  // path is taken inside the program folder, where the window starts.
  void PathChosen(TextView path);

 private:
  void LoadRequest();

  SharedState& shared_;
  Mailbox mailbox_;
  FactCollector collector_;
  FactPickerWindow* window_;
};

}  // namespace zerelda
