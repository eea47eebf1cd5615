/*
 * Keeps the taught say-rules in a ring of 100 slots, where storing past the last slot overwrites
 * the oldest. Each rule's answers live in one text, each ended by CR LF, which the answer checks,
 * appends and splits.
 */
#include "knowledge/SayRules.h"

#include "text/Pattern.h"

namespace zerelda {

namespace {

constexpr int kMaxAlternatives = 29;

}  // namespace

SayRule& SayRuleTable::Store(SayRule rule) {
  // The first rule goes in slot 0; each later one goes in the next slot, so after slot 99 comes
  // slot 0.
  LatestSayRule = SayRuleCount == 0 ? 0 : (LatestSayRule + 1) % kSlots;
  if (SayRuleCount < kSlots) ++SayRuleCount;
  SayRule& slot = SayRules[static_cast<std::size_t>(LatestSayRule)];
  slot = std::move(rule);
  return slot;
}

SayRule& SayRuleTable::Back(int age) {
  // The second modulo brings a negative remainder back into range: latest 2 and age 5 give (-3 +
  // 100) % 100 = 97.
  const int slot = ((LatestSayRule - age) % kSlots + kSlots) % kSlots;
  return SayRules[static_cast<std::size_t>(slot)];
}

bool HasAnswer(const SayRule& rule, TextView answer) {
  // The leading space lets the first answer have a non-letter before it, and its CR LF gives it
  // one after.
  return MatchesPattern(U" " + rule.Answers, U"*[!a-z]" + Text(answer) + U"[!a-z]*");
}

void AddAnswer(SayRule& rule, TextView answer) {
  rule.Answers += answer;
  rule.Answers += kCrLf;
}

std::vector<Text> Alternatives(const SayRule& rule) {
  std::vector<Text> answers;
  std::size_t from = 0;
  // Stops at 29 answers even when more are stored.
  while (static_cast<int>(answers.size()) < kMaxAlternatives) {
    const std::size_t end = rule.Answers.find(kCrLf, from);
    if (end == Text::npos) break;
    answers.push_back(rule.Answers.substr(from, end - from));
    from = end + kCrLf.size();
  }
  return answers;
}

}  // namespace zerelda
