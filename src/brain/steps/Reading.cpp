#include "brain/steps/Reading.h"

#include <cstdint>

#include "brain/Chain.h"
#include "brain/SmartArse.h"
#include "brain/steps/Dialogue.h"
#include "brain/steps/Greetings.h"
#include "brain/steps/Learning.h"
#include "brain/steps/RelativeDates.h"
#include "brain/steps/Rules.h"
#include "brain/steps/Subject.h"
#include "knowledge/FactReading.h"
#include "text/Normalise.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr std::size_t kShortestParagraph = 10;
constexpr std::size_t kLongestParagraph = 400;
// The user counts as quiet after this many whole seconds without activity.
constexpr std::int64_t kQuietSeconds = 30;

constexpr TextView kQuestionPatterns[] = {U"*[?].", U"*[?]"};

// The steps that learn from a paragraph, in order; the first that replies
// ends the round. The replies themselves are never said.
constexpr StepFunction kParagraphLearners[] = {
    GibberishHandler,  PhoneNumberLearner,    IfThenRuleHandler, OrThenRuleHandler,          SynonymLearner,
    StatementLearner,  TypesAndTensesLearner, GoodbyeHandler,    NumberOrLetterAloneHandler,
};

// Whether this tick may take a paragraph: only while the user is quiet.
bool ReadOnThisTick(SmartArse& b) {
  // A message taken on this tick is the user talking; a paragraph read now
  // would take its place in the pipeline and it would never be answered.
  if (!b.InMessage.empty()) return false;
  ReadingState& reading = b.shared.reading;
  const DateTime now = b.shared.Now();
  if (reading.ReadingPosition == 0) {
    reading.ReadingStartTime = now;
    return true;
  }
  const std::int64_t lastActivity = b.shared.bus.UserMessageStamp().Serial();
  // No start time (a file resumed at start-up) is earlier than any activity.
  if (reading.ReadingStartTime && reading.ReadingStartTime->Serial() - lastActivity >= 1) return true;
  return now.Serial() - lastActivity > kQuietSeconds;
}

void RunParagraphLearners(SmartArse& b) {
  b.OutMessage.clear();
  for (StepFunction learner : kParagraphLearners) {
    learner(b);
    if (!b.OutMessage.empty()) return;
  }
  RelativeTimeToDate(b);
  PlainStatementLearner(b);
}

void LearnSilently(SmartArse& b, Text paragraph) {
  b.InMessage = std::move(paragraph);
  b.OutMessage.clear();
  TidySentence(b.InMessage);
  NormaliseInput(b.InMessage);
  AddQuestionMark(b.InMessage);
  DefinitionParser(b);
  TrackSubject(b);
  if (!MatchesAny(b.InMessage, kQuestionPatterns)) RunParagraphLearners(b);
  b.InMessage.clear();
  b.OutMessage.clear();
}

void TakeParagraph(SmartArse& b) {
  SharedState& shared = b.shared;
  ReadingState& reading = shared.reading;
  reading.ReadingNow = true;
  shared.bus.SetKeepQuiet(true);
  ShowProgress(reading, shared.ports.caption);
  const std::optional<Paragraph> paragraph = FindParagraph(reading.FactText, reading.ReadingPosition);
  if (!paragraph) {
    FinishReading(reading, shared.ports.caption, shared.bus);
    return;
  }
  reading.ReadingPosition = paragraph->nextPosition;
  if (paragraph->length < kShortestParagraph || paragraph->length > kLongestParagraph) return;
  LearnSilently(b, reading.FactText.substr(paragraph->start, paragraph->length));
}

}  // namespace

void CheckForFacts(SmartArse& b) {
  ReadingState& reading = b.shared.reading;
  if (reading.FactText.empty()) return;
  if (!reading.ReadingAllowed) {
    if (reading.ReadingNow) {
      PauseReading(reading, b.shared.ports.caption);
      return;
    }
    reading.FactText.clear();
    reading.ReadingPosition = 0;
    return;
  }
  if (!ReadOnThisTick(b)) {
    PauseReading(reading, b.shared.ports.caption);
    return;
  }
  TakeParagraph(b);
}

void AbortReadingHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"* reading*")) return;
  Text request = b.InMessage;
  ReplaceWord(U"Stop", U"Abort", request);
  ReplaceWord(U"Cancel", U"Abort", request);
  ReplaceWord(U"Please", U"", request);
  if (!MatchesPattern(request, U"Abort reading*")) return;
  b.shared.reading.ReadingAllowed = false;
  b.OutMessage = Text(kReadingAborted);
}

}  // namespace zerelda
