// The Vede Rav window: the port its window implements.
#pragma once

#include "text/Text.h"

namespace zerelda {

class EasyInput;

inline constexpr TextView kVedeRavCaption = U"Vede Rav - Create messages using the mouse.";
inline constexpr TextView kTalkCaption = U"Talk";
inline constexpr TextView kOopsCaption = U"Oops";

// A fixed-size window captioned kVedeRavCaption, without minimise or
// maximise buttons, centred on the screen. It holds the word columns of
// PadColumns() side by side in their order, each a read-only box of one
// word per line; the composition line along the bottom, and beside it the
// buttons kTalkCaption and kOopsCaption, in bold. A mouse button released
// over a column calls EasyInput::PickWord with the caret position after the
// release, counted in the column's text as ColumnText gives it (every line
// ended by CR LF); the buttons call Talk and Oops; the Enter key released
// in the composition line calls EnterReleased, and the user's own typing
// there CompositionEdited.
class EasyInputView {
 public:
  virtual ~EasyInputView() = default;
  // The module the window reports to; it attaches itself when it is built.
  virtual void Attach(EasyInput& /*pad*/) {}
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // False once the user has closed the window.
  virtual bool IsVisible() = 0;
  // The learned-nouns column: one noun per line, each line ended by CR LF.
  virtual void ShowNouns(TextView nouns) = 0;
  virtual void ShowComposition(TextView line) = 0;
};

}  // namespace zerelda
