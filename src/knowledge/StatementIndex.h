// Where the backward walk over the memory finds each statement, and which
// statements hold each word, kept in step with the memory as it grows so
// that a search need not walk or read the whole memory again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerelda {

class MemoryStore;

class StatementIndex {
 public:
  // Sixteen bytes: a large memory has a hundred thousand of them and more.
  struct Entry {
    std::uint32_t start;        // 1-based; where the walk leaves the cursor
    std::uint32_t scoredStart;  // 1-based start of the part that is scored
    std::uint32_t scoredLength;
    // Of the statement as stored; no statement comes near a gigabyte.
    std::uint32_t length : 30;
    // A stored variable or question, or the file's marker.
    std::uint32_t skip : 1;
    // Letters lie between the statement before and this one, outside both.
    std::uint32_t lettersBefore : 1;
  };
  static_assert(sizeof(Entry) == 16);
  // The statements (as numbers into Entries()) that hold a word.
  using Postings = std::vector<std::uint32_t>;

  // Brings the index up to date with the memory.
  void CatchUp(const MemoryStore& memory);
  // The statements in memory order, oldest first; the walk takes them from
  // the back.
  const std::vector<Entry>& Entries() const { return entries_; }
  // Where the cursor stands once the walk has taken every statement.
  long long EndCursor() const { return endCursor_; }
  // True when every letter of the memory lies in one of the statements.
  bool CoversAllLetters() const { return lettersOutside_ == 0; }

  // A word is a run of letters a-z (in lower case) with no letter before
  // or after it, in the statement or in its scored part. Null when no
  // statement holds the word.
  const Postings* StatementsWith(std::string_view word) const;
  // Calls `visit(word, postings)` for every word that begins with `prefix`.
  template <typename Visit>
  void ForEachWordStartingWith(std::string_view prefix, Visit&& visit) const {
    SortNewWords();
    for (auto at = FirstWordFrom(prefix); at != sorted_.end() && Word(*at).starts_with(prefix); ++at) {
      visit(Word(*at), postings_[*at]);
    }
  }

 private:
  void Rebuild(const MemoryStore& memory);
  void Add(const MemoryStore& memory, const Entry& entry);
  // Notes the letters before the entry and lists it under its words.
  void IndexEntry(const MemoryStore& memory, std::uint32_t number);
  void RemoveLast(const MemoryStore& memory);
  void AddWord(std::string_view word, std::uint32_t entry);
  // The word's id, given it a new one when the index lacks it.
  std::uint32_t IdOf(std::string_view word);
  std::string_view Word(std::uint32_t id) const {
    return std::string_view(letters_).substr(wordStarts_[id], wordStarts_[id + 1] - wordStarts_[id]);
  }
  // The word's id, or -1 when it is not there; `slot` is where it is or
  // would go.
  std::int64_t FindWord(std::string_view word, std::size_t& slot) const;
  void GrowWordSlots();
  void NoteTail(const MemoryStore& memory);
  void SortNewWords() const;
  std::vector<std::uint32_t>::const_iterator FirstWordFrom(std::string_view prefix) const;

  std::vector<Entry> entries_;
  long long endCursor_ = 0;
  std::size_t indexedLength_ = 0;
  std::uint64_t indexedGeneration_ = 0;
  bool built_ = false;
  // Entries with lettersBefore, plus one when letters follow the last.
  std::size_t lettersOutside_ = 0;
  bool lettersAfter_ = false;

  // The words, each once, in the order first met: their letters one after
  // another, where each starts, and a table of ids by hash.
  std::string letters_;
  std::vector<std::uint32_t> wordStarts_ = {0};
  std::vector<std::uint32_t> wordSlots_;
  std::vector<Postings> postings_;
  // Word ids in the order of their words; the newest words wait at the end
  // until a prefix is looked up.
  mutable std::vector<std::uint32_t> sorted_;
  mutable std::size_t sortedCount_ = 0;
};

}  // namespace zerelda
