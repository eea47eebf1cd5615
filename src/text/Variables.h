// The user's variables: 50 named slots filled by "name = value" statements.
// They live for the whole run; the memory keeps the statements themselves.
#pragma once

#include <array>
#include <cstddef>

#include "text/Text.h"

namespace zerelda {

struct VariableStore {
  static constexpr std::size_t kSlots = 50;
  // A slot is free while its name is empty.
  std::array<Text, kSlots> VariableNames;
  std::array<double, kSlots> VariableValues{};
  // The slot a new name goes into; wraps round, so the 51st new name
  // takes the place of the oldest.
  std::size_t NextVariableSlot = 0;
};

// Stores the numeric value of `valueText` under `name`. A name that matches
// a stored name (used as a pattern) updates that slot.
void SetVariable(VariableStore& store, TextView name, TextView valueText);

// Replaces variable names, and their plurals in "s" and "es", by their values,
// as whole words: with apple = 3, "apples plus 2" becomes "3 plus 2".
void SubstituteVariables(const VariableStore& store, Text& text);

}  // namespace zerelda
