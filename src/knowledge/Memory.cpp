#include "knowledge/Memory.h"

#include "knowledge/StatementIndex.h"

namespace zerelda {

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
  ++generation_;
}

const StatementIndex& MemoryStore::Statements() const {
  if (!index_) index_ = std::make_unique<StatementIndex>();
  index_->CatchUp(*this);
  return *index_;
}

}  // namespace zerelda
