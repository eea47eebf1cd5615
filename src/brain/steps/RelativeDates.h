// Statements about relative times ("in two weeks", "3 days ago"), given the
// date they come to.
#pragma once

#include <array>

#include "text/Text.h"

namespace zerelda {

// The units a relative time is counted in; the empty entry ends the list.
inline constexpr std::array<TextView, 8> kDateNames = {U"year", U"month",  U"week",   U"day",
                                                       U"hour", U"minute", U"second", U""};

}  // namespace zerelda
