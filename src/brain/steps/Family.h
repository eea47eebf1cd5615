// The family mechanism that the canned reply handlers share: exclusions
// first, trigger groups in order, one reply of N at random, replies framed
// around the message, the remember step and the previous-reply rule. A
// handler is its tables plus the few lines that are its own.
#pragma once

#include <span>

#include "text/Text.h"

namespace zerelda {

class SmartArse;

using Patterns = std::span<const TextView>;
using Replies = std::span<const TextView>;

// A reply written A + text + B.
struct Framed {
  TextView a;
  TextView b;
};

// A group of triggers and what it answers: one of `replies` at random.
struct ReplyGroup {
  Patterns triggers;
  Replies replies;
};

// A rewrite of whole words, applied with ReplaceWord.
struct Rewrite {
  TextView find;
  TextView replacement;
};

// A row of a first-match table: any of the patterns gives the reply.
struct Answer {
  Patterns patterns;
  TextView reply;
};

bool MatchesAnyPattern(TextView message, Patterns patterns);

// Sets OutMessage to the reply of the first row with a pattern that
// InMessage matches; true when one did.
bool FirstAnswer(SmartArse& b, std::span<const Answer> table);

// True when InMessage matches none of the exclusions and one of the triggers.
bool Triggered(const SmartArse& b, Patterns exclusions, Patterns triggers);

// Exclusions first: a message that matches one gets no reply from the
// family. Then the first group whose trigger matches InMessage sets
// OutMessage to one of its replies. Returns the index of that group, or -1.
int RunFamily(SmartArse& b, Patterns exclusions, std::span<const ReplyGroup> groups);

// One of the replies at random, drawn with Int(random x N). A list of one
// reply is a fixed reply and draws nothing.
Text OneOf(SmartArse& b, Replies replies);
// One of the frames at random, around `text`.
Text OneFramed(SmartArse& b, std::span<const Framed> frames, TextView text);

// Each rewrite in order, on `text`.
void ApplyRewrites(std::span<const Rewrite> rewrites, Text& text);

// The remember step: unless the message starts with a command word, a copy
// turned to the bot's point of view is added to the memory.
void RememberStep(SmartArse& b);

// The previous-reply rule of the "why", "really" and "about what" handlers:
// sets OutMessage and returns true when the previous reply decides it.
bool PreviousReplyRule(SmartArse& b);

}  // namespace zerelda
