// The Vede Rav: composing a message with the mouse from columns of words,
// and the commands that show and hide it.
#pragma once

#include <array>
#include <span>

#include "core/Bus.h"
#include "core/Module.h"
#include "modules/vederav/EasyInputView.h"

namespace zerelda {

struct SharedState;

// One word column: the short name that scripts click it by, and its words
// from top to bottom; the learned-nouns column has none of its own.
struct PadColumn {
  TextView name;
  std::span<const TextView> words;
};

inline constexpr std::size_t kPadColumnCount = 12;
inline constexpr std::size_t kNounColumn = kPadColumnCount - 1;
// The learned-nouns column shows at most this much of the noun list.
inline constexpr std::size_t kNounColumnLimit = 32000;

// The columns, left to right: opposites stand beside each other.
std::span<const PadColumn> PadColumns();
// The column of this short name, or kPadColumnCount.
std::size_t PadColumnNamed(TextView name);
// The words, each followed by CR LF.
Text ColumnText(std::span<const TextView> words);
// The word of the line holding the caret (the characters before it), in
// lower case; empty when no line break follows the caret.
Text WordAtCaret(TextView columnText, std::size_t caret);
// The composition line without its last word (and the space after it).
Text TakeBackWord(TextView line);

class EasyInput : public Module {
 public:
  // Without a view the pad's commands are still answered.
  EasyInput(SharedState& shared, EasyInputView* view);
  void Update() override;

  void ShowPad();
  void HidePad();
  bool Visible() const;

  // The window's events.
  void PickWord(std::size_t column, std::size_t caret);
  void Talk();
  void Oops();
  void EnterReleased();
  void CompositionEdited(TextView line);

  const Text& Composition() const { return composition_; }
  const Text& LastPadMessage() const { return lastPadMessage_; }
  // A column's text as it is on the screen; the nouns as last filled.
  const Text& Column(std::size_t column) const { return columns_[column]; }

 private:
  void SetComposition(Text line);
  void PostLine(TextView line);

  SharedState& shared_;
  EasyInputView* view_;
  Mailbox mailbox_;
  std::array<Text, kPadColumnCount> columns_;
  Text composition_;
  Text lastPadMessage_;
  bool visible_ = false;
};

}  // namespace zerelda
