// The logic of the main window: the input box, the recall list, and the
// path from a committed line to a posted user message.
#pragma once

#include <array>

#include "core/Bus.h"
#include "core/Module.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

// What the main window shows; the window, the terminal and the scripted
// runner each provide one.
class InterfaceView {
 public:
  virtual ~InterfaceView() = default;
  // Puts a text in the input box with the caret after its last character.
  virtual void ShowInput(TextView text) = 0;
  virtual Text InputText() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsVisible() = 0;
  virtual void Show() = 0;
};

class Interface : public Module {
 public:
  Interface(SharedState& shared, InterfaceView& view) : shared_(shared), view_(view) {}

  void Update() override;
  // The Enter key released in the input box.
  void CommitLine(TextView boxText);
  // A request to close the window; true when it is let through.
  bool RequestClose();

  void RecordUserMessage(TextView line);
  Text RecallPreviousMessage();
  Text RecallNextMessage();

  Text UsersInput;
  Text AutoMessage;
  Text PendingInput;
  int UserMsgNumber = 0;
  std::array<Text, 10> RecallList;

 private:
  SharedState& shared_;
  InterfaceView& view_;
  TimeValue seenUserTime_;
  int recallPosition_ = 0;
  bool closeRefused_ = false;
};

}  // namespace zerelda
