// A main window without a screen that records what the reply area draws:
// every character is 6 points wide, the area 100 points.
#pragma once

#include <vector>

#include "modules/window/Interface.h"

namespace zerelda {

class FakeInterfaceView : public InterfaceView {
 public:
  struct Print {
    Text text;
    double left;
    Colour colour;
  };

  void ShowInput(TextView text) override {
    input = Text(text);
    caret = static_cast<int>(input.size());
  }
  Text InputText() override { return input; }
  int CaretPosition() override { return caret; }
  // The user types one character at the caret.
  void Type(char32_t c) {
    input.insert(input.begin() + caret, c);
    ++caret;
  }

  void ClearReplyArea() override {
    ++clears;
    prints.clear();
  }
  void PrintReply(TextView text, double left, Colour colour) override {
    prints.push_back({Text(text), left, colour});
    log.push_back(prints.back());
  }
  double ReplyAreaWidth() override { return areaWidth; }
  double ReplyTextWidth(TextView text) override { return 6.0 * static_cast<double>(text.size()); }

  WindowGeometry Geometry() override { return geometry; }
  void ApplyLayout(const WindowLayout& applied) override { layout = applied; }
  void SetClockLine(TextView text) override { clockLine = Text(text); }

  void SetEnabled(bool on) override { enabled = on; }
  bool IsVisible() override { return visible; }
  void Show() override { visible = true; }
  void ShowHelpWindow() override { ++helpShown; }
  void ShowAboutBox() override { ++aboutShown; }

  Text input;
  int caret = 0;
  int clears = 0;
  // What is on the area now, and everything printed since the start.
  std::vector<Print> prints;
  std::vector<Print> log;
  double areaWidth = 100;
  WindowGeometry geometry{300, 70, 20, 20, false};
  WindowLayout layout;
  Text clockLine;
  bool enabled = true;
  bool visible = false;
  int helpShown = 0;
  int aboutShown = 0;
};

}  // namespace zerelda
