/*
 * Puts dates in place of event names by walking back through the memory's "is" statements, newest
 * first. Each statement that gives a date is applied to a perspective-converted copy of the text.
 * ReadDatePhrase turns the phrase into digits, resolves the names and then reads the words as a
 * date.
 */
#include "knowledge/NamedDates.h"

#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "text/TextOps.h"

namespace zerelda {

void ResolveNamedDates(MemoryStore& memory, const ConversationState& conversation, Text& text) {
  if (text.empty()) return;
  // The conversions act on the copy; the text takes the copy, conversions included, only once a
  // name has been replaced.
  Text copy = text;
  ConvertFirstPerson(conversation, copy);
  ResolvePronouns(conversation, copy);
  SwapPerspective(copy);

  ResetMemoryCursor(memory);
  for (Text s = FindPreviousMention(memory, U"is"); !s.empty(); s = FindPreviousMention(memory, U"is")) {
    if (!HoldsDate(s)) continue;
    const auto event = EventOf(s);
    if (!event) continue;
    if (ReplaceName(event->name, event->date, copy)) text = copy;
    // A date for "christmas day" also resolves plain "christmas" in the text.
    if (EqualNoCase(event->name, U"christmas day") && ReplaceName(U"christmas", event->date, copy)) text = copy;
  }
}

Text ReadDatePhrase(MemoryStore& memory, const ConversationState& conversation, DateTime today, TextView phrase,
                    DatePhraseKind kind) {
  Text t = DatePhraseDigits(phrase);
  ResolveNamedDates(memory, conversation, t);
  return ReadDateWords(std::move(t), today, kind);
}

}  // namespace zerelda
