// libFuzzer entry for the readers of the program folder's files: whatever
// the bytes of a memory file, an options file, a settings file or a fact
// file, reading them must end, quickly, without touching memory it does not
// own; a memory that was read must save to a file that reads back and saves
// the same again, and a fact text must be read to its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/OptionsFile.h"
#include "core/Settings.h"
#include "fake/FakePorts.h"
#include "knowledge/FactReading.h"
#include "knowledge/MemoryFile.h"

namespace {

using namespace zerelda;

// Whatever a memory file held, what the program saves reads back. Loading
// tidies (the last statement gains its full stop only at the next load), so
// from the second save on, a save writes the same file again.
void ReadMemory(const std::string& bytes) {
  MemoryFiles files;
  files.files[kMemoryFileName] = bytes;
  std::string saves[3];
  for (std::string& saved : saves) {
    MemoryStore memory;
    if (LoadMemory(files, memory) != LoadResult::Loaded) {
      if (&saved == &saves[0]) return;
      __builtin_trap();
    }
    saved = MemoryFileBytes(memory);
    files.files[kMemoryFileName] = saved;
  }
  if (saves[2] != saves[1]) __builtin_trap();
}

void ReadOptionsAndSettings(const std::string& bytes) {
  const OptionsValues options = ParseOptions(DecodeFileText(bytes));
  ParseOptions(OptionsFileText(options));
  MemoryFiles files;
  files.files[kSettingsFileName] = bytes;
  SettingValue(files, "LocalDiallingCode");
  SettingValue(files, "shortcut.calc");
}

void ReadFacts(const std::string& bytes) {
  const Text text = DecodeFileText(bytes);
  long long position = 0;
  while (const auto paragraph = FindParagraph(text, position)) {
    if (paragraph->start + paragraph->length > text.size()) __builtin_trap();
    // Every paragraph moves the reading on.
    if (paragraph->nextPosition <= position) __builtin_trap();
    position = paragraph->nextPosition;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadMemory(bytes);
  ReadOptionsAndSettings(bytes);
  ReadFacts(bytes);
  return 0;
}
