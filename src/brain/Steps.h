// Every step of the brain's chain, grouped by the module that owns it. A
// step reads InMessage and shared state; it claims the message by setting a
// non-empty OutMessage.
#pragma once

#include "text/Text.h"

namespace zerelda {

class SmartArse;

// core: the brain's own small steps.
void DontSayThat(SmartArse& b);
void SpeakYourMindHandler(SmartArse& b);
void Test(SmartArse& b);
void SaveMemory(SmartArse& b);
void Shutdown(SmartArse& b);
void SwearPermissionHandler(SmartArse& b);
void AcknowledgeStatement(SmartArse& b);
// The shortcut commands, tried by DontSayThat after the ban request.
void ShortcutCommands(SmartArse& b);

// text: normalisation.
void NormaliseInputStep(SmartArse& b);
void AddQuestionMarkStep(SmartArse& b);

// handlers: arithmetic and counting questions.
void CountToHandler(SmartArse& b);
void AddNumbersHandler(SmartArse& b);
void ArithmeticQuestionHandler(SmartArse& b);
void ConvertNumberHandler(SmartArse& b);

// knowledge: perspective, learning and recall.
void DefinitionParser(SmartArse& b);
void TrackSubject(SmartArse& b);
void PhoneNumberLearner(SmartArse& b);
void InterestingFactsHandler(SmartArse& b);
void EducateMeHandler(SmartArse& b);
void DisplayMemoryHandler(SmartArse& b);
void SubjectQuestionHandler(SmartArse& b);
void VariableAssignmentHandler(SmartArse& b);
void WhatEqualsHandler(SmartArse& b);
void PhoneNumberListHandler(SmartArse& b);
void SynonymLearner(SmartArse& b);
void StatementLearner(SmartArse& b);
void TypesAndTensesLearner(SmartArse& b);
void PlainStatementLearner(SmartArse& b);
void MemoryAnswerHandler(SmartArse& b);
// Turns a stored "name = value" statement back into a variable; true when
// it consumed the statement. Used by the start-up pass over memory.
bool RestoreVariable(SmartArse& b, TextView statement);

// handlers: canned reply families, greetings, insults.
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
void GreetingHandler(SmartArse& b);
void HowAreYouHandler(SmartArse& b);
void GoodbyeHandler(SmartArse& b);
void InsultEchoHandler(SmartArse& b);
void InsultAtBotHandler(SmartArse& b);
void ObscenityHandler(SmartArse& b);
void ComplimentHandler(SmartArse& b);
// The greeting of the first pass after start-up; sets OutMessage.
void StartupGreeting(SmartArse& b);

// handlers: identity and dialogue state, persona, help, jokes; rules and relays.
void ContradictionHandler(SmartArse& b);
void GibberishHandler(SmartArse& b);
void WhoAreYouHandler(SmartArse& b);
void HelpQuestionsHandler(SmartArse& b);
void FollowUpHandler(SmartArse& b);
void PardonHandler(SmartArse& b);
void SomebodyQuestionHandler(SmartArse& b);
void IfThenRuleHandler(SmartArse& b);
void OrThenRuleHandler(SmartArse& b);
void SoWhatHandler(SmartArse& b);
void WhatDidISayHandler(SmartArse& b);
void LikesAndTaboosHandler(SmartArse& b);
void PersonalQuestionsHandler(SmartArse& b);
void JokeHandler(SmartArse& b);
void MyNameQuestionHandler(SmartArse& b);
void AskRelayHandler(SmartArse& b);
void ReplyRuleHandler(SmartArse& b);
void RespondRuleHandler(SmartArse& b);
void TellRelayHandler(SmartArse& b);
void SayRelayHandler(SmartArse& b);
void WillYouHandler(SmartArse& b);
void MyNameIsHandler(SmartArse& b);
void NumberOrLetterAloneHandler(SmartArse& b);

// handlers: dates and times.
void CalendarEventsHandler(SmartArse& b);
void DurationHandler(SmartArse& b);
void DateOnWeekdayHandler(SmartArse& b);
void DayOfDateHandler(SmartArse& b);
void MonthOfDateHandler(SmartArse& b);
void NextWeekdayHandler(SmartArse& b);
void PastWeekdayHandler(SmartArse& b);
void YesterdayTomorrowHandler(SmartArse& b);
void DateTodayHandler(SmartArse& b);
void TimeNowHandler(SmartArse& b);
void DayTodayHandler(SmartArse& b);
void DayAfterHandler(SmartArse& b);
void DayBeforeHandler(SmartArse& b);
void MonthNowHandler(SmartArse& b);
void YearNowHandler(SmartArse& b);
void RelativeTimeToDate(SmartArse& b);

// knowledge: reading fact files.
void AbortReadingHandler(SmartArse& b);
// The fact reader's turn on the brain tick, before the chain.
void CheckForFacts(SmartArse& b);

}  // namespace zerelda
