#include "modules/alarm/AlarmClock.h"

#include "modules/alarm/CommandSplit.h"
#include "text/DateFormat.h"
#include "text/DateReader.h"

namespace zerelda {

namespace {

constexpr TextView kClockPattern = U"h:mm:ss AMPM";

}  // namespace

Text ClockText(DateTime now) { return FormatDate(now, kClockPattern); }

bool IsDue(TextView time, TextView clockText, DateTime today) {
  // A text that does not read as a time would be written unchanged, and no
  // such text ever equals a clock text.
  const std::optional<DateTime> value = ReadDate(time, today);
  if (!value) return false;
  return EqualNoCase(FormatDate(*value, kClockPattern), clockText);
}

std::vector<Text> ScheduleLines(std::string_view bytes) {
  const Text text = DecodeFileText(bytes);
  std::vector<Text> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < kScheduleLines) {
    const std::size_t end = text.find_first_of(U"\r\n", start);
    if (end == Text::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    const bool crLf = text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

void AlarmClock::Tick() {
  const DateTime now = clock_.Now();
  if (lastSecond_ == now.Serial()) return;
  lastSecond_ = now.Serial();
  const Text clockText = ClockText(now);
  // Read afresh every second, so an edit takes effect at the next one.
  const std::optional<std::string> schedule = files_.Read(kScheduleFile);
  if (IsDue(box_.Text(), clockText, now)) player_.Play(kSirenSound);
  // A missing or short schedule only loses the entries it lacks.
  if (schedule) LaunchDue(ScheduleLines(*schedule), clockText, now);
  Chime(now);
}

void AlarmClock::LaunchDue(const std::vector<Text>& lines, TextView clockText, DateTime now) {
  for (int entry = 1; entry <= kScheduleEntries; ++entry) {
    const std::size_t timeLine = 2 * (entry - 1);
    if (timeLine >= lines.size()) return;
    if (!IsDue(lines[timeLine], clockText, now)) continue;
    Launch(entry, timeLine + 1 < lines.size() ? TextView(lines[timeLine + 1]) : TextView());
  }
}

void AlarmClock::Launch(int entry, TextView commandLine) {
  const std::optional<std::vector<Text>> words = SplitCommandLine(commandLine);
  if (!words) return Report(entry, commandLine, "a quote is not closed");
  if (words->empty()) return;
  std::vector<std::string> args;
  args.reserve(words->size());
  for (const Text& word : *words) args.push_back(ToUtf8(word));
  if (!launcher_.Start(args)) Report(entry, commandLine, "no such program, or it cannot be run");
}

void AlarmClock::Chime(DateTime now) {
  if (now.Second() != 0) return;
  if (now.Minute() == 0) player_.Play(kFullHourSound);
  if (now.Minute() == 30) player_.Play(kHalfHourSound);
}

void AlarmClock::Report(int entry, TextView commandLine, const char* why) {
  if (!errors_) return;
  errors_(std::string(kScheduleFile) + ", entry " + std::to_string(entry) + ": cannot start \"" +
          ToUtf8(commandLine) + "\": " + why);
}

}  // namespace zerelda
