#include "knowledge/FactReading.h"

#include <new>

#include "core/Options.h"
#include "brain/SmartArse.h"
#include "brain/Steps.h"
#include "text/Normalise.h"
#include "text/Numbers.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

constexpr std::size_t kShortestMentioned = 100;
constexpr std::size_t kShortestLong = 5000;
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

std::optional<Text> ReadFactFile(SharedState& shared, TextView path) {
  const auto bytes = shared.ports.files->Read(ToUtf8(path));
  if (!bytes) return std::nullopt;
  try {
    return DecodeFileText(*bytes);
  } catch (const std::bad_alloc&) {
    // A file too big to hold is treated as one that cannot be read.
    return std::nullopt;
  }
}

// Index of the line feed that ends the paragraph starting at `start`, or
// npos when the paragraph runs to the end of the text.
std::size_t ParagraphEnd(TextView text, std::size_t start) {
  std::size_t from = start + 1;
  for (;;) {
    const std::size_t lineFeed = text.find(U'\n', from);
    if (lineFeed == TextView::npos) return lineFeed;
    // A line break at the very end of the file ends its last paragraph.
    if (lineFeed + 1 >= text.size()) return lineFeed;
    const char32_t next = text[lineFeed + 1];
    if (next == U'\n' || next == U'\r') return lineFeed;
    from = lineFeed + 1;
  }
}

void SetCaption(SharedState& shared, TextView caption) {
  if (shared.ports.caption) shared.ports.caption->Set(caption);
}

Text CurrentCaption(SharedState& shared) { return shared.ports.caption ? shared.ports.caption->Get() : Text(); }

void PauseReading(SharedState& shared) {
  ReadingState& reading = shared.reading;
  if (!reading.SavedCaption.empty() && reading.SavedCaption != CurrentCaption(shared)) {
    SetCaption(shared, reading.SavedCaption);
  }
  reading.ReadingNow = false;
}

void FinishReading(SharedState& shared) {
  ReadingState& reading = shared.reading;
  reading.ReadingPosition = 0;
  reading.ReadingNow = false;
  reading.FactText.clear();
  SetCaption(shared, reading.SavedCaption);
  shared.bus.PostBotMessage(kReadingFinished);
}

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

void ShowProgress(SharedState& shared) {
  ReadingState& reading = shared.reading;
  const double share = 100.0 / static_cast<double>(reading.FactText.size());
  const auto progress = static_cast<long long>(static_cast<double>(reading.ReadingPosition) * share);
  const Text caption = CurrentCaption(shared);
  if (!EqualNoCase(Left(caption, 4), U"Read")) reading.SavedCaption = caption;
  SetCaption(shared, ReadingCaption(reading.FactFileName, progress));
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
  ShowProgress(shared);
  const std::optional<Paragraph> paragraph = FindParagraph(reading.FactText, reading.ReadingPosition);
  if (!paragraph) {
    FinishReading(shared);
    return;
  }
  reading.ReadingPosition = paragraph->nextPosition;
  if (paragraph->length < kShortestParagraph || paragraph->length > kLongestParagraph) return;
  LearnSilently(b, reading.FactText.substr(paragraph->start, paragraph->length));
}

}  // namespace

TextView ReadingAnnouncement(std::size_t length) {
  if (length < kShortestMentioned) return {};
  if (length < kShortestLong) return kReadingShortAnnouncement;
  return kReadingLongAnnouncement;
}

Text ReadingCaption(TextView fileName, long long progress) {
  return U"Reading:- '" + Text(fileName) + U"', " + IntText(progress) + U"% has been read so far..";
}

std::optional<Paragraph> FindParagraph(TextView text, long long position) {
  const auto length = static_cast<long long>(text.size());
  long long at = position < 0 ? 0 : position;
  // Line breaks, and anything else below a space, come before a paragraph.
  for (;;) {
    if (at >= length) return std::nullopt;
    ++at;
    if (text[static_cast<std::size_t>(at - 1)] >= U' ') break;
  }
  Paragraph paragraph;
  paragraph.start = static_cast<std::size_t>(at - 1);
  const std::size_t end = ParagraphEnd(text, paragraph.start);
  if (end == TextView::npos) {
    std::size_t last = text.size();
    while (last > paragraph.start && text[last - 1] < U' ') --last;
    paragraph.length = last - paragraph.start;
  } else {
    paragraph.length = end - paragraph.start;
    if (text[end - 1] == U'\r') --paragraph.length;
  }
  // Just after the paragraph's last character, inside the line break that
  // ends it, so the next search starts there; never past the end, which a
  // last paragraph without a blank line after it would reach.
  const auto next = static_cast<long long>(paragraph.start + paragraph.length) + 2;
  paragraph.nextPosition = next < length ? next : length;
  return paragraph;
}

bool StartReading(SharedState& shared, TextView path) {
  std::optional<Text> text = ReadFactFile(shared, path);
  if (!text) return false;
  ReadingState& reading = shared.reading;
  // A file chosen while another is read puts the caption back first; the
  // new file may be one that is never read, and would leave it showing.
  if (reading.ReadingNow) PauseReading(shared);
  reading.FactText = std::move(*text);
  reading.FactFileName = FileNameOf(path);
  reading.FactFilePath = Text(path);
  reading.ReadingPosition = 0;
  reading.ReadingAllowed = true;
  const TextView announcement = ReadingAnnouncement(reading.FactText.size());
  if (!announcement.empty()) shared.bus.PostBotMessage(announcement);
  return true;
}

void CheckForFacts(SmartArse& b) {
  ReadingState& reading = b.shared.reading;
  if (reading.FactText.empty()) return;
  if (!reading.ReadingAllowed) {
    if (reading.ReadingNow) {
      PauseReading(b.shared);
      return;
    }
    reading.FactText.clear();
    reading.ReadingPosition = 0;
    return;
  }
  if (!ReadOnThisTick(b)) {
    PauseReading(b.shared);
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
