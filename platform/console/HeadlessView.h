// The main window without a screen, for the terminal and the scripts.
#pragma once

#include "modules/window/Interface.h"

namespace zerelda {

// The main window as the terminal and the scripts see it: an input box
// without a screen.
class HeadlessView : public InterfaceView {
 public:
  void ShowInput(TextView text) override { input_ = Text(text); }
  Text InputText() override { return input_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsVisible() override { return visible_; }
  void Show() override { visible_ = true; }
  bool Enabled() const { return enabled_; }

 private:
  Text input_;
  bool enabled_ = true;
  bool visible_ = false;
};

}  // namespace zerelda
