// The agent module: the animated character as the bot's face and voice. It
// switches her on and off, acts out every reply with a gesture chosen from
// its wording, obeys the commands to walk and to play an animation, and
// shows her reading while a fact file is read.
#pragma once

#include "core/Bus.h"
#include "core/Module.h"
#include "modules/agent/CharacterPort.h"
#include "text/Text.h"

namespace zerelda {

struct SharedState;

// The character is always loaded under this identifier.
inline constexpr TextView kCharacterId = U"Body";
// The speed of every walk.
inline constexpr int kWalkSpeed = 5;

// The nearest whole pixel, halves to the even one.
int NearestPixel(double x);

class MSAgent : public Module {
 public:
  // Without a platform (the terminal) switching on fails, and the module
  // says so.
  MSAgent(SharedState& shared, CharacterPlatform* platform);
  void Update() override;

  // Every caller passes the empty name: the user's default character.
  void EnableMSAgent(TextView name);
  void DisableAgent();
  void ShowAgentOptions();
  void ShowAvailableAgents();

  // Written into the shared state, where the pump and the menu read it.
  bool AgentActive() const;

  Text AgentName;
  // The reply waiting to be acted out; cleared only once it was spoken.
  Text MessageToSay;
  Text Action;
  Text Animation;
  bool ReadingPose = false;

  const Text& InMessage() const { return mailbox_.InMessage; }
  const Text& OutMessage() const { return mailbox_.OutMessage; }

 private:
  // The routines of one tick, in the order they are tried, up to the first
  // that answers.
  void RunRoutines();
  void SelectAgentCommand();
  void EnableAgentCommand();
  void ActOut();
  void AgentOptionsCommand();
  void Msg_PlayAnimation();
  void MoveCommand();
  void DisableAgentCommand();

  void ChooseAction();
  void UpdateReadingPose();
  // False when the platform failed.
  bool SpeakReply();
  bool PlayAndSpeak(TextView animation);
  bool Play(TextView animation);
  void SetActive(bool active);
  bool Out() const;

  SharedState& shared_;
  CharacterPlatform* platform_;
  Character* body_ = nullptr;
  Mailbox mailbox_;
};

}  // namespace zerelda
