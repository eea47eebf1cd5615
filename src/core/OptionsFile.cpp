/*
 * Parses the options text into OptionsValues and turns OptionsValues back into text. Parsing
 * searches the whole text for each key rather than going line by line, so a key counts wherever it
 * stands. Writing emits only the values that are set, each as a key=value line ending in CR LF,
 * then one blank line.
 */
#include "core/OptionsFile.h"

#include "text/Numbers.h"

namespace zerelda {

namespace {

// Leading digits only; none gives 0.
long long LeadingDigits(TextView text) {
  long long value = 0;
  for (char32_t c : text) {
    if (!IsDigit(c)) break;
    // No more digits are added once the value passes fourteen nines, which keeps it inside a long
    // long.
    if (value > 99999999999999LL) break;
    value = value * 10 + (c - U'0');
  }
  return value;
}

std::optional<ReadingPlace> ReadingPlaceIn(const Text& options) {
  constexpr TextView kPositionKey = U"ReadingPosition=";
  constexpr TextView kPathKey = U"FactFilePath=";
  const std::size_t positionAt = InStrExact(options, U"ReadingPosition");
  // Both ReadingPosition and FactFilePath must be present, or there is no reading place at all.
  if (positionAt == 0) return std::nullopt;
  const long long position = LeadingDigits(Mid(options, positionAt + kPositionKey.size(), 15));
  const std::size_t pathAt = InStrExact(options, U"FactFilePath");
  if (pathAt == 0) return std::nullopt;
  const std::size_t pathStart = pathAt + kPathKey.size();
  std::size_t pathEnd = pathStart;
  while (pathEnd <= options.size() && options[pathEnd - 1] != U'\r' && options[pathEnd - 1] != U'\n') ++pathEnd;
  return ReadingPlace{Mid(options, pathStart, pathEnd - pathStart), position};
}

}  // namespace

OptionsValues ParseOptions(TextView text) {
  const Text options(text);
  OptionsValues values;
  values.agent = InStrExact(options, U"MSAgent=On") != 0;
  values.speechRecognition = InStrExact(options, U"SpeechRecognition=On") != 0;
  const std::size_t autoReturnAt = InStrExact(options, U"AutoReturnTime");
  // The value starts 15 characters after the key, just past "AutoReturnTime=", and at most 5
  // digits are read, so "AutoReturnTime=30" gives 30.
  if (autoReturnAt != 0) values.autoReturnTime = static_cast<int>(LeadingDigits(Mid(options, autoReturnAt + 15, 5)));
  values.reading = ReadingPlaceIn(options);
  return values;
}

Text OptionsFileText(const OptionsValues& values) {
  Text text;
  const auto line = [&](TextView content) { text += Text(content) + Text(kCrLf); };
  if (values.agent) line(U"MSAgent=On");
  if (values.speechRecognition) line(U"SpeechRecognition=On");
  // An unset time writes no line, so a parsed file without the key is written back without it too.
  if (values.autoReturnTime) line(U"AutoReturnTime=" + IntText(*values.autoReturnTime));
  if (values.reading) {
    line(U"FactFilePath=" + values.reading->path);
    line(U"ReadingPosition=" + IntText(values.reading->position));
  }
  // The extra CR LF ends the file with a blank line.
  return text + Text(kCrLf);
}

}  // namespace zerelda
