// The say-rules that users teach ("If someone says X then say Y").
#pragma once

#include "text/Text.h"

namespace zerelda {

struct SayRuleTable {};

}  // namespace zerelda
