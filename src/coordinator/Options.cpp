/*
 * Reads the options file through the file port into OptionsValues, then applies them: the agent or
 * a prepared voice, speech input, the auto-return time and a resumed fact-file reading. Writing
 * goes the other way: the desktop flags and the reading place are gathered into OptionsValues,
 * turned into text and replace the whole file. Reading should come at start-up and writing at the
 * stop, each called once by the coordinator.
 */
#include "coordinator/Options.h"

#include <new>

#include "knowledge/FactReading.h"
#include "modules/window/Interface.h"

namespace zerelda {

namespace {

// A file that cannot be read whole counts as empty.
OptionsValues OptionsOnDisk(FileStore& files) {
  // An allocation failure while reading or parsing is reported as an unreadable file, and the
  // defaults are used, so a file too large to hold in memory cannot stop start-up.
  try {
    const auto bytes = files.Read(kOptionsFileName);
    return ParseOptions(bytes ? DecodeFileText(*bytes) : Text());
  } catch (const std::bad_alloc&) {
    files.ReportUnreadable(kOptionsFileName);
    return {};
  }
}

}  // namespace

void ReadOptions(SharedState& shared, const OptionsActions& actions) {
  const OptionsValues options = OptionsOnDisk(*shared.ports.files);
  if (options.agent) {
    if (actions.enableAgent) actions.enableAgent();
  } else {
    // Without the agent, the " " bot post comes before prepareVoice runs.
    shared.bus.PostBotMessage(U" ");
    if (actions.prepareVoice) actions.prepareVoice();
  }
  if (options.speechRecognition && actions.enableSpeechInput) actions.enableSpeechInput();
  // Set only when the file had an AutoReturnTime key; otherwise the desktop keeps the value it
  // already has.
  if (options.autoReturnTime) shared.desktop.AutoReturnTime = AutoReturnPause(*options.autoReturnTime);
  if (options.reading) {
    ResumeReading(shared.reading, *shared.ports.files, options.reading->path, options.reading->position);
  }
}

Text OptionsText(const SharedState& shared) {
  OptionsValues options;
  options.agent = shared.desktop.AgentActive;
  options.speechRecognition = shared.desktop.UseSpeechRecognition;
  options.autoReturnTime = shared.desktop.AutoReturnTime;
  const ReadingState& reading = shared.reading;
  // A reading place is saved only with a nonzero position and a known path, so a reading that has
  // not started writes no FactFilePath or ReadingPosition lines.
  if (reading.ReadingPosition != 0 && !reading.FactFilePath.empty()) {
    options.reading = ReadingPlace{reading.FactFilePath, reading.ReadingPosition};
  }
  return OptionsFileText(options);
}

void WriteOptions(SharedState& shared) { shared.ports.files->Replace(kOptionsFileName, ToUtf8(OptionsText(shared))); }

}  // namespace zerelda
