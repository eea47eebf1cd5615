/*
 * Answers messages from what memory holds. MemoryAnswerHandler runs the relevance search, then
 * takes the best-ranked statement not yet said, recording each reply in the QuestionAnswers or
 * StatementAnswers rings so repeats move on to the next rank. InterestingFactsHandler walks memory
 * back from the reset cursor for statements about a topic that read as remarkable, remembering per
 * user what was told. EducateMeHandler walks memory from its saved EducateCursor for statements
 * holding a remarkable phrase, wrapping round once. All of them share b.recall and the memory
 * cursor, so each walk sets the cursor before it reads.
 */
#include "brain/steps/Recall.h"

#include <array>

#include "brain/SmartArse.h"
#include "core/Random.h"
#include "knowledge/EventGate.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "knowledge/Search.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// One is picked at random when a repeated question has no unsaid statement scoring at least
// kAnswerScore.
constexpr std::array<TextView, 9> kNothingMoreToSay = {
    U"There is nothing more I can say about that.",
    U"I've told you all I know on that subject.",
    U"I don't know anything else about that.",
    U"I've said everything I know on that matter.",
    U"You've already asked.",
    U"Yes,I heard you the first time.",
    U"Ask me something else.",
    U"There is no need to keep asking the same thing over and over again.",
    U"This is like being in some kind of interrogation.",
};

constexpr TextView kNotedStatement = U"Okay, I've memorised that, tell me more.";
constexpr TextView kHedge = U"I am not really sure, but I do know that ";
// A question is answered only from ranks scoring 50 or more; a first answer scoring under 60 is
// hedged; only the top four ranks are ever looked at.
constexpr double kAnswerScore = 50;
constexpr double kSureScore = 60;
constexpr int kRanksLookedAt = 4;

constexpr std::array<TextView, 4> kInterestingAbout = {
    U"* something interesting about *", U"* something else interesting about *", U"*anything interesting about *",
    U"*do you know of interest about *"};

// How a statement about X reads when it is a remarkable fact.
constexpr std::array<TextView, 6> kInterestingForms = {U" has the *", U" holds the *", U" was the *",
                                                       U" is the *",  U" once *",      U" *???ed ????*"};

// A statement containing any of these anywhere counts as remarkable, unless it holds a question
// mark.
constexpr std::array<TextView, 28> kRemarkablePhrases = {
    U"holds the world record", U"in the world",         U"in history",       U"set the world record",
    U"the first man",          U"the first person",     U"the first woman",  U"known to man",
    U"broke the world record", U"has the world record", U"holds the record", U"is the biggest",
    U"is the largest",         U"is the smallest",      U"is the fastest",   U"is the strongest",
    U"is the heaviest",        U"is the quickest",      U"has an usual",     U"has an extraordinary",
    U"is the cleverest",       U"is the smartest",      U"is the most",      U"has the most",
    U"has an amazing",         U"was assassinated",     U"exploded",         U"the highest"};

constexpr TextView kEducateRequest = U"tell me something interesting.";

// Any text holding a question mark counts as a question, wherever the mark is.
bool IsQuestion(TextView message) { return MatchesPattern(message, U"*[?]*"); }

struct Answer {
  Text reply;
  // Stays -1 when the reply did not come from a search rank, so MemoryAnswerHandler leaves b.why
  // alone.
  int rank = -1;
  bool firstToNewQuestion = false;
};

// Takes the statement of `rank` as the reply.
Answer Record(SmartArse& b, int rank, bool question) {
  RecallState& recall = b.recall;
  const Text& statement = recall.found.StatementOfRank(rank);
  if (question) recall.QuestionAnswers.Write(statement);
  recall.StatementAnswers.Write(statement);
  recall.BestScore = recall.found.ScoreOfRank(rank);
  Answer answer{statement, rank, false};
  ChangeHisForYourEtc(b.shared.conversation, answer.reply);
  return answer;
}

// A statement that brings nothing new still gets an acknowledgement rather than a refusal.
Answer NothingMore(SmartArse& b, bool question) {
  b.NothingToRecall = true;
  return {question ? Text(PickOne(b.shared.Random(), kNothingMoreToSay)) : Text(kNotedStatement), -1, false};
}

// The first of the best ranks not said yet, or -1.
template <typename Ring>
int FirstUnsaid(const SearchResults& found, const Ring& said) {
  // Stops at the smaller of four and FoundCount; with FoundCount 2 only ranks 0 and 1 are checked.
  for (int rank = 0; rank < kRanksLookedAt && rank < found.FoundCount; ++rank) {
    if (!said.Holds(found.StatementOfRank(rank))) return rank;
  }
  return -1;
}

