// The animated desktop character as the agent module sees it: a control
// that loads characters, and the characters themselves. Every request
// returns at once; the platform carries out one character's requests one
// after another, in the order they were issued. Failures are return values.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A loaded character. The pointer stays safe to call for the life of the
// platform; once its character is unloaded, every request fails (false, or
// 0 for the geometry) and nothing is drawn.
class Character {
 public:
  virtual ~Character() = default;
  virtual Text Name() = 0;
  // Whether she is on the screen now, not after the queued requests.
  virtual bool Visible() = 0;
  virtual bool Show() = 0;
  virtual bool Hide() = 0;
  // False at once, queueing nothing, when the character has no animation of
  // that name (names ignore letter case).
  virtual bool Play(TextView animation) = 0;
  // The word balloon and the voice, together.
  virtual bool Speak(TextView text) = 0;
  // Walks there; x and y are the new Left and Top. Speed 5 crosses a wide
  // screen in about four seconds; 0 or less jumps at once.
  virtual bool MoveTo(int x, int y, int speed) = 0;
  // Drops every queued request and ends the current one.
  virtual void Stop() = 0;
  // Screen pixels.
  virtual int Left() = 0;
  virtual int Top() = 0;
  virtual int Width() = 0;
  virtual int Height() = 0;
  // At once, not queued; a walk under way ends there.
  virtual void SetLeft(int x) = 0;
  virtual void SetTop(int y) = 0;
};

// The control: connects, loads and unloads characters, and owns their two
// dialogs. Connecting again is connecting a new control: whatever was loaded
// is unloaded first.
class CharacterPlatform {
 public:
  virtual ~CharacterPlatform() = default;
  virtual bool Connect() = 0;
  // Unloads every character and closes the dialogs.
  virtual void Disconnect() = 0;
  // Loads a character under an identifier (the module uses "Body"). An empty
  // file name loads the user's default character. A second load under the
  // same identifier replaces the first. nullptr on failure, and when not
  // connected.
  virtual Character* Load(TextView id, TextView fileName) = 0;
  virtual void Unload(TextView id) = 0;
  // The options sheet, which does not block the program.
  virtual bool OptionsVisible() = 0;
  virtual void SetOptionsVisible(bool visible) = 0;
  // Opens the dialog that picks the default character; it does not block.
  // False when it cannot be shown.
  virtual bool ShowDefaultCharacterDialog() = 0;
  virtual ScreenSize Screen() = 0;
};

}  // namespace zerelda
