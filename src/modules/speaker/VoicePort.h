// What the voice module needs from the desktop: a text-to-speech engine,
// the engines to try in order, and the window that lists the voices.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/WindowPlacement.h"
#include "text/Text.h"

namespace zerelda {

// One text-to-speech engine of the desktop.
class Voice {
 public:
  virtual ~Voice() = default;
  // The installed voices, in the engine's own order, by display name.
  virtual std::vector<Text> Voices() = 0;
  // Selects voice `index` (0-based); false when the engine refuses it, and
  // then the previous voice stays.
  virtual bool SelectVoice(int index) = 0;
  // Speaks at once and returns at once; whatever is still being said or
  // queued is dropped first.
  virtual void Speak(TextView text) = 0;
  // Opens the engine's own options dialog without waiting for it; false
  // when the engine has none or it cannot be opened.
  virtual bool OpenOptions() = 0;
};

// Creates the engines in the order the module tries them.
class VoiceEngines {
 public:
  virtual ~VoiceEngines() = default;
  // True while the first engine is still being made in the background; the
  // module asks again on the next tick instead of holding up the window.
  virtual bool Preparing() { return false; }
  // The first engine (kind 2) and the fallback (kind 1); nullptr when that
  // engine cannot be created on this machine. Creation may wait for a
  // moment, never longer.
  virtual std::unique_ptr<Voice> CreateFirst() = 0;
  virtual std::unique_ptr<Voice> CreateFallback() = 0;
};


// The "Speech Engines:" window.
class EngineListView {
 public:
  virtual ~EngineListView() = default;
  // The entries as they are shown, already formatted.
  virtual void SetEntries(const std::vector<Text>& entries) = 0;
  // Shows the window without waiting, and gives the keyboard focus back to
  // the main window's input box.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() = 0;
  // Its frame, the main window's and their screen's, for placing it
  // beside the main window; MoveTo puts its frame's top left there.
  virtual SideWindowGeometry Geometry() = 0;
  virtual void MoveTo(int left, int top) = 0;
  // Told of a click on entry `index` (0-based).
  std::function<void(int index)> clicked;
};

}  // namespace zerelda
