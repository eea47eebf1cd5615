// What the character does with a reply: the gesture its wording (or the
// user's message) calls for, and the requests that act a gesture out.
#pragma once

#include <optional>
#include <vector>

#include "text/Text.h"

namespace zerelda {

// The gesture for the reply `messageToSay` to the user's `inMessage` (empty
// when the user said nothing new): "Greet.", "Look pleased."... or empty
// when neither calls for one.
Text ChooseAction(TextView messageToSay, TextView inMessage);

// One request of an act-out. Speak is the waiting reply, in the balloon and
// aloud; PlayAndSpeak plays the animation, speaks, then plays "Blink".
enum class ActOp { Play, Speak, PlayAndSpeak };

struct ActStep {
  ActOp op = ActOp::Play;
  Text animation;
  friend bool operator==(const ActStep&, const ActStep&) = default;
};

// The requests of the first act-out row whose pattern `action` matches;
// none when no row does.
std::optional<std::vector<ActStep>> ActOutSequence(TextView action);

}  // namespace zerelda
