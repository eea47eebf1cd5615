// What the subject finder said of statements the search has scored, their
// subject and subject word, kept until a noun they hold is added: the same
// statements come up again line after line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "text/Text.h"

namespace zerelda {

class NounList;

// One block of text holds every statement kept, each followed by its
// subject and its subject word, and a table of hashes finds them: a look-up
// reads a slot of the table and the statement's own few cache lines, and
// forgetting reads the block from end to end.
class StatementSubjects {
 public:
  static constexpr std::size_t kMostKept = 8192;
  // Characters of the block at most, statements, subjects and words
  // together (16 MB): a memory of long statements keeps fewer.
  static constexpr std::size_t kMostCharacters = std::size_t{1} << 22;

  struct Subject {
    TextView subject;
    TextView word;
  };

  explicit StatementSubjects(std::size_t mostKept = kMostKept, std::size_t mostCharacters = kMostCharacters);

  // What was kept of the statement. The views last until the next Keep,
  // Forget or Clear.
  std::optional<Subject> Find(TextView statement) const;
  // Keeps what was found of the statement, not kept yet; once the cache is
  // full, it forgets everything first. Gives back the kept copies.
  Subject Keep(TextView statement, TextView subject, TextView word);
  // Forgets every statement that holds one of `pieces`, none of them empty.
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
    std::uint32_t statementLength;
    std::uint32_t subjectLength;
    std::uint32_t wordLength;
  };
  // A slot of the table: the hash's high half, and the entry's index plus 1
  // (0 for a free slot).
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t entry = 0;
  };

  static std::uint64_t HashOf(TextView statement);
  TextView StatementOf(const Entry& entry) const { return TextView(block_).substr(entry.at, entry.statementLength); }
  Subject SubjectOf(const Entry& entry) const;
  void Place(std::uint32_t index);

  std::size_t mostKept_;
  std::size_t mostCharacters_;
  Text block_;
  Text tooLong_;  // the subject and word of a statement too long to keep
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two, at least twice as many as the most kept
};

}  // namespace zerelda
