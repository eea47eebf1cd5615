// The memory file Memory.dat and the two fact files of the run.
#pragma once

#include "core/Ports.h"
#include "knowledge/Memory.h"
#include "text/Text.h"

namespace zerelda {

enum class LoadResult { Loaded, Missing, WrongFormat };

inline constexpr const char* kMemoryFileName = "Memory.dat";
inline constexpr const char* kMemoryBackupName = "Memory.bak";

// Reads the memory file, or a file of its kind under another name.
LoadResult LoadMemory(FileStore& files, MemoryStore& memory, const char* name = kMemoryFileName);
// The text of an error box for a failed load.
Text LoadFailureText(LoadResult result, TextView folder);
// The memory file's bytes: the statements, then the two sections, scrambled.
std::string MemoryFileBytes(const MemoryStore& memory);
// The same bytes a piece at a time, for FileStore::ReplaceInPieces; the
// memory stays as it is until the last piece.
FileStore::Pieces MemoryFilePieces(const MemoryStore& memory);
// Shows "There was a problem trying to save my memory!" when it fails.
bool WriteMemoryFile(FileStore& files, MessageBoxes* boxes, const MemoryStore& memory);
void SaveFactFiles(FileStore& files, const MemoryStore& memory);
// How much of the run's two fact texts the files hold already, when they
// are written more than once in a run (the desktop session saves first).
struct FactsWritten {
  std::size_t general = 0;
  std::size_t personal = 0;
};
// Appends what the files do not hold yet.
void SaveFactFiles(FileStore& files, const MemoryStore& memory, FactsWritten& written);

// The statement that a hand-made file's marker leaves in the memory: the
// file's, not something learned, so it is never said.
bool IsFileMarker(TextView statement);

// The file's reversible character substitution.
Text Scramble(TextView text);
Text Unscramble(TextView text);
// Loading's own steps, open for tests.
Text SplitOffSection(PackedText& memory, TextView header);
Text SplitOffSection(Text& memory, TextView header);
void TidyMemoryText(PackedText& memory);
void TidyMemoryText(Text& memory);

}  // namespace zerelda
