/*
 * Splits a reply into pieces: NextReplyPiece takes characters from `consumed` onward until
 * EndsPieceAfter finds that the one just taken closes a piece.
 */
#include "modules/window/ReplyPieces.h"

namespace zerelda {

namespace {

bool EndsPieceAfter(TextView reply, std::size_t index) {
  const char32_t c = reply[index];
  if (index + 1 >= reply.size()) return false;
  const char32_t next = reply[index + 1];
  if (c == U'.') {
    // In "3.5" the stop is a decimal point, so the piece goes on.
    if (index > 0 && IsDigit(reply[index - 1]) && IsDigit(next)) return false;
    return next != U'.' && next != U'\'' && next != U'"';
  }
  return c == U':' && (next == U'\r' || next == U' ');
}

}  // namespace

Text NextReplyPiece(TextView reply, std::size_t& consumed) {
  Text piece;
  while (consumed < reply.size()) {
    const std::size_t index = consumed++;
    if (reply[index] >= 32) piece.push_back(reply[index]);
    if (EndsPieceAfter(reply, index)) break;
  }
  return piece;
}

}  // namespace zerelda
