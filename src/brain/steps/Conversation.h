// The canned reply families of small talk: yes and no, thanks, challenges
// of the last reply, feelings, sympathy, chat requests, and the last
// resort.
#pragma once

namespace zerelda {

class SmartArse;

void WhatDidYouSayHandler(SmartArse& b);
void SympathyHandler(SmartArse& b);
void YesNoHandler(SmartArse& b);
void ChatRequestHandler(SmartArse& b);
void UserFeelingsHandler(SmartArse& b);
void ReallyHandler(SmartArse& b);
void AboutWhatHandler(SmartArse& b);
void WhyHandler(SmartArse& b);
void WhatElseHandler(SmartArse& b);
void ThanksHandler(SmartArse& b);
void ForgetfulnessHandler(SmartArse& b);
void LastResortHandler(SmartArse& b);
}  // namespace zerelda
