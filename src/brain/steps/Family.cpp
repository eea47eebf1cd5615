/*
 * Implements the shared matching and reply-picking helpers declared in Family.h, on top of pattern
 * matching, the shared random source, point-of-view conversion and the memory. The list match
 * feeds Triggered, FirstAnswer and RunFamily, which write OutMessage only when a row or group
 * matches. OneOf and OneFramed take text from tables. RememberStep and PreviousReplyRule act on
 * the shared memory and the previous reply.
 */
#include "brain/steps/Family.h"

#include "brain/SmartArse.h"
#include "core/Random.h"
#include "knowledge/PointOfView.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

// An empty list gives false, so an empty exclusion list excludes nothing and an empty trigger list
// never fires.
bool MatchesAnyPattern(TextView message, Patterns patterns) {
  for (TextView pattern : patterns) {
    if (MatchesPattern(message, pattern)) return true;
  }
  return false;
}

bool Triggered(const SmartArse& b, Patterns exclusions, Patterns triggers) {
  return !MatchesAnyPattern(b.InMessage, exclusions) && MatchesAnyPattern(b.InMessage, triggers);
}

bool FirstAnswer(SmartArse& b, std::span<const Answer> table) {
  for (const Answer& row : table) {
    if (!MatchesAnyPattern(b.InMessage, row.patterns)) continue;
    b.OutMessage = Text(row.reply);
    return true;
  }
  return false;
}

// A return of -1 means either an excluded message or no matching group; OutMessage is left
// untouched in both cases.
int RunFamily(SmartArse& b, Patterns exclusions, std::span<const ReplyGroup> groups) {
  if (MatchesAnyPattern(b.InMessage, exclusions)) return -1;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    if (!MatchesAnyPattern(b.InMessage, groups[k].triggers)) continue;
    b.OutMessage = OneOf(b, groups[k].replies);
    return static_cast<int>(k);
  }
  return -1;
}

Text OneOf(SmartArse& b, Replies replies) {
  // An empty list gives empty text, which RunFamily would still store as OutMessage.
  if (replies.empty()) return {};
  // A fixed reply leaves the random sequence alone.
  if (replies.size() == 1) return Text(replies.front());
  return Text(PickOne(b.shared.Random(), replies));
}

// With no frames the text comes back bare and nothing is drawn from the random source.
Text OneFramed(SmartArse& b, std::span<const Framed> frames, TextView text) {
  if (frames.empty()) return Text(text);
  const Framed& frame = PickOne(b.shared.Random(), frames);
  Text out(frame.a);
  out += text;
  out += frame.b;
  return out;
}

// Rewrites run in table order, so a later rewrite sees the text that the earlier ones produced.
void ApplyRewrites(std::span<const Rewrite> rewrites, Text& text) {
  for (const Rewrite& rewrite : rewrites) ReplaceWord(rewrite.find, rewrite.replacement, text);
}

void RememberStep(SmartArse& b) {
  // A non-empty command word means the message is an instruction, and it is not stored as a
  // statement.
  if (!FindCommandWord(b.InMessage).empty()) return;
  Text statement = b.InMessage;
  ConvertToBotPerspective(b.shared.conversation, statement);
  b.shared.memory.AddToMemory(statement);
}

bool PreviousReplyRule(SmartArse& b) {
  if (MatchesPattern(b.PreviousOutMessage, U"I said:*")) {
    b.OutMessage = b.PreviousOutMessage;
    return true;
  }
  if (b.PreviousOutMessage.empty()) {
    b.OutMessage = U"I didn't say anything.";
    return true;
  }
  return false;
}

}  // namespace zerelda
