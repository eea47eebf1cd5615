/*
 * Keeps the bot's memory text and its related words with counters that show when either has
 * changed. Replacing the memory renews its generation, while appending only lengthens it.
 * Statements() builds its index on first use and brings it up to date with the text on every call.
 */
#include "knowledge/Memory.h"

#include <atomic>

#include "knowledge/StatementIndex.h"

namespace zerelda {

namespace {

std::uint64_t NextVersion() {
  // One counter for all texts, so two texts never share a version; 0 is never handed out, so only
  // untouched texts have it.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

VersionedText::VersionedText(VersionedText&& other) noexcept
    : text_(std::move(other.text_)), version_(other.version_) {
  other.text_.clear();
  // The emptied source takes a new version, so whatever was read under its old version counts as
  // stale.
  other.version_ = NextVersion();
}

VersionedText& VersionedText::operator=(VersionedText&& other) noexcept {
  if (this == &other) return *this;
  text_ = std::move(other.text_);
  version_ = other.version_;
  other.text_.clear();
  other.version_ = NextVersion();
  return *this;
}

void VersionedText::Set(Text text) {
  text_ = std::move(text);
  version_ = NextVersion();
}

Text& VersionedText::Edit() {
  version_ = NextVersion();
  return text_;
}

MemoryStore::MemoryStore() = default;
MemoryStore::~MemoryStore() = default;
MemoryStore::MemoryStore(MemoryStore&&) noexcept = default;
MemoryStore& MemoryStore::operator=(MemoryStore&&) noexcept = default;

void MemoryStore::AddToMemory(TextView statement) {
  text_.Append(statement);
  text_.Append(kSeparator);
}

void MemoryStore::SetMemoryText(TextView text) { SetMemoryText(PackedText(text)); }

void MemoryStore::SetMemoryText(PackedText text) {
  text_ = std::move(text);
  // Appending leaves the generation alone because the index can extend over new text; a replaced
  // text has to be indexed from the start.
  ++generation_;
}

const StatementIndex& MemoryStore::Statements() const {
  // Built lazily through the mutable member, so a const store can still give its index.
  if (!index_) index_ = std::make_unique<StatementIndex>();
  index_->CatchUp(*this);
  return *index_;
}

}  // namespace zerelda
