/*
 * Drives CharacterActor through a small made-up package and checks, step by step, what she shows.
 * TestPackage gives each animation its own picture numbers. Film advances the actor in 10 ms steps
 * and writes a line only when the picture, visibility, place or balloon changes. Recorded collects
 * what the hooks report as said, silenced and started. The tests compare these films with expected
 * timelines to check queue order, show and hide, stops, repeats and loops, walking speed and
 * idling.
 */
#include "character/CharacterActor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zerelda {
namespace {

// Every animation shows pictures of its own numbers, so that a film of the
// pictures tells which request ran when.
CharacterPackage TestPackage(int idleInterval = 0) {
  // Twenty pictures cover the numbers 0 to 15 used below. Only their indices matter to the actor.
  CharacterPackage package;
  package.name = "Test";
  package.width = 10;
  package.height = 20;
  package.idleInterval = idleInterval;
  package.pictures.resize(20);
  // By default an animation plays once, does not loop and has no return frame.
  const auto add = [&](std::string name, std::vector<Frame> frames, int repeat = 1, bool loop = false,
                       std::optional<Frame> last = std::nullopt) {
    package.animations.push_back(Animation{std::move(name), std::move(frames), repeat, loop, last});
  };
  add("Rest", {{0, 100}});
  add("Show", {{1, 100}});
  add("Hide", {{2, 100}});
  // Speak alternates pictures 3 and 4 every 50 ms and loops while words remain to be said.
  add("Speak", {{3, 50}, {4, 50}}, 1, true);
  add("WalkRight", {{5, 100}}, 1, true);
  add("WalkLeft", {{6, 100}}, 1, true);
  add("Idle", {{7, 100}});
  add("Wave", {{10, 100}, {11, 100}});
  add("Blink", {{12, 100}});
  // Twice plays picture 13 twice, then shows return frame 14 for 50 ms: p13 at 0, p14 at 200, rest
  // at 250.
  add("Twice", {{13, 100}}, 2, false, Frame{14, 50});
  add("Reading", {{15, 100}}, 1, true);
  return package;
}

ActorTiming FastTiming() {
  ActorTiming timing;
  // At 20 ms a character, "Hi yo" takes 100 ms. The balloon then stays up 100 ms more.
  timing.msPerCharacter = 20;
  timing.balloonHold = 100;
  return timing;
}

// What she shows, as "time picture", with "hidden", the place and the balloon
// when they matter, one line each time it changes.
struct Film {
  std::vector<std::string> frames;
  int time = 0;

  void Shoot(const CharacterActor& actor, bool withPlace) {
    std::string frame = "p" + std::to_string(actor.Picture());
    if (!actor.Visible()) frame += " hidden";
    if (withPlace) frame += " @" + std::to_string(actor.Left()) + "," + std::to_string(actor.Top());
    if (const Text balloon = actor.Balloon(); !balloon.empty()) frame += " [" + ToUtf8(balloon) + "]";
    // last_ persists across runs, so a run that starts on the same frame the previous one ended on
    // adds no line.
    if (last_ != frame) frames.push_back(std::to_string(time) + " " + frame);
    last_ = frame;
  }

  void Run(CharacterActor& actor, int ms, bool withPlace = false) {
    // Requests issued since the last run start now, not a step later.
    actor.Advance(0);
    Shoot(actor, withPlace);
    // time keeps counting across runs, so one film can span several runs with requests issued
    // between them.
    for (int end = time + ms; time < end;) {
      time += 10;
      actor.Advance(10);
      Shoot(actor, withPlace);
    }
  }

 private:
  std::string last_;
};

struct Recorded {
  std::vector<std::string> said;
  std::vector<std::string> started;
  int silenced = 0;

