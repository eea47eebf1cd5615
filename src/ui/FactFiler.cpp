/*
 * Each update notes the user name; only a user message that was taken is then collected and
 * answered.
 */
#include "ui/FactFiler.h"

#include "core/SharedState.h"

namespace zerelda {

void FactFiler::Update() {
  collector_.NoteUserName(shared_);
  if (!mailbox_.TakeUserMessage(shared_)) return;
  collector_.Collect(shared_, mailbox_.InMessage);
  mailbox_.PostAnswer(shared_);
}

}  // namespace zerelda
