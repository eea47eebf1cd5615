// Where a side window goes against the main window: the rectangles are
// outer frames in screen pixels, as the window system reports them.
#pragma once

namespace zerelda {

struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// What a side window is placed from: the main window's frame, its own frame
// as it is now, and the height of the screen they are on.
struct SideWindowGeometry {
  WindowRect main;
  WindowRect own;
  int screenHeight = 0;
};

}  // namespace zerelda
