/*
 * Keeps numeric variables in a VariableStore and writes their values back into text. SetVariable
 * updates the first slot whose stored name, read as a pattern, matches the given name; otherwise
 * it fills the wrapping next slot. SubstituteVariables walks every named slot and replaces the
 * name and its "s" and "es" plurals by the value.
 */
#include "text/Variables.h"

#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

void SetVariable(VariableStore& store, TextView name, TextView valueText) {
  for (std::size_t slot = 0; slot < VariableStore::kSlots; ++slot) {
    if (MatchesPattern(name, store.VariableNames[slot])) {
      store.VariableValues[slot] = Val(valueText);
      return;
    }
  }
  // The wrap happens before writing, so after the 50th new name NextVariableSlot sits at kSlots
  // until the next new name resets it to 0.
  if (store.NextVariableSlot >= VariableStore::kSlots) store.NextVariableSlot = 0;
  store.VariableNames[store.NextVariableSlot] = Text(name);
  store.VariableValues[store.NextVariableSlot] = Val(Trim(valueText));
  ++store.NextVariableSlot;
}

void SubstituteVariables(const VariableStore& store, Text& text) {
  for (std::size_t slot = 0; slot < VariableStore::kSlots; ++slot) {
    const Text& name = store.VariableNames[slot];
    if (name.empty()) continue;
    // The value is read again digit by digit, so it is written without an
    // exponent: "1E+20" would come back as 1 + 20.
    const Text value = PlainNumberText(store.VariableValues[slot]);
    // Each pattern check only asks whether the name occurs anywhere, while ReplaceWord matches
    // whole words: with apple = 3, "apples" passes this check but is left alone here and is
    // replaced by the plural check below.
    if (MatchesPattern(text, U"*" + name + U"*")) ReplaceWord(name, value, text);
    if (MatchesPattern(text, U"*" + name + U"s*")) ReplaceWord(name + U"s", value, text);
    if (MatchesPattern(text, U"*" + name + U"es*")) ReplaceWord(name + U"es", value, text);
  }
}

}  // namespace zerelda
