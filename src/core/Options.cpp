/*
 * Reads Options.Cfg by searching its whole text for each key, then applies what it finds to the
 * desktop modules and the shared state. A saved reading place also loads the fact file's text so
 * that the reading can resume. Writing builds the file from the desktop flags and the reading
 * state, one key=value line per setting.
 */
#include "core/Options.h"

#include "brain/SharedState.h"
#include "text/Numbers.h"

namespace zerelda {

namespace {

// Leading digits only; none gives 0.
long long LeadingDigits(TextView text) {
  long long value = 0;
  for (char32_t c : text) {
    if (!IsDigit(c)) break;
    // Stops once the value passes fourteen nines, so at most fifteen digits add up and the value
    // stays far inside a long long; "42abc" gives 42.
    if (value > 99999999999999LL) break;
    value = value * 10 + (c - U'0');
  }
  return value;
}

void RestoreReadingPosition(SharedState& shared, const Text& options) {
  constexpr TextView kPositionKey = U"ReadingPosition=";
  constexpr TextView kPathKey = U"FactFilePath=";
  const std::size_t positionAt = InStrExact(options, U"ReadingPosition");
  // A result of 0 means the key is absent, so no reading place is restored.
  if (positionAt == 0) return;
  const long long position = LeadingDigits(Mid(options, positionAt + kPositionKey.size(), 15));
  const std::size_t pathAt = InStrExact(options, U"FactFilePath");
  if (pathAt == 0) return;
  const std::size_t pathStart = pathAt + kPathKey.size();
  std::size_t pathEnd = pathStart;
  while (pathEnd <= options.size() && options[pathEnd - 1] != U'\r' && options[pathEnd - 1] != U'\n') ++pathEnd;
  const Text path = Mid(options, pathStart, pathEnd - pathStart);
  ReadingState& reading = shared.reading;
  const auto bytes = shared.ports.files->Read(ToUtf8(path));
  // A missing fact file leaves the text empty, but the path, name and position are still restored.
  reading.FactText = bytes ? DecodeFileText(*bytes) : Text();
  reading.FactFileName = FileNameOf(path);
  reading.FactFilePath = path;
  reading.ReadingPosition = position;
}

}  // namespace

Text FileNameOf(TextView path) {
  const std::size_t slash = path.find_last_of(U"/\\");
  return Text(slash == TextView::npos ? path : path.substr(slash + 1));
}

void ReadOptions(SharedState& shared, const OptionsActions& actions) {
  const auto bytes = shared.ports.files->Read(kOptionsFileName);
  const Text options = bytes ? DecodeFileText(*bytes) : Text();
  // The key counts anywhere in the text, whatever line it is on.
  if (InStrExact(options, U"MSAgent=On") != 0) {
    if (actions.enableAgent) actions.enableAgent();
  } else {
    shared.bus.PostBotMessage(U" ");
    if (actions.prepareVoice) actions.prepareVoice();
  }
  if (InStrExact(options, U"SpeechRecognition=On") != 0 && actions.enableSpeechInput) actions.enableSpeechInput();
  const std::size_t autoReturnAt = InStrExact(options, U"AutoReturnTime");
  if (autoReturnAt != 0) {
    // Skipping 15 characters passes over "AutoReturnTime=", and at most 5 digits after it are
    // read.
    shared.desktop.AutoReturnTime = static_cast<int>(LeadingDigits(Mid(options, autoReturnAt + 15, 5)));
  }
  RestoreReadingPosition(shared, options);
}

Text OptionsText(const SharedState& shared) {
  Text text;
  const auto line = [&](TextView content) { text += Text(content) + Text(kCrLf); };
  if (shared.desktop.AgentActive) line(U"MSAgent=On");
  if (shared.desktop.UseSpeechRecognition) line(U"SpeechRecognition=On");
  // The auto-return line is always written, even when its value is 0.
  line(U"AutoReturnTime=" + IntText(shared.desktop.AutoReturnTime));
  const ReadingState& reading = shared.reading;
  if (reading.ReadingPosition != 0 && !reading.FactFilePath.empty()) {
    line(U"FactFilePath=" + reading.FactFilePath);
    line(U"ReadingPosition=" + IntText(reading.ReadingPosition));
  }
  // The extra CR LF ends the file with a blank line.
  return text + Text(kCrLf);
}

void WriteOptions(SharedState& shared) { shared.ports.files->Replace(kOptionsFileName, ToUtf8(OptionsText(shared))); }

}  // namespace zerelda
