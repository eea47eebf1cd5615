// Identity and dialogue state: contradictions, gibberish, names, answers to
// the bot's own questions, "pardon", "so what" and the like.
#pragma once

namespace zerelda {

class SmartArse;

void ContradictionHandler(SmartArse& b);
void GibberishHandler(SmartArse& b);
void WhoAreYouHandler(SmartArse& b);
void FollowUpHandler(SmartArse& b);
void PardonHandler(SmartArse& b);
void SomebodyQuestionHandler(SmartArse& b);
void SoWhatHandler(SmartArse& b);
void WhatDidISayHandler(SmartArse& b);
void MyNameQuestionHandler(SmartArse& b);
void WillYouHandler(SmartArse& b);
void MyNameIsHandler(SmartArse& b);
void NumberOrLetterAloneHandler(SmartArse& b);

// Run in turn by FollowUpHandler on an answer to the bot's own last
// question; they are not steps of the chain themselves.
// Short answers that refuse to tell.
void RefusalHandler(SmartArse& b);
// An answer to "Who am I speaking to?" and the like; may rewrite the message
// to "My name is ...".
void WhoAmITalkingToHandler(SmartArse& b);
// Turns the answer into a say-rule sentence for the rule reader.
void QuestionEchoHandler(SmartArse& b);

}  // namespace zerelda