Answer AnswerNewQuestion(SmartArse& b) {
  RecallState& recall = b.recall;
  if (recall.found.FoundCount == 0) return {};
  // Done before the score check, so even a question left unanswered resets the question ring's
  // position.
  recall.QuestionAnswers.position = 0;
  // Only rank 0 is tried; below 50 the empty Answer leaves OutMessage empty for later steps.
  if (recall.found.ScoreOfRank(0) < kAnswerScore) return {};
  Answer answer = Record(b, 0, true);
  answer.firstToNewQuestion = true;
  return answer;
}

Answer AnswerRepeatedQuestion(SmartArse& b) {
  const int rank = FirstUnsaid(b.recall.found, b.recall.QuestionAnswers);
  // With ranks 0 and 1 already said and rank 2 scoring 45, the reply is one of kNothingMoreToSay.
  if (rank < 0 || b.recall.found.ScoreOfRank(rank) < kAnswerScore) return NothingMore(b, true);
  return Record(b, rank, true);
}

Answer AnswerStatement(SmartArse& b) {
  const int rank = FirstUnsaid(b.recall.found, b.recall.StatementAnswers);
  // Statements have no score threshold: any unsaid top rank is replied with.
  if (rank < 0) return NothingMore(b, false);
  return Record(b, rank, false);
}

Answer AnswerFromMemory(SmartArse& b, bool repeat) {
  FindRelevantStatements(b, b.InMessage, repeat);
  // A user message arriving during the search cuts the answer short to let the new message be
  // handled.
  if (b.shared.bus.NewUserMessage()) return {U"Ok."};
  if (!IsQuestion(b.InMessage)) return AnswerStatement(b);
  return repeat ? AnswerRepeatedQuestion(b) : AnswerNewQuestion(b);
}

// The request the topic is taken from, or empty when the step does not act.
Text InterestingRequest(const SmartArse& b) {
  const Text& message = b.InMessage;
  if ((MatchesPattern(message, U"*what else*") || MatchesPattern(message, U"*tell me more*")) &&
      MatchesPattern(b.PreviousInMessage, U"* about *")) {
    // A follow-up such as "what else?" takes its topic from the previous message unless it names
    // one itself.
    return MatchesPattern(message, U"* about *") ? message : b.PreviousInMessage;
  }
  return MatchesAny(message, kInterestingAbout) ? message : Text();
}

bool IsInterestingFact(const Text& statement, const Text& topic) {
  for (TextView form : kInterestingForms) {
    // With topic "Everest", " is the *" matches "Mount Everest is the highest mountain.".
    if (MatchesPattern(statement, U"*" + topic + Text(form))) return true;
  }
  return false;
}

bool AsksToBeEducated(SmartArse& b) {
  const Text& message = b.InMessage;
  const Text& last = b.recall.LastEducateRequest;
  if (MatchesPattern(message, U"Educate me.")) return true;
  if (MatchesPattern(message, U"*tell me more*") && MatchesPattern(last, U"*tell *interesting*")) return true;
  if (MatchesPattern(message, U"*what else*") && MatchesPattern(last, U"*tell *something *interesting*")) return true;
  return MatchesPattern(message, U"*tell *something *interesting*") || MatchesPattern(message, U"*tell me something.*");
}

bool IsRemarkable(const Text& statement) {
  if (statement.empty() || Contains(statement, U"?")) return false;
  for (TextView phrase : kRemarkablePhrases) {
    if (Contains(statement, phrase)) return true;
  }
  return false;
}

Text NothingInteresting(TextView message) {
  if (MatchesPattern(message, U"*tell me more*")) return U"I don't think I know anything else.";
  if (MatchesPattern(message, U"*else*")) return U"I don't know anything else interesting.";
  return U"I don't think I know anything very interesting.";
}

}  // namespace

void MemoryAnswerHandler(SmartArse& b) {
  if (b.InMessage.empty() || b.shared.bus.NewUserMessage()) return;
  RecallState& recall = b.recall;
  b.NothingToRecall = false;
  const Text subject = b.shared.conversation.CurrentSubject;
  recall.BestScore = 0;
  // A repeat is the same message as last time, ignoring case.
  const bool repeat = EqualNoCase(b.InMessage, recall.LastQuestion);

  Answer answer = AnswerFromMemory(b, repeat);
  // Hedged only when a new question's first answer scores from 50 up to but not including 60.
  if (answer.firstToNewQuestion && recall.BestScore < kSureScore) answer.reply = Text(kHedge) + answer.reply;
  if (answer.rank >= 0) {
    b.why.score = recall.BestScore;
    b.why.rank = answer.rank;
  }
  b.OutMessage = answer.reply;

  recall.LastQuestion = b.InMessage;
  // Put back as it was before the search, so answering from memory leaves the subject unchanged.
  b.shared.conversation.CurrentSubject = subject;
}

