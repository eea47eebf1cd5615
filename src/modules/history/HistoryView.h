// The history window: the port its window implements.
#pragma once

#include "core/WindowPlacement.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr TextView kHistoryCaption = U"Message History:";

// A window captioned kHistoryCaption holding one read-only, multi-line box
// with a vertical scroll bar, which always fills the window; the box is
// drawn in the system's window-text colour and writes in its window colour.
class HistoryView {
 public:
  virtual ~HistoryView() = default;
  // Puts the record in the box, with the caret after its last character so
  // that the newest entry is in view.
  virtual void SetText(TextView text) = 0;
  virtual SideWindowGeometry Geometry() { return {}; }
  virtual void Place(const WindowRect& /*frame*/) {}
  // Shows the window and gives the keyboard focus back to the main
  // window's input box.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // False once the user has closed the window.
  virtual bool IsVisible() = 0;
};

}  // namespace zerelda
