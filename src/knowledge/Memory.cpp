#include "knowledge/Memory.h"

namespace zerelda {

void MemoryStore::AddToMemory(TextView statement) {
  text_.append(statement);
  text_.append(kSeparator);
  lower_.append(Lower(statement));
  lower_.append(kSeparator);
}

void MemoryStore::SetMemoryText(Text text) {
  text_ = std::move(text);
  lower_ = Lower(text_);
  ++generation_;
}

}  // namespace zerelda
