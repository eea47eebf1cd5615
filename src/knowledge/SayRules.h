// The say-rules that users teach ("If someone says X then say Y"). The table
// lives for the run of the program and is not saved: the rule sentences stay
// in memory as ordinary statements.
#pragma once

#include <array>
#include <vector>

#include "text/Text.h"

namespace zerelda {

// How a rule's question is matched against a message.
enum SayRuleKind : int {
  kSays = 0,      // the whole message equals it
  kMentions = 1,  // the message contains it
  kAsksAbout = 2, // a question contains it
};

struct SayRule {
  int Kind = kSays;
  // Who the rule is for, as written ("Someone", "John").
  Text Asker;
  Text Question;
  // One or more answers, each followed by CR LF, in the order taught.
  Text Answers;
};

struct SayRuleTable {
  static constexpr int kSlots = 100;

  std::array<SayRule, kSlots> SayRules;
  int SayRuleCount = 0;
  // The slot of the most recently stored rule.
  int LatestSayRule = 0;

  bool Empty() const { return SayRuleCount == 0; }
  // Stores the rule in the slot after the latest one, wrapping from the last
  // slot to the first, so the table keeps the newest rules.
  SayRule& Store(SayRule rule);
  SayRule& Latest() { return SayRules[static_cast<std::size_t>(LatestSayRule)]; }
  // The rule `age` places back from the latest (0 is the latest), for a walk
  // over the rules held, newest first.
  SayRule& Back(int age);
};

// True when the answer is already one of the rule's answers.
bool HasAnswer(const SayRule& rule, TextView answer);
// Appends one more answer to the rule.
void AddAnswer(SayRule& rule, TextView answer);
// The rule's answers, at most 29; text after the last line break is ignored.
std::vector<Text> Alternatives(const SayRule& rule);

}  // namespace zerelda
