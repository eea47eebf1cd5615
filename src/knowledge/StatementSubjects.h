// What the subject finder said of statements the search has scored, their
// subject and subject word, kept until a noun they hold is added: the same
// statements come up again line after line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Text.h"

namespace zerelda {

class NounList;

// One block of bytes holds every statement kept, each followed by its
// subject and its subject word, and a table of hashes finds them: a look-up
// reads a slot of the table and the statement's own cache line or two, and
// forgetting reads the block from end to end. The block holds a character
// in a byte where it can, so that it stays small beside the memory the
// search reads.
class StatementSubjects {
 public:
  static constexpr std::size_t kMostKept = 8192;
  // Bytes of the block at most, statements, subjects and words together
  // (16 MB): a memory of long statements keeps fewer.
  static constexpr std::size_t kMostBytes = std::size_t{1} << 24;

  struct Subject {
    TextView subject;
    TextView word;
  };

  explicit StatementSubjects(std::size_t mostKept = kMostKept, std::size_t mostBytes = kMostBytes);

  // What was kept of the statement. The views last until the next Find,
  // Keep, ForgetHolding or Clear.
  std::optional<Subject> Find(TextView statement);
  // Keeps what was found of the statement, not kept yet; once the cache is
  // full, it forgets everything first. Gives back copies, which last as
  // Find's do.
  Subject Keep(TextView statement, TextView subject, TextView word);
  // Forgets every statement that holds one of `pieces`, none of them
  // empty. It may forget a few more, which only costs finding them again.
  void ForgetHolding(std::span<const TextView> pieces);
  void Clear();
  std::size_t Size() const { return entries_.size(); }

  // The noun list the subjects were found with, and how much of it then
  // stood: the subject finder's answers hold for it alone.
  const NounList* nouns = nullptr;
  std::size_t nounsSize = 0;

 private:
  struct Entry {
    std::uint64_t hash;
    std::uint32_t at;  // in block_: the statement, then the subject, then the word
    std::uint32_t statementSize;
    std::uint32_t subjectSize;
    std::uint32_t wordSize;
  };
  // A slot of the table: the hash's high half, and the entry's index plus 1
  // (0 for a free slot).
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t entry = 0;
  };

  std::string_view StatementOf(const Entry& entry) const {
    return std::string_view(block_).substr(entry.at, entry.statementSize);
  }
  // The entry's subject and word, unpacked into given_.
  Subject Give(const Entry& entry);
  Subject Give(TextView subject, TextView word);
  void Place(std::uint32_t index);

  std::size_t mostKept_;
  std::size_t mostBytes_;
  std::string block_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two, at least twice as many as the most kept
  std::string key_;          // the statement looked for, packed
  Text given_;               // the subject and word given back
};

}  // namespace zerelda