  ActorHooks Hooks() {
    // The three hooks are, in order: the text spoken, a silencing, and the name of each request as
    // it starts.
    return {[this](TextView text) { said.push_back(ToUtf8(text)); }, [this] { ++silenced; },
            [this](std::string_view what) { started.emplace_back(what); }};
  }
};

using Lines = std::vector<std::string>;

TEST(CharacterActor, CarriesOutRequestsOneAfterAnotherInOrder) {
  const CharacterPackage package = TestPackage();
  Recorded recorded;
  CharacterActor actor(package, recorded.Hooks(), FastTiming());
  EXPECT_TRUE(actor.Show());
  EXPECT_TRUE(actor.Play("Wave"));
  EXPECT_TRUE(actor.Speak(U"Hi yo"));
  EXPECT_TRUE(actor.Play("Blink"));
  EXPECT_FALSE(actor.Visible()) << "nothing happens before time passes";
  Film film;
  // Timeline: Show fills 0 to 100, Wave's two frames 100 to 300, the 100 ms speech 300 to 400 and
  // its hold 400 to 500, then Blink 500 to 600, and she rests from 600.
  film.Run(actor, 800);
  // The balloon shows a word as its first letter is spoken, the mouth moves
  // while the words are said (5 letters at 20 ms), and the balloon stays up
  // for the hold before the next request starts.
  EXPECT_EQ(film.frames, (Lines{"0 p1", "100 p10", "200 p11", "300 p3 [Hi]", "350 p4 [Hi]", "360 p4 [Hi yo]",
                                "400 p0 [Hi yo]", "500 p12", "600 p0"}));
  EXPECT_EQ(recorded.started, (Lines{"Show", "Play Wave", "Speak Hi yo", "Play Blink"}));
  EXPECT_EQ(recorded.said, Lines{"Hi yo"});
  EXPECT_EQ(recorded.silenced, 0);
  EXPECT_TRUE(actor.Idle());
  EXPECT_EQ(actor.NextChange(), -1) << "at rest with no idle animation nothing needs a timer";
}

TEST(CharacterActor, WhatSheDoesWhileHiddenBringsHerOut) {
  const CharacterPackage package = TestPackage();
  Recorded recorded;
  CharacterActor actor(package, recorded.Hooks(), FastTiming());
  // Waving, she is out already, so the Show after it has nothing to do.
  actor.Play("Wave");
  actor.Show();
  actor.Hide();
  Film film;
  // Hide starts right after Wave, at 200, and she is hidden by 300. Blink, issued while she is
  // hidden, starts at 350 and shows her again.
  film.Run(actor, 350);
  actor.Play("Blink");
  film.Run(actor, 200);
  EXPECT_EQ(film.frames, (Lines{"0 p10", "100 p11", "200 p2", "300 p0 hidden", "350 p12", "450 p0"}));
}

TEST(CharacterActor, StopDropsTheQueueAndEndsTheCurrentRequest) {
  struct Case {
    const char* what;
    int stopAt;  // ms after Show, Wave, "Hello there", Blink, Hide were issued
    bool visible;
    int silenced;
    Lines said;
  };
  // With Show 0–100, Wave 100–300, the 11-letter speech 300–520, its hold to 620, Blink 620–720
  // and Hide from 720: 150 falls in Wave, 330 in the speech, 560 in the hold and 770 in Hide. So a
  // stop during the hold still silences her.
  const Case cases[] = {
      {"in the middle of an animation", 150, true, 0, {}},
      {"in the middle of a speech", 330, true, 1, {"Hello there"}},
      {"during the hold after the speech", 560, true, 1, {"Hello there"}},
      {"while she hides", 770, false, 0, {"Hello there"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CharacterPackage package = TestPackage();
    Recorded recorded;
    CharacterActor actor(package, recorded.Hooks(), FastTiming());
    actor.Show();
    actor.Play("Wave");
    actor.Speak(U"Hello there");
    actor.Play("Blink");
    actor.Hide();
    Film film;
    film.Run(actor, c.stopAt);
    actor.Stop();
    EXPECT_EQ(actor.Picture(), 0);
    EXPECT_TRUE(actor.Balloon().empty());
    EXPECT_EQ(actor.Visible(), c.visible);
    EXPECT_TRUE(actor.Idle());
    const std::size_t before = film.frames.size();
    film.Run(actor, 2000);
    // The one allowed line is the stopped state itself, recorded by the first shot of the run.
    EXPECT_LE(film.frames.size(), before + 1) << "nothing that was queued plays after the stop";
    EXPECT_EQ(recorded.said, c.said);
    EXPECT_EQ(recorded.silenced, c.silenced);
    // The queue works again after a stop.
    actor.Play("Blink");
    film.Run(actor, 10);
    EXPECT_EQ(actor.Picture(), 12);
  }
}

TEST(CharacterActor, AnUnknownAnimationIsRefusedAndNamesIgnoreCase) {
  const CharacterPackage package = TestPackage();
  Recorded recorded;
  CharacterActor actor(package, recorded.Hooks(), FastTiming());
  EXPECT_FALSE(actor.Play("Dance"));
  EXPECT_FALSE(actor.Play(""));
  EXPECT_TRUE(actor.Idle()) << "a refused request queues nothing";
  // Names match ignoring case, but the started hook reports the package's own spelling, Wave.
  EXPECT_TRUE(actor.Play("wAVE"));
  Film film;
  film.Run(actor, 300);
  EXPECT_EQ(recorded.started, Lines{"Play Wave"});
}

TEST(CharacterActor, RepeatsLoopsAndReturnFrames) {
  const CharacterPackage package = TestPackage();
  Recorded recorded;
  {
    CharacterActor actor(package, recorded.Hooks(), FastTiming());
    actor.Play("Twice");
    Film film;
    film.Run(actor, 400);
    EXPECT_EQ(film.frames, (Lines{"0 p13", "200 p14", "250 p0"}));
  }
  {
    // A looping animation holds while nothing waits, and gives way at the end
    // of its frame to the next request.
    CharacterActor actor(package, recorded.Hooks(), FastTiming());
    actor.Play("Reading");
    Film film;
    film.Run(actor, 1250);
    EXPECT_EQ(actor.Picture(), 15);
    actor.Play("Blink");
    film.Run(actor, 300);
    // Blink, issued at 1250, waits for Reading's frame to end at 1300, so it starts at 1300 and
    // not 1250.
    EXPECT_EQ(film.frames, (Lines{"0 p15", "1300 p12", "1400 p0"}));
  }
}

TEST(CharacterActor, WalksAtTheSpeedAskedFacingHerWay) {
  struct Case {
    int fromX, toX, toY, speed;
    Lines film;
  };
  // 100 pixels a second for each unit of speed.
  const Case cases[] = {
      {0, 500, 0, 5, {"0 p5 @0,0", "500 p5 @250,0", "1000 p0 @500,0"}},
      {600, 300, 400, 5, {"0 p6 @600,0", "500 p6 @450,200", "1000 p0 @300,400"}},
      {0, 500, 0, 10, {"0 p5 @0,0", "500 p0 @500,0"}},
      {0, 500, 30, 0, {"0 p0 @500,30"}},
  };
  // Speed 5 is 500 px a second. The walk from 600,0 to 300,400 is 500 px long, so at 500 ms she is
  // halfway, at 450,200, and she faces left with picture 6. Speed 10 arrives at 500 ms, and speed
  // 0 puts her there at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toX);
    const CharacterPackage package = TestPackage();
    Recorded recorded;
    CharacterActor actor(package, recorded.Hooks(), FastTiming());
    actor.Show();
    Film warmUp;
    // The warm-up lets Show finish, so the walk starts at the first step.
    warmUp.Run(actor, 100);
    actor.SetPosition(c.fromX, 0);
    actor.MoveTo(c.toX, c.toY, c.speed);
    Film film;
    actor.Advance(0);
    film.Shoot(actor, true);
    for (int t = 0; t < 1200; t += 10) {
      actor.Advance(10);
      film.time = t + 10;
      // Shoots only every 500 ms, so each film lists the place at 0, 500 and 1000 ms.
      if (film.time % 500 == 0) film.Shoot(actor, true);
    }
    EXPECT_EQ(film.frames, c.film);
  }
}

TEST(CharacterActor, PuttingHerSomewhereEndsHerWalkThere) {
  const CharacterPackage package = TestPackage();
  Recorded recorded;
  CharacterActor actor(package, recorded.Hooks(), FastTiming());
  actor.MoveTo(1000, 0, 5);
  actor.Play("Blink");
  // At speed 5, 200 ms covers 100 px. SetPosition then ends the walk where it puts her, so Blink
  // runs at once and later steps leave her at 50,60.
  actor.Advance(200);
  EXPECT_EQ(actor.Left(), 100);
  actor.SetPosition(50, 60);
  actor.Advance(0);
  EXPECT_EQ(actor.Picture(), 12) << "the next request runs";
  actor.Advance(1000);
  EXPECT_EQ(actor.Left(), 50);
  EXPECT_EQ(actor.Top(), 60);
}

TEST(CharacterActor, ShowAndHideOnlyAnimateAChange) {
  const CharacterPackage package = TestPackage();
  Recorded recorded;
  CharacterActor actor(package, recorded.Hooks(), FastTiming());
  // Hiding while hidden, and showing or hiding a second time, change nothing. So one Show and one
  // Hide play.
  actor.Hide();
  actor.Show();
  actor.Show();
  actor.Hide();
  actor.Hide();
  Film film;
  film.Run(actor, 400);
  EXPECT_EQ(film.frames, (Lines{"0 p1", "100 p2", "200 p0 hidden"}));
  // A speech shows her if she is hidden.
  actor.Speak(U"Hi");
  film.Run(actor, 10);
  EXPECT_TRUE(actor.Visible());
}

TEST(CharacterActor, IdlesAtRestAndGivesWayAtOnce) {
  const CharacterPackage package = TestPackage(1000);
  Recorded recorded;
  CharacterActor actor(package, recorded.Hooks(), FastTiming());
  Film film;
  film.Run(actor, 2000);
  EXPECT_EQ(film.frames, Lines{"0 p0 hidden"}) << "no idling while hidden";
  actor.Show();
  film.Run(actor, 2250);
  actor.Play("Blink");
  film.Run(actor, 200);
  // Hidden, she does not idle. Show plays from 2000 to 2100, and after 1000 ms at rest Idle plays
  // at 3100 and again at 4200. Blink, issued at 4250, cuts the idle short at once, unlike the
  // looping Reading, which waited for its frame to end.
  EXPECT_EQ(film.frames, (Lines{"0 p0 hidden", "2000 p1", "2100 p0", "3100 p7", "3200 p0", "4200 p7", "4250 p12",
                                "4350 p0"}));
}

}  // namespace
}  // namespace zerelda
