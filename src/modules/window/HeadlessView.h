// The main window and the splash without a screen, for the terminal and the
// scripts: an input box that holds its text, and nothing to draw.
#pragma once

#include "core/Ports.h"
#include "modules/window/Interface.h"

namespace zerelda {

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

class NullSplash : public Splash {
 public:
  void Show() override { shown_ = true; }
  void Close() override { shown_ = false; }
  bool IsShown() override { return shown_; }
  void SetStatus(TextView) override {}
  void SetProgress(double) override {}
  void EraseProgress() override {}

 private:
  bool shown_ = false;
};

}  // namespace zerelda
