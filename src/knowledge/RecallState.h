// The brain's own state for learning and recall: the relevance search's
// results and what the recall steps remember between messages.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct RecallState {};

}  // namespace zerelda
