// The user's variables: 50 named slots filled by "name = value" statements.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct VariableStore {};

}  // namespace zerelda
