/*
 * Runs one character's requests (show, hide, play, speak, move) one at a time from a queue, and
 * keeps what she looks like at each moment. Time passes only through Advance, which loops:
 * StartWaiting moves the front request into current_, StepLength finds how long until the nearest
 * timed event, Elapse moves every clock on by that much, and Happen acts on whatever is now due.
 * Those events are an animation frame ending, the speech reaching its end or its balloon hold, a
 * walk arriving, or the idle timer running out. current_, track_, walk_, the two elapsed counters
 * and visible_ are shared by all these steps. Picture, Balloon, Left and Top only read that state,
 * and NextChange tells a window timer when to redraw.
 */
#include "character/CharacterActor.h"

#include <algorithm>
#include <cmath>

namespace zerelda {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

}  // namespace

// idle_ stays null when the package sets no idle interval, and a null idle_ keeps IdleTimerRuns
// false for good.
CharacterActor::CharacterActor(const CharacterPackage& package, ActorHooks hooks, ActorTiming timing)
    : package_(package),
      hooks_(std::move(hooks)),
      timing_(timing),
      rest_(package.Find(kRestAnimation)),
      idle_(package.idleInterval > 0 ? package.Find(kIdleAnimation) : nullptr) {
  // RevealedCharacters divides by msPerCharacter, so it is kept at 1 or more. A moveStep of 0
  // would make NextChange report 0 for the whole of a walk. A negative hold would end the balloon
  // before the words are out.
  timing_.msPerCharacter = std::max(1, timing_.msPerCharacter);
  timing_.balloonHold = std::max(0, timing_.balloonHold);
  timing_.moveStep = std::max(1, timing_.moveStep);
}

bool CharacterActor::Show() { return Enqueue({Kind::Show}); }
bool CharacterActor::Hide() { return Enqueue({Kind::Hide}); }

// Only the lookup can fail, since Enqueue always returns true.
bool CharacterActor::Play(std::string_view animation) {
  const Animation* found = package_.Find(animation);
  if (!found) return false;
  return Enqueue({Kind::Play, found});
}

bool CharacterActor::Speak(TextView text) { return Enqueue({Kind::Speak, nullptr, Text(text)}); }

// A speed of 0 or less is not refused here; StartMove turns it into a jump straight to the target.
bool CharacterActor::MoveTo(int left, int top, int speed) {
  return Enqueue({Kind::Move, nullptr, {}, left, top, speed});
}

bool CharacterActor::Enqueue(Request request) {
  queue_.push_back(std::move(request));
  return true;
}

// The voice is told to stop only for a speech that had words, because an empty speech never called
// the speak hook. Her position stays wherever Elapse last put her along a walk that is cut short.
void CharacterActor::Stop() {
  queue_.clear();
  if (current_ && current_->kind == Kind::Speak && !current_->text.empty() && hooks_.silence) hooks_.silence();
  // A hide that is cut short still hides her: the request ends, its effect stays.
  if (current_ && current_->kind == Kind::Hide) visible_ = false;
  current_.reset();
  track_.reset();
  idleElapsed_ = 0;
}

// Each step goes only as far as the next event. For example, with a frame holding 100 ms and then
// one of 80 ms, Advance(250) elapses 100, 80 and then the last 70. A step of -1 means nothing is
// timed, and the rest of ms is dropped. StartWaiting at the top of the loop lets the next request
// begin at the same instant as the last one ended.
void CharacterActor::Advance(int ms) {
  for (;;) {
    StartWaiting();
    const int step = StepLength();
    if (step < 0) return;
    if (step > ms) {
      Elapse(ms);
      return;
    }
    Elapse(step);
    ms -= step;
    Happen();
  }
}

// This is a loop because Start can finish a request at once: a show while visible, an empty
// speech, or a move of under half a pixel. Several requests can then pass in one call.
void CharacterActor::StartWaiting() {
  while (!current_ && !queue_.empty()) {
    track_.reset();  // the idle animation gives way at once
    Request next = std::move(queue_.front());
    queue_.pop_front();
    Start(std::move(next));
  }
}