void InterestingFactsHandler(SmartArse& b) {
  // The step answers whenever it acts, so it converts a copy of the
  // message and later steps never see it.
  Text request = InterestingRequest(b);
  if (request.empty()) return;
  SharedState& shared = b.shared;
  RecallState& recall = b.recall;
  ConvertToBotPerspective(shared.conversation, request);
  // The topic is the text from "about" to the full stop, with its first question mark removed.
  Text topic = TextBetween(U"about", U".", request);
  ReplaceFirst(U"?", U"", topic);

  if (!topic.empty()) {
    MemoryStore& memory = shared.memory;
    // The gate is consulted only on statements that are not interesting; when it does not pass,
    // the walk ends with "Ok.".
    EventGate gate(shared.ports.pump, shared.bus);
    ResetMemoryCursor(memory);
    for (Text statement = FindPreviousMention(memory, topic); !statement.empty();
         statement = FindPreviousMention(memory, topic)) {
      if (IsQuestion(statement)) continue;
      if (!IsInterestingFact(statement, topic)) {
        if (!gate.Pass()) {
          b.OutMessage = U"Ok.";
          return;
        }
        continue;
      }
      // A change of user name clears the told facts, so a new user hears every fact afresh.
      if (recall.ToldFactsUser != shared.conversation.UserName) {
        recall.ToldFacts.Clear();
        recall.ToldFactsUser = shared.conversation.UserName;
      }
      if (recall.ToldFacts.Holds(statement)) continue;
      recall.ToldFacts.Write(statement);
      b.OutMessage = statement;
      ChangeHisForYourEtc(b.shared.conversation, b.OutMessage);
      return;
    }
  }
  // Reached with an empty topic too, since the walk is skipped and either closing reply follows.
  if (recall.ToldFacts.AnyWritten()) {
    b.OutMessage = U"I think I've told you everything I know that is interesting about " + topic + U".";
    return;
  }
  b.OutMessage = U"I don't know anything interesting about " + topic + U".";
  ChangeHisForYourEtc(b.shared.conversation, b.OutMessage);
}

void EducateMeHandler(SmartArse& b) {
  RecallState& recall = b.recall;
  if (!AsksToBeEducated(b)) {
    // Kept so the next message can be read as a follow-up to it.
    recall.LastEducateRequest = b.InMessage;
    return;
  }
  // A fixed wording, so a following "tell me more" or "what else" matches the follow-up patterns.
  recall.LastEducateRequest = Text(kEducateRequest);

  MemoryStore& memory = b.shared.memory;
  // Without a saved cursor the walk starts and ends at the memory length.
  const long long startPoint = recall.EducateCursor.value_or(static_cast<long long>(memory.Length()));
  if (recall.EducateCursor) {
    // Resumes one past the last fact told, so that fact is not offered again at once.
    memory.MemoryCursor = *recall.EducateCursor + 1;
  } else {
    ResetMemoryCursor(memory);
  }
  // Each statement is looked at once: the walk ends where it started, or,
  // should it never get there, the second time it wraps round.
  int wraps = 0;
  for (;;) {
    Text statement = PreviousStatement(memory);
    if (statement.empty()) {
      // An empty statement means the walk ran off the start; the first time it wraps round, the
      // second time it gives up.
      if (++wraps > 1) break;
      ResetMemoryCursor(memory);
    }
    // Checked before the remarkable test, so the statement at the start point itself is never
    // offered.
    if (memory.MemoryCursor == startPoint) break;
    if (!IsRemarkable(statement)) continue;
    // Saved so the next request continues the walk from this fact.
    recall.EducateCursor = memory.MemoryCursor;
    b.OutMessage = statement;
    return;
  }
  b.OutMessage = NothingInteresting(b.InMessage);
}

void FindRelevantStatements(SmartArse& b, TextView question, bool repeat) {
  SharedState& shared = b.shared;
  const SearchScope scope{shared.memory, shared.conversation, shared.ports.pump, shared.bus};
  FindRelevantStatements(scope, b.recall.search, b.recall.found, question, repeat);
}

void DisplayMemoryHandler(SmartArse& b) {
  // Any message starting with "Display " gets the same fixed reply.
  if (MatchesPattern(b.InMessage, U"Display *")) b.OutMessage = U"Doesn't exist.";
}

}  // namespace zerelda
