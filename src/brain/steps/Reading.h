// Reading a fact file into memory, one paragraph per brain tick, while the
// user is quiet.
#pragma once

namespace zerelda {

class SmartArse;

// The fact reader's turn on the brain tick, before the chain.
void CheckForFacts(SmartArse& b);
void AbortReadingHandler(SmartArse& b);

}  // namespace zerelda
