/*
 * Does the alarm clock's once-a-second work. ClockTick skips repeated ticks within one second and
 * formats the time as the clock text. It then compares that text with the alarm box, with each
 * schedule entry and with the half-hour marks. A schedule entry is a time line followed by a
 * command line; a due command is split into words and started through the launcher, and each
 * failure goes to the error sink. A sound or report is dropped when its port is null.
 */
#include "modules/alarm/AlarmClock.h"

#include "brain/SharedState.h"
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
  // Both sides are written in the clock pattern before they are compared, so an alarm text of
  // "06:00:00 AM" still meets the clock text "6:00:00 AM".
  return EqualNoCase(FormatDate(*value, kClockPattern), clockText);
}

std::vector<Text> ScheduleLines(std::string_view bytes) {
  const Text text = DecodeFileText(bytes);
  std::vector<Text> lines;
  std::size_t start = 0;
  // Reading stops after 72 lines, so anything past the last entry is never split.
  while (start < text.size() && lines.size() < kScheduleLines) {
    const std::size_t end = text.find_first_of(U"\r\n", start);
    if (end == Text::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one ending, and a bare CR or LF as one each. For example, "a\r\n\r\nb" gives
    // "a", "", "b": the empty line is kept, so entry pairs stay aligned.
    const bool crLf = text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

AlarmClock::AlarmClock(SharedState& shared, AlarmBox* box, SoundPlayer* sounds, AlarmErrorSink errors)
    : shared_(shared), box_(box), sounds_(sounds), errors_(std::move(errors)) {}

void AlarmClock::ClockTick() {
  const DateTime now = shared_.Now();
  // The same serial as the last tick that ran means this second was already handled, so nothing
  // sounds or starts twice.
  if (lastSecond_ == now.Serial()) return;
  lastSecond_ = now.Serial();
  const Text clockText = ClockText(now);
  // Read afresh every second, so an edit takes effect at the next one.
  const std::optional<std::string> schedule = shared_.ports.files->Read(kScheduleFile);
  if (box_ && IsDue(box_->AlarmText(), clockText, now)) Play(kSirenSound);
  // A missing or short schedule only loses the entries it lacks.
  if (schedule) LaunchDue(ScheduleLines(*schedule), clockText, now);
  Chime(now);
}

void AlarmClock::LaunchDue(const std::vector<Text>& lines, TextView clockText, DateTime now) {
  for (int entry = 1; entry <= kScheduleEntries; ++entry) {
    const std::size_t timeLine = 2 * (entry - 1);
    // Later entries lie further down, so once a time line is missing none of the rest exist.
    if (timeLine >= lines.size()) return;
    if (!IsDue(lines[timeLine], clockText, now)) continue;
    // A due time on the file's last line gets an empty command, which splits into no words and
    // starts nothing.
    Launch(entry, timeLine + 1 < lines.size() ? TextView(lines[timeLine + 1]) : TextView());
  }
}

void AlarmClock::Launch(int entry, TextView commandLine) {
  const std::optional<std::vector<Text>> words = SplitCommandLine(commandLine);
  if (!words) return Report(entry, commandLine, "a quote is not closed");
  // A blank command line starts nothing and is not reported.
  if (words->empty()) return;
  std::vector<std::string> args;
  args.reserve(words->size());
  for (const Text& word : *words) args.push_back(ToUtf8(word));
  Launcher* launcher = shared_.ports.launcher;
  if (!launcher) return;
  if (!launcher->Start(args)) Report(entry, commandLine, "no such program, or it cannot be run");
}

void AlarmClock::Chime(DateTime now) {
  // Only second 0 chimes: at 7:30:00 the bell plays once, and at 8:00:00 the full-hour sound
  // plays.
  if (now.Second() != 0) return;
  if (now.Minute() == 0) Play(kFullHourSound);
  if (now.Minute() == 30) Play(kHalfHourSound);
}

void AlarmClock::Play(const char* fileName) {
  if (sounds_) sounds_->Play(fileName);
}

void AlarmClock::Report(int entry, TextView commandLine, const char* why) {
  if (!errors_) return;
  // The line reads, for example, Timer.txt, entry 3: cannot start "foo": no such program, or it
  // cannot be run.
  errors_(std::string(kScheduleFile) + ", entry " + std::to_string(entry) + ": cannot start \"" +
          ToUtf8(commandLine) + "\": " + why);
}

}  // namespace zerelda
