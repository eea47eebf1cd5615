// The brain's own small steps: bans, the test command, saving the memory,
// shutting down, permission to swear and the plain acknowledgement.
#include "brain/steps/BrainSteps.h"

#include "brain/SmartArse.h"
#include "core/Random.h"
#include "core/Shortcuts.h"
#include "knowledge/MemoryFile.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// DontSayThat picks from these thirteen replies by AcknowledgeCount - 1; the first twelve bans use
// the first twelve entries in order.
constexpr TextView kBanAcknowledgements[13] = {
    U"I will not say that.", U"I wont say that.", U"Ok, no problem.", U"I wont.", U"Right.",
    U"Okay.", U"Forgotten already!.", U"Is there anything I can say?.", U"Would I ever?.",
    U"As if!.", U"Promise.", U"Okay.", U"Right."};

constexpr TextView kAcknowledgements[6] = {U"I see.", U"Right..", U"Okay..", U"Fine..", U"Great.",
                                           U"Thanks for the info."};

constexpr TextView kShutdownOpeners[] = {U"Shutdown[!a-z]*", U"Shut down[!a-z]*", U"Quit[!a-z]*",
                                         U"Exit[!a-z]*", U"Close[!a-z]*"};
constexpr TextView kShutdownCommands[] = {U"Quit[!a-z]", U"Shutdown[!a-z]", U"Shut down[!a-z]", U"Exit[!a-z]",
                                          U"Close[!a-z]"};

constexpr TextView kSwearPermissions[] = {U"*feel free to swear*", U"*It is ok to swear*", U"*you can swear*",
                                          U"*you are allowed to swear*", U"*you are ok to swear*"};

// The leading space lets "Do not say that" at the very start supply the non-letter that must come
// before "do not".
bool IsBanRequest(TextView message) {
  return MatchesPattern(Text(U" ") + Text(message), U"*[!a-z]do not*[!a-z]say that*") ||
         MatchesPattern(message, U"*Stop saying that*");
}

}  // namespace

void DontSayThat(SmartArse& b) {
  // A message that is not a ban goes to the shortcut commands here, so they run at DontSayThat's
  // place in the chain.
  if (!IsBanRequest(b.InMessage)) {
    ShortcutCommands(b);
    return;
  }
  SharedState& shared = b.shared;
  // A last bot message of "." adds nothing to WontSayText. Either way OutMessage becomes ".",
  // which claims the message.
  if (shared.bus.BotMessage() != U".") {
    // Each banned reply is appended to WontSayText with no separator between entries.
    shared.memory.WontSayText += shared.bus.BotMessage();
    // The count rises from 1 to 12 over the first twelve bans. After that it is reset to 12 plus
    // RandomIndex(..., 2), so later bans choose among the final entries instead of running past
    // the array.
    if (b.AcknowledgeCount < 12) {
      ++b.AcknowledgeCount;
    } else {
      b.AcknowledgeCount = 12 + RandomIndex(b.shared.Random(), 2);
    }
    const Text answer(kBanAcknowledgements[b.AcknowledgeCount - 1]);
    if (shared.ports.observer) shared.ports.observer->Why(b.InMessage, U"DontSayThat", std::nullopt, std::nullopt);
    // The acknowledgement is posted through the bus at once; OutMessage only carries the "."
    // marker.
    shared.bus.PostBotMessage(answer);
  }
  b.OutMessage = U".";
}

void SpeakYourMindHandler(SmartArse& b) {
  const bool asked = MatchesPattern(b.InMessage, U"*speak your mind*") ||
                     MatchesPattern(U" " + b.InMessage, U"*[!a-z]say what* you *");
  // Any "not" cancels the step, so "do not speak your mind" leaves the bans in place. Otherwise
  // clearing WontSayText lifts every ban at once.
  if (!asked || MatchesPattern(b.InMessage, U"* not *")) return;
  b.OutMessage = U"Thanks.";
  b.shared.memory.WontSayText.clear();
}

void Test(SmartArse& b) {
  // The appended space lets a bare "Test search" supply the non-letter that must follow "search".
  if (MatchesPattern(b.InMessage + U" ", U"Test search[!a-z]*")) b.OutMessage = U"Ok.";
}

void SaveMemory(SmartArse& b) {
  // The whole message must be "Save memory."; the reply reports whether WriteMemoryFile succeeded.
  if (!MatchesPattern(b.InMessage, U"Save memory.")) return;
  const bool saved = WriteMemoryFile(*b.shared.ports.files, b.shared.ports.boxes, b.shared.memory);
  b.OutMessage = saved ? U"My memory has been saved.." : U"My memory has not been saved..";
}

void Shutdown(SmartArse& b) {
  if (!MatchesAny(b.InMessage, kShutdownOpeners)) return;
  // The openers only screen the message. After "Zerelda" and "Now" are removed, the rest must be a
  // bare command followed by one non-letter, so "Quit talking" is turned away.
  Text command = b.InMessage;
  ReplaceWord(U"Zerelda", U"", command);
  ReplaceWord(U"Now", U"", command);
  if (!MatchesAny(command, kShutdownCommands)) return;
  // The shutdown is requested seven Timer() units ahead of now.
  b.shared.bus.RequestShutdown(b.shared.Timer() + 7);
  b.OutMessage = U"Preparing to shutdown...";
}

void SwearPermissionHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*swear*") && !MatchesPattern(b.InMessage, U"*curse*")) return;
  Text message = b.InMessage;
  // Turning "curse" into "swear" lets one pattern list serve both words; permission is tested
  // before prohibition.
  ReplaceWord(U"curse", U"swear", message);
  if (MatchesAny(message, kSwearPermissions)) {
    b.shared.SwearingAllowed = true;
    b.OutMessage = U"Fine.";
  } else if (MatchesPattern(message, U"*not[!a-z]* swear*") || MatchesPattern(message, U"*not swear*")) {
    // The first pattern needs a word between "not" and "swear"; the plain
    // 'Please do not swear.' must forbid it too.
    b.shared.SwearingAllowed = false;
    b.OutMessage = U"Ok, I'll try not to.";
  }
}

void AcknowledgeStatement(SmartArse& b) {
  if (Contains(b.InMessage, U"?")) return;
  // The user called "QW" gets no acknowledgements.
  if (b.shared.conversation.UserName == U"QW") return;
  b.OutMessage = Text(PickOne(b.shared.Random(), kAcknowledgements));
}

void ShortcutCommands(SmartArse& b) {
  const auto command = FindShortcutCommand(*b.shared.ports.files, b.InMessage);
  if (!command) return;
  // The confirmation is given even when no launcher is attached and nothing is launched.
  if (b.shared.ports.launcher) Launch(*b.shared.ports.launcher, command->target);
  b.OutMessage = Text(command->confirmation);
}

}  // namespace zerelda
