// The recovery file: while the program runs, what she learned since the
// memory file was last written is kept beside it, so that a crash loses at
// most half a minute. A clean stop removes it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Ports.h"
#include "knowledge/Memory.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr const char* kRecoveryFileName = "Memory.recovery";
inline constexpr TextView kRecoveryTitle = U"Restore memory..";
inline constexpr TextView kRecoveryQuestion =
    U"Zerelda did not shut down properly last time. Restore what she learned since her memory was last saved?";
// The recovery file is written at most this often.
inline constexpr double kRecoveryInterval = 30;

// A recovery file newer than the memory file, left by a run that did not
// stop cleanly.
bool RecoveryWaiting(FileStore& files);

class RecoveryKeeper {
 public:
  // What is on disk already (the memory just loaded): nothing is kept
  // until the memory differs from it.
  void Baseline(const MemoryStore& memory);
  // Writes the recovery file when the memory changed since the last write
  // and the last attempt is long enough ago.
  void Keep(FileStore& files, const MemoryStore& memory, double now);
  // Writes it now, whatever the time (a save at the stop failed).
  void Write(FileStore& files, const MemoryStore& memory);
  // A clean stop.
  void Discard(FileStore& files);

 private:
  // The memory only ever grows, or is replaced by a load; the related words
  // say when they change, and the ban list changes in place.
  struct Signature {
    std::uint64_t generation = 0;
    std::size_t length = 0;
    std::uint64_t matchWordsVersion = 0;
    Text wontSay;
    friend bool operator==(const Signature&, const Signature&) = default;
  };
  static Signature Of(const MemoryStore& memory);

  Signature kept_;
  std::optional<double> lastAttempt_;
};

}  // namespace zerelda
