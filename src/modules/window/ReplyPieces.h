// Splitting a reply into the pieces that the reply area types out and the
// voice speaks one after another: sentences, more or less.
#pragma once

#include <cstddef>

#include "text/Text.h"

namespace zerelda {

// Takes the next piece of `reply` after the first `consumed` characters and
// moves `consumed` past it. Characters below code 32 are dropped from the
// piece. A piece ends after a full stop that is followed by anything but
// another full stop or a quote, unless the stop stands between two digits;
// after a colon that is followed by a carriage return or a space; or at the
// end of the reply. The piece is returned as taken, untrimmed.
Text NextReplyPiece(TextView reply, std::size_t& consumed);

}  // namespace zerelda
