// Who the bot is talking to and what about.
#pragma once

#include "knowledge/NounList.h"
#include "text/Text.h"

namespace zerelda {

struct ConversationState {
  Text UserName = U"Unknown";
  Text CurrentSubject;
  Text SubjectWord;
  NounList Nouns;
};

}  // namespace zerelda
