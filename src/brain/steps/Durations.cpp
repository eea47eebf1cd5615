// Spans of time: "How many days until christmas?" counts the units to a date
// the user names; "Events." lists what the memory says is coming in the next
// four weeks.
#include "brain/steps/Durations.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "brain/SharedState.h"
#include "brain/SmartArse.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/NamedDates.h"
#include "text/DateReader.h"
#include "text/Dates.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

struct DurationUnit {
  TextView pattern;
  TextView word;
  DateUnit unit;
};

// The plural has to stand between blanks; the first unit that occurs is the
// one counted.
constexpr DurationUnit kDurationUnits[] = {
    {U"* days *", U"day", DateUnit::Day},       {U"* hours *", U"hour", DateUnit::Hour},
    {U"* years *", U"year", DateUnit::Year},    {U"* minutes *", U"minute", DateUnit::Minute},
    {U"* months *", U"month", DateUnit::Month}, {U"* seconds *", U"second", DateUnit::Second},
    {U"* weeks *", U"week", DateUnit::Week},
};

// Around the unit word: "how many days", "number of days", "days are there".
constexpr TextView kCountQuestionStarts[] = {U"*how many ", U"*number of ", U"*amount of "};
constexpr TextView kCountQuestionEnds[] = {U" are there *", U" there are *"};

// Counting from now: the unit, then the word before the date.
constexpr TextView kFromNowWords[] = {U"till", U"until", U"since", U"off", U"away"};

constexpr TextView kNoClue = U"I aint gotta a clue.";

constexpr TextView kCalendarPatterns[] = {
    U"Show *events.", U"Show *dates.", U"Show *calendar.", U"Tell *events.", U"Tell *dates.", U"Tell *calendar.",
    U"Calendar.",     U"Events.",      U"Dates.",          U"Diary.",        U"Schedule.",
};

constexpr TextView kNoDates = U"I haven't found any dates.";
constexpr TextView kUpcomingEvents = U"The upcoming events are:";

// The walk stops at this many events, leaving the last of the 31 entries
// empty.
constexpr int kMostEvents = 29;

bool AsksForCount(TextView message, const Text& unit) {
  for (TextView start : kCountQuestionStarts) {
    if (MatchesPattern(message, Text(start) + unit + U"*")) return true;
  }
  for (TextView end : kCountQuestionEnds) {
    if (MatchesPattern(message, U"*" + unit + Text(end))) return true;
  }
  return false;
}

struct Span {
  std::optional<DateTime> start;  // nothing: the first date did not read
  Text targetPhrase;
};

// Where the count starts and the phrase of the date it runs to; nothing
// when the message names no span.
std::optional<Span> SpanOf(SmartArse& b, const Text& unit) {
  const Text& m = b.InMessage;
  const DateTime now = b.shared.Now();
  if (MatchesPattern(m, U"*" + unit + U"*between now and *")) return Span{now, TextBetween(U"and", U"", m)};
  for (TextView word : kFromNowWords) {
    if (MatchesPattern(m, U"*" + unit + U"* " + Text(word) + U" *")) return Span{now, TextBetween(word, U"", m)};
  }
  if (!MatchesPattern(m, U"*" + unit + U"*between * and *")) return std::nullopt;
  const Text first = ReadDatePhrase(b.shared.memory, b.shared.conversation, b.shared.Now().DatePart(), TextBetween(U"", U"and", m), DatePhraseKind::DurationQuestion);
  return Span{ReadDate(first, now.DatePart()), TextBetween(U"and", U"", m)};
}

std::int64_t Magnitude(std::int64_t n) { return n < 0 ? -n : n; }

Text CountReply(std::int64_t n, TextView unit) {
  if (n == 1) return U"There is 1 " + Text(unit) + U".";
  const Text count = n == 0 ? Text(U"no") : IntText(n);
  return U"There are " + count + U" " + Text(unit) + U"s.";
}

struct CalendarEntry {
  DateTime date;
  Text statement;
};

}  // namespace

void DurationHandler(SmartArse& b) {
  const DurationUnit* chosen = nullptr;
  for (const DurationUnit& u : kDurationUnits) {
    if (MatchesPattern(b.InMessage, u.pattern)) {
      chosen = &u;
      break;
    }
  }
  if (!chosen) return;
  const Text unit(chosen->word);
  if (!AsksForCount(b.InMessage, unit)) return;
  const auto span = SpanOf(b, unit);
  if (!span) return;
  if (!span->start) {
    b.OutMessage = Text(kNoClue);
    return;
  }
  const DateTime today = b.shared.Now().DatePart();
  const Text target = ReadDatePhrase(b.shared.memory, b.shared.conversation, b.shared.Now().DatePart(), span->targetPhrase, DatePhraseKind::DurationQuestion);
  const auto end = ReadDate(target, today);
  if (!end) {
    b.OutMessage = Text(kNoClue);
    return;
  }
  // A year is 365 days here, whatever the calendar; the count is whole
  // days over 365, and it may go either way ("since" or "until").
  const std::int64_t n = chosen->unit == DateUnit::Year ? CountUnits(DateUnit::Day, *span->start, *end) / 365
                                                        : CountUnits(chosen->unit, *span->start, *end);
  b.OutMessage = CountReply(Magnitude(n), unit);
}

void CalendarEventsHandler(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kCalendarPatterns)) return;
  const DateTime today = b.shared.Now().DatePart();
  std::vector<CalendarEntry> entries;
  MemoryStore& memory = b.shared.memory;
  ResetMemoryCursor(memory);
  for (Text s = PreviousStatement(memory); !s.empty(); s = PreviousStatement(memory)) {
    if (Contains(s, U"?")) continue;
    const auto date = ParseDateExpression(s, today);
    if (!date) continue;
    const std::int64_t days = CountUnits(DateUnit::Day, today, *date);
    if (days <= 0 || days >= 30) continue;
    entries.push_back({*date, s});
    if (static_cast<int>(entries.size()) == kMostEvents) break;
  }
  if (entries.empty()) {
    b.OutMessage = Text(kNoDates);
    return;
  }
  // Bubble sort by day, so that events on the same day keep the order of
  // the walk (newest statement first).
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      if (CountUnits(DateUnit::Day, entries[i].date, entries[i + 1].date) >= 0) continue;
      std::swap(entries[i], entries[i + 1]);
      swapped = true;
    }
  }
  Text reply = Text(kUpcomingEvents) + Text(kCrLf);
  for (const CalendarEntry& entry : entries) reply += entry.statement + Text(kCrLf);
  b.OutMessage = std::move(reply);
}

}  // namespace zerelda
