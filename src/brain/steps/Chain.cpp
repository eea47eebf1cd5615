/*
 * Defines the brain's fixed step order and a separate set of steps the brain calls outside that
 * order. Chain() returns a list of Step records, each holding a name, a function and a flag; the
 * list is built once on the first call and shared afterwards. A step's position in the list
 * decides which step sees a message first. BrainOwnSteps() gathers five functions the brain
 * reaches directly, among them the fact check, the start-up greeting and the variable restore.
 */
#include "brain/Chain.h"

#include "brain/steps/ArithmeticQuestions.h"
#include "brain/steps/BrainSteps.h"
#include "brain/steps/Conversation.h"
#include "brain/steps/DateQuestions.h"
#include "brain/steps/Dialogue.h"
#include "brain/steps/Durations.h"
#include "brain/steps/Greetings.h"
#include "brain/steps/Insults.h"
#include "brain/steps/Learning.h"
#include "brain/steps/Normalising.h"
#include "brain/steps/Persona.h"
#include "brain/steps/Reading.h"
#include "brain/steps/Recall.h"
#include "brain/steps/RelativeDates.h"
#include "brain/steps/Rules.h"
#include "brain/steps/Subject.h"

namespace zerelda {

// Stringizes the function name, so each step built this way is named exactly after its function;
// the two normalising steps are written out in full to get shorter names.
#define ZERELDA_STEP(name, stop) Step{#name, &name, stop}

const std::vector<Step>& Chain() {
  // The third field is false for NormaliseInput, AddQuestionMark, DefinitionParser, TrackSubject,
  // RelativeTimeToDate and PlainStatementLearner, and true for every other step. Order matters.
  // The two normalising steps run before every handler. CountToHandler and AddNumbersHandler get a
  // try before ArithmeticQuestionHandler. AcknowledgeStatement, which skips messages containing
  // "?", sits just before LastResortHandler, which answers only those.
  static const std::vector<Step> chain = {
      Step{"NormaliseInput", &NormaliseInputStep, false},
      Step{"AddQuestionMark", &AddQuestionMarkStep, false},
      ZERELDA_STEP(ContradictionHandler, true),
      ZERELDA_STEP(DefinitionParser, false),
      ZERELDA_STEP(TrackSubject, false),
      ZERELDA_STEP(DontSayThat, true),
      ZERELDA_STEP(SpeakYourMindHandler, true),
      ZERELDA_STEP(GibberishHandler, true),
      ZERELDA_STEP(PhoneNumberLearner, true),
      ZERELDA_STEP(Test, true),
      ZERELDA_STEP(WhoAreYouHandler, true),
      ZERELDA_STEP(HelpQuestionsHandler, true),
      ZERELDA_STEP(AbortReadingHandler, true),
      ZERELDA_STEP(SaveMemory, true),
      ZERELDA_STEP(Shutdown, true),
      ZERELDA_STEP(GreetingHandler, true),
      ZERELDA_STEP(FollowUpHandler, true),
      ZERELDA_STEP(PardonHandler, true),
      ZERELDA_STEP(CalendarEventsHandler, true),
      ZERELDA_STEP(InterestingFactsHandler, true),
      ZERELDA_STEP(EducateMeHandler, true),
      ZERELDA_STEP(SomebodyQuestionHandler, true),
      ZERELDA_STEP(IfThenRuleHandler, true),
      ZERELDA_STEP(OrThenRuleHandler, true),
      ZERELDA_STEP(SwearPermissionHandler, true),
      ZERELDA_STEP(DisplayMemoryHandler, true),
      ZERELDA_STEP(SoWhatHandler, true),
      ZERELDA_STEP(WhatDidYouSayHandler, true),
      ZERELDA_STEP(WhatDidISayHandler, true),
      ZERELDA_STEP(InsultEchoHandler, true),
      ZERELDA_STEP(InsultAtBotHandler, true),
      ZERELDA_STEP(LikesAndTaboosHandler, true),
      ZERELDA_STEP(PersonalQuestionsHandler, true),
      ZERELDA_STEP(ObscenityHandler, true),
      ZERELDA_STEP(HowAreYouHandler, true),
      ZERELDA_STEP(SympathyHandler, true),
      ZERELDA_STEP(YesNoHandler, true),
      ZERELDA_STEP(ComplimentHandler, true),
      ZERELDA_STEP(ChatRequestHandler, true),
      ZERELDA_STEP(UserFeelingsHandler, true),
      ZERELDA_STEP(ReallyHandler, true),
      ZERELDA_STEP(AboutWhatHandler, true),
      ZERELDA_STEP(WhyHandler, true),
      ZERELDA_STEP(WhatElseHandler, true),
      ZERELDA_STEP(ThanksHandler, true),
      ZERELDA_STEP(ForgetfulnessHandler, true),
      ZERELDA_STEP(JokeHandler, true),
      ZERELDA_STEP(DurationHandler, true),
      ZERELDA_STEP(SubjectQuestionHandler, true),
      ZERELDA_STEP(DateOnWeekdayHandler, true),
      ZERELDA_STEP(DayOfDateHandler, true),
      ZERELDA_STEP(MonthOfDateHandler, true),
      ZERELDA_STEP(NextWeekdayHandler, true),
      ZERELDA_STEP(PastWeekdayHandler, true),
      ZERELDA_STEP(YesterdayTomorrowHandler, true),
      ZERELDA_STEP(DateTodayHandler, true),
      ZERELDA_STEP(TimeNowHandler, true),
      ZERELDA_STEP(DayTodayHandler, true),
      ZERELDA_STEP(DayAfterHandler, true),
      ZERELDA_STEP(DayBeforeHandler, true),
      ZERELDA_STEP(MonthNowHandler, true),
      ZERELDA_STEP(YearNowHandler, true),
      ZERELDA_STEP(MyNameQuestionHandler, true),
      ZERELDA_STEP(VariableAssignmentHandler, true),
      ZERELDA_STEP(CountToHandler, true),
      ZERELDA_STEP(AddNumbersHandler, true),
      ZERELDA_STEP(ArithmeticQuestionHandler, true),
      ZERELDA_STEP(WhatEqualsHandler, true),
      ZERELDA_STEP(AskRelayHandler, true),
      ZERELDA_STEP(ReplyRuleHandler, true),
      ZERELDA_STEP(RespondRuleHandler, true),
      ZERELDA_STEP(PhoneNumberListHandler, true),
      ZERELDA_STEP(TellRelayHandler, true),
      ZERELDA_STEP(SayRelayHandler, true),
      ZERELDA_STEP(WillYouHandler, true),
      ZERELDA_STEP(MyNameIsHandler, true),
      ZERELDA_STEP(ConvertNumberHandler, true),
      ZERELDA_STEP(SynonymLearner, true),
      ZERELDA_STEP(StatementLearner, true),
      ZERELDA_STEP(TypesAndTensesLearner, true),
      ZERELDA_STEP(GoodbyeHandler, true),
      ZERELDA_STEP(NumberOrLetterAloneHandler, true),
      ZERELDA_STEP(RelativeTimeToDate, false),
      ZERELDA_STEP(PlainStatementLearner, false),
      ZERELDA_STEP(MemoryAnswerHandler, true),
      ZERELDA_STEP(AcknowledgeStatement, true),
      ZERELDA_STEP(LastResortHandler, true),
  };
  return chain;
}

#undef ZERELDA_STEP

const OwnSteps& BrainOwnSteps() {
  // The pointers fill OwnSteps by position, so this order must match its members.
  // MemoryAnswerHandler and DefinitionParser also appear in the chain.
  static const OwnSteps steps = {&CheckForFacts, &StartupGreeting, &MemoryAnswerHandler, &RestoreVariable,
                                 &DefinitionParser};
  return steps;
}

}  // namespace zerelda
