/*
 * Says whether a run that did not stop cleanly left a recovery file, and has RecoveryKeeper keep
 * that file current. The keeper compares a signature of the memory against the one last written.
 * Keep limits writes to the interval, Write forces one, and Discard removes the file.
 */
#include "knowledge/MemoryRecovery.h"

#include "knowledge/MemoryFile.h"

namespace zerelda {

bool RecoveryWaiting(FileStore& files) {
  const auto recovery = files.ModifiedAt(kRecoveryFileName);
  if (!recovery) return false;
  const auto memory = files.ModifiedAt(kMemoryFileName);
  // With no memory file, any recovery file counts as waiting; equal times do not.
  return !memory || *recovery > *memory;
}

RecoveryKeeper::Signature RecoveryKeeper::Of(const MemoryStore& memory) {
  return {memory.Generation(), memory.Length(), memory.MatchWordsVersion(), memory.WontSayText};
}

void RecoveryKeeper::Baseline(const MemoryStore& memory) { kept_ = Of(memory); }

void RecoveryKeeper::Keep(FileStore& files, const MemoryStore& memory, double now) {
  if (lastAttempt_ && now - *lastAttempt_ < kRecoveryInterval) return;
  // An unchanged signature costs no attempt, so the interval starts from the last real write.
  if (Of(memory) == kept_) return;
  // A disk that refuses is tried again only after the interval.
  lastAttempt_ = now;
  Write(files, memory);
}

void RecoveryKeeper::Write(FileStore& files, const MemoryStore& memory) {
  // kept_ moves only when the write succeeds, so after a refused write Keep tries again.
  if (files.ReplaceInPieces(kRecoveryFileName, MemoryFilePieces(memory), "")) kept_ = Of(memory);
}

void RecoveryKeeper::Discard(FileStore& files) { files.Remove(kRecoveryFileName); }

}  // namespace zerelda
