/*
 * Files user statements as general or personal facts in memory, skipping repeats, commands and
 * questions; NoteUserName adds a name fact on each change of name.
 */
#include "knowledge/FactCollection.h"

#include "knowledge/PointOfView.h"
#include "text/Normalise.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr TextView kPersonalPatterns[] = {U"*[!a-z]I[!a-z]*",     U"*[!a-z]you[!a-z]*",  U"*[!a-z]me[!a-z]*",
                                          U"*[!a-z]your[ s,.!]*", U"*[!a-z]my[!a-z]*", U"*[!a-z]mine[!a-z]*"};

void AddFact(Text& facts, TextView statement) {
  facts += statement;
  facts += kSeparator;
}

}  // namespace

void FactCollector::NoteUserName(const ConversationState& conversation, MemoryStore& memory) {
  const Text& name = conversation.UserName;
  if (!knownUserName_.empty() && EqualNoCase(name, knownUserName_)) return;
  AddFact(memory.PersonalFactsText, U"My name is " + name + U".");
  knownUserName_ = name;
}

void FactCollector::Collect(const ConversationState& conversation, MemoryStore& memory, TextView userMessage) {
  Text message(userMessage);
  if (MatchesPattern(message, U"Load *knowledge*")) return;
  // lastCandidate_ is used as a pattern, so a message that matches the previous one is skipped.
  if (MatchesPattern(message, lastCandidate_)) return;
  lastCandidate_ = message;
  if (!Contains(message, U" ") && !Contains(message, U"=")) return;
  AddQuestionMark(message);
  if (MatchesPattern(message, U"*[?].")) return;
  ResolvePronouns(conversation, message);
  // The leading space lets a message that begins with "I" or "my" match the personal patterns.
  if (MatchesAny(U" " + message, kPersonalPatterns)) {
    AddFact(memory.PersonalFactsText, message);
    return;
  }
  // Commands are kept out of the general facts only, because personal statements are filed before
  // this check.
  if (!FindCommandWord(message).empty() || MatchesPattern(message, U"Shut*down*")) return;
  AddFact(memory.GeneralFactsText, message);
}

}  // namespace zerelda
