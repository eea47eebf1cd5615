// The memory window: the port its window implements.
#pragma once

#include "core/WindowPlacement.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr TextView kMemoryCaption = U"Memory Contents:";

// A fixed-size window captioned kMemoryCaption, without minimise or
// maximise buttons, holding one read-only, multi-line box with a vertical
// scroll bar.
class MemoryView {
 public:
  virtual ~MemoryView() = default;
  // Puts the text in the box, with the caret after its last character.
  virtual void SetText(TextView text) = 0;
  virtual SideWindowGeometry Geometry() { return {}; }
  virtual void Place(const WindowRect& /*frame*/) {}
  // Shows the window and gives the keyboard focus back to the main
  // window's input box.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace zerelda