void CharacterActor::Start(Request request) {
  idleElapsed_ = 0;
  current_ = std::move(request);
  Request& now = *current_;
  switch (now.kind) {
    case Kind::Show:
      Tell("Show");
      // Setting visible_ before the show animation keeps her seen while it plays.
      if (visible_) return Finish();
      visible_ = true;
      if (const Animation* show = package_.Find(kShowAnimation)) return PlayTrack(show, false);
      return Finish();
    case Kind::Hide:
      Tell("Hide");
      if (!visible_) return Finish();
      // With a hide animation she stays visible until it ends, and Happen clears visible_ then.
      // Without one she goes at once.
      if (const Animation* hide = package_.Find(kHideAnimation)) return PlayTrack(hide, false);
      visible_ = false;
      return Finish();
    case Kind::Play:
      Tell("Play " + now.animation->name);
      // What she plays is seen, as what she says is: a greeting asked for
      // before she shows herself is not played to nobody.
      visible_ = true;
      return PlayTrack(now.animation, false);
    case Kind::Speak:
      Tell("Speak " + ToUtf8(now.text));
      visible_ = true;
      if (now.text.empty()) return Finish();
      speakElapsed_ = 0;
      // The mouth animation cycles until Happen stops it at the end of the talk. Without it the
      // speech runs on speakElapsed_ alone.
      if (const Animation* mouth = package_.Find(kSpeakAnimation)) PlayTrack(mouth, true);
      if (hooks_.speak) hooks_.speak(now.text);
      return;
    case Kind::Move:
      Tell("MoveTo " + std::to_string(now.x) + " " + std::to_string(now.y) + " " + std::to_string(now.speed));
      return StartMove();
  }
}

// The duration comes from distance over speed. For example, going from (0,0) to (300,400) is 500
// px; at speed 2 and 100 px/s per unit that is 0.2 px/ms, so 2500 ms. It is at least 1 because
// Elapse divides by it.
void CharacterActor::StartMove() {
  const Request& move = *current_;
  const double dx = move.x - x_;
  const double dy = move.y - y_;
  const double distance = std::hypot(dx, dy);
  const double pixelsPerMs = move.speed * timing_.pixelsPerSecondPerSpeed / 1000;
  if (move.speed <= 0 || pixelsPerMs <= 0 || distance < 0.5) {
    x_ = move.x;
    y_ = move.y;
    return Finish();
  }
  walk_ = Walk{x_, y_, std::max(1, static_cast<int>(std::lround(distance / pixelsPerMs))), 0};
  if (const Animation* steps = WalkAnimation(dx < 0)) PlayTrack(steps, true);
}

// This falls back to the other direction's walk. It is null when there is neither, and then she
// glides with her rest picture.
const Animation* CharacterActor::WalkAnimation(bool leftward) const {
  const Animation* first = package_.Find(leftward ? kWalkLeftAnimation : kWalkRightAnimation);
  return first ? first : package_.Find(leftward ? kWalkRightAnimation : kWalkLeftAnimation);
}

// The track is dropped with the request, so a cycling mouth or walk animation does not outlive it.
void CharacterActor::Finish() {
  current_.reset();
  track_.reset();
  idleElapsed_ = 0;
}

void CharacterActor::PlayTrack(const Animation* animation, bool cycle) {
  track_ = Track{animation, 0, 0, animation->frames.front().duration, cycle, false};
}

// This is the smallest non-negative wait, or -1. For a 10-character speech at 60 ms a character,
// talk is 600: at 200 ms elapsed the wait is 400, and at 600 it is 600+1000-600 = 1000 until the
// hold ends.
int CharacterActor::StepLength() const {
  int step = -1;
  const auto consider = [&step](int ms) {
    if (ms >= 0 && (step < 0 || ms < step)) step = ms;
  };
  if (track_) consider(track_->remaining);
  if (current_ && current_->kind == Kind::Speak) {
    const int talk = timing_.msPerCharacter * static_cast<int>(current_->text.size());
    consider(speakElapsed_ < talk ? talk - speakElapsed_ : talk + timing_.balloonHold - speakElapsed_);
  }
  if (current_ && current_->kind == Kind::Move) consider(walk_.duration - walk_.elapsed);
  if (IdleTimerRuns()) consider(package_.idleInterval - idleElapsed_);
  return step;
}

// The idle clock counts only when she is visible, nothing is running or queued, and no animation,
// the idle one included, is playing.
bool CharacterActor::IdleTimerRuns() const { return idle_ && visible_ && Idle() && !track_; }

void CharacterActor::Elapse(int ms) {
  if (ms <= 0) return;
  if (IdleTimerRuns()) idleElapsed_ += ms;
  if (track_) track_->remaining -= ms;
  if (!current_) return;
  if (current_->kind == Kind::Speak) speakElapsed_ += ms;
  if (current_->kind != Kind::Move) return;
  // Clamping elapsed keeps done at 1 or less. Halfway through a 2500 ms walk, done is 0.5 and she
  // is at the midpoint.
  walk_.elapsed = std::min(walk_.duration, walk_.elapsed + ms);
  const double done = static_cast<double>(walk_.elapsed) / walk_.duration;
  x_ = walk_.fromX + (current_->x - walk_.fromX) * done;
  y_ = walk_.fromY + (current_->y - walk_.fromY) * done;
}

