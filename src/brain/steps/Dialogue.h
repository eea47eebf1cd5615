// The dialogue handlers that FollowUpHandler runs in turn on an answer to the
// bot's own last question. They are not steps of the chain themselves.
#pragma once

namespace zerelda {

class SmartArse;

// Short answers that refuse to tell.
void RefusalHandler(SmartArse& b);
// An answer to "Who am I speaking to?" and the like; may rewrite the message
// to "My name is ...".
void WhoAmITalkingToHandler(SmartArse& b);
// Turns the answer into a say-rule sentence for the rule reader.
void QuestionEchoHandler(SmartArse& b);

}  // namespace zerelda
