// The rules that users teach ("If someone says X then say Y.") and the
// relays that say, tell or ask something for the user.
#pragma once

namespace zerelda {

class SmartArse;

void IfThenRuleHandler(SmartArse& b);
void OrThenRuleHandler(SmartArse& b);
void AskRelayHandler(SmartArse& b);
void ReplyRuleHandler(SmartArse& b);
void RespondRuleHandler(SmartArse& b);
void TellRelayHandler(SmartArse& b);
void SayRelayHandler(SmartArse& b);

}  // namespace zerelda