// The order matters. A track that ends finishes Play, Show and Hide, but the tracks of Speak and
// Move cycle and never end here, so those requests finish on their own timers below.
void CharacterActor::Happen() {
  if (track_ && track_->remaining <= 0) {
    StepTrack();
    if (!track_ && current_) {
      if (current_->kind == Kind::Hide) visible_ = false;
      const bool ends = current_->kind == Kind::Play || current_->kind == Kind::Show || current_->kind == Kind::Hide;
      if (ends) Finish();
    }
  }
  if (current_ && current_->kind == Kind::Speak) {
    const int talk = timing_.msPerCharacter * static_cast<int>(current_->text.size());
    if (speakElapsed_ >= talk + timing_.balloonHold) {
      Finish();
    } else if (speakElapsed_ >= talk) {
      track_.reset();  // the mouth rests while the balloon stays up
    }
  }
  if (current_ && current_->kind == Kind::Move && walk_.elapsed >= walk_.duration) {
    // Snapping to the exact target removes any drift from the interpolation.
    x_ = current_->x;
    y_ = current_->y;
    Finish();
  }
  if (IdleTimerRuns() && idleElapsed_ >= package_.idleInterval) {
    // While the idle animation plays, track_ is set, so the idle timer stops until it ends.
    PlayTrack(idle_, false);
    idleElapsed_ = 0;
  }
}

void CharacterActor::StepTrack() {
  Track& track = *track_;
  if (track.returning) {
    track_.reset();
    return;
  }
  const Animation& animation = *track.animation;
  // A looping animation holds the stage only while nobody else is waiting.
  const bool giveWay = animation.loop && !track.cycle && !queue_.empty();
  if (!giveWay) {
    if (++track.frame < animation.frames.size()) {
      track.remaining = animation.frames[track.frame].duration;
      return;
    }
    track.frame = 0;
    ++track.pass;
    // Once a non-looping animation has finished its last frame, repeat counts whole passes. With
    // repeat 2 the frames run twice before the return frame or the end.
    if (track.cycle || animation.loop || track.pass < animation.repeat) {
      track.remaining = animation.frames.front().duration;
      return;
    }
  }
  if (animation.returnFrame && !track.cycle) {
    track.returning = true;
    track.remaining = animation.returnFrame->duration;
    return;
  }
  track_.reset();
}

// This returns 0 when a request is waiting to start. Beyond StepLength it adds the next word of
// the balloon and, during a walk, a redraw every moveStep.
int CharacterActor::NextChange() const {
  if (!current_ && !queue_.empty()) return 0;
  int step = StepLength();
  const auto consider = [&step](int ms) {
    if (ms >= 0 && (step < 0 || ms < step)) step = ms;
  };
  if (current_ && current_->kind == Kind::Speak) consider(NextReveal());
  if (current_ && current_->kind == Kind::Move) consider(timing_.moveStep);
  return step;
}

int CharacterActor::Picture() const {
  if (!track_) return rest_->frames.front().picture;
  if (track_->returning) return track_->animation->returnFrame->picture;
  return track_->animation->frames[track_->frame].picture;
}

int CharacterActor::Left() const { return static_cast<int>(std::lround(x_)); }
int CharacterActor::Top() const { return static_cast<int>(std::lround(y_)); }

void CharacterActor::SetPosition(int left, int top) {
  x_ = left;
  y_ = top;
  if (current_ && current_->kind == Kind::Move) Finish();
}

const Text& CharacterActor::SpeechText() const {
  static const Text kNone;
  if (!current_ || current_->kind != Kind::Speak) return kNone;
  return current_->text;
}

// The count of spoken characters is widened to the end of its word, so the balloon grows a whole
// word at a time. In "hello world" at 60 ms a character, 130 ms gives 2 characters, which widens
// to "hello".
std::size_t CharacterActor::RevealedCharacters() const {
  const Text& text = SpeechText();
  const std::size_t spoken = static_cast<std::size_t>(speakElapsed_ / timing_.msPerCharacter);
  if (spoken >= text.size()) return text.size();
  std::size_t end = spoken;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return end;
}

Text CharacterActor::Balloon() const { return SpeechText().substr(0, RevealedCharacters()); }

// Blanks after the revealed part are skipped, and the wait runs to the first character of the next
// word. With "hello" shown at 130 ms, "world" starts at index 6, so 360-130 = 230 ms.
int CharacterActor::NextReveal() const {
  const Text& text = SpeechText();
  std::size_t next = RevealedCharacters();
  while (next < text.size() && IsBlank(text[next])) ++next;
  if (next >= text.size()) return -1;
  return static_cast<int>(next) * timing_.msPerCharacter - speakElapsed_;
}

// The started hook receives the names Start builds, such as "Play Wave" or "MoveTo 10 20 1".
void CharacterActor::Tell(std::string_view what) const {
  if (hooks_.started) hooks_.started(what);
}

}  // namespace zerelda
