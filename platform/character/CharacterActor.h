// One character's queue of requests and what she shows at each moment,
// apart from any window: time passes only through Advance, so the queue
// runs the same on a real clock and in a test.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "character/CharacterPackage.h"
#include "text/Text.h"

namespace zerelda {

struct ActorTiming {
  // The balloon reveals the words at this pace while the voice speaks...
  int msPerCharacter = 60;
  // ...and then stays up this long with the whole text.
  int balloonHold = 1000;
  // Walking speed for each unit of the speed a move asks for.
  double pixelsPerSecondPerSpeed = 100;
  // How often a walk redraws the window while she moves.
  int moveStep = 25;
};

struct ActorHooks {
  std::function<void(TextView)> speak;  // the voice starts saying this
  std::function<void()> silence;  // a speech was cut short
  std::function<void(std::string_view)> started;  // a request begins: "Play Wave", "Speak", "MoveTo 10 20"...
};

class CharacterActor {
 public:
  CharacterActor(const CharacterPackage& package, ActorHooks hooks, ActorTiming timing = {});

  bool Show();
  bool Hide();
  // False, queueing nothing, when the package has no such animation. A
  // hidden character shows herself as it begins, without her Show animation.
  bool Play(std::string_view animation);
  bool Speak(TextView text);
  bool MoveTo(int left, int top, int speed);
  void Stop();

  void Advance(int ms);
  // Milliseconds until she looks different without a new request; -1 when
  // she will not.
  int NextChange() const;
  // Nothing under way and nothing waiting.
  bool Idle() const { return !current_ && queue_.empty(); }

  int Picture() const;
  bool Visible() const { return visible_; }
  int Left() const;
  int Top() const;
  // Moves her at once; a walk under way ends there, as when she is picked
  // up and put down with the mouse.
  void SetPosition(int left, int top);
  // The whole text of the speech under way, and the words of it shown so
  // far; both empty when there is no balloon.
  const Text& SpeechText() const;
  Text Balloon() const;

 private:
  enum class Kind { Show, Hide, Play, Speak, Move };
  struct Request {
    Kind kind = Kind::Play;
    const Animation* animation = nullptr;
    Text text;
    int x = 0;
    int y = 0;
    int speed = 0;
  };
  struct Track {
    const Animation* animation = nullptr;
    std::size_t frame = 0;
    int pass = 0;
    int remaining = 0;
    bool cycle = false;  // round and round until the request ends
    bool returning = false;
  };
  struct Walk {
    double fromX = 0;
    double fromY = 0;
    int duration = 0;
    int elapsed = 0;
  };

  bool Enqueue(Request request);
  void StartWaiting();
  void Start(Request request);
  void StartMove();
  void Finish();
  int StepLength() const;
  void Elapse(int ms);
  void Happen();
  void StepTrack();
  void PlayTrack(const Animation* animation, bool cycle);
  const Animation* WalkAnimation(bool leftward) const;
  bool IdleTimerRuns() const;
  std::size_t RevealedCharacters() const;
  int NextReveal() const;
  void Tell(std::string_view what) const;

  const CharacterPackage& package_;
  ActorHooks hooks_;
  ActorTiming timing_;
  const Animation* rest_;
  const Animation* idle_;
  std::deque<Request> queue_;
  std::optional<Request> current_;
  std::optional<Track> track_;
  Walk walk_;
  int speakElapsed_ = 0;
  int idleElapsed_ = 0;
  bool visible_ = false;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace zerelda
