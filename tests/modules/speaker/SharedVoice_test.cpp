#include "modules/speaker/SharedVoice.h"

#include <gtest/gtest.h>

#include "modules/speaker/FakeVoice.h"

namespace zerelda {
namespace {

TEST(SharedVoiceTest, TheModuleAndTheCharacterSpeakWithTheOneEngineMadeOnce) {
  struct Case {
    bool first;
    bool fallback;
    bool moduleGetsFirst;
    bool moduleGetsFallback;
    bool characterHasVoice;
  };
  const Case cases[] = {
      {true, true, true, false, true},
      {false, true, false, true, true},
      {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    FakeEngines engines;
    engines.first = c.first;
    engines.fallback = c.fallback;
    SharedVoice shared(engines);
    // The module tries the first engine, then the fallback, as it would the
    // front end's own engines.
    auto first = shared.CreateFirst();
    auto fallback = first ? nullptr : shared.CreateFallback();
    EXPECT_EQ(first != nullptr, c.moduleGetsFirst);
    EXPECT_EQ(fallback != nullptr, c.moduleGetsFallback);
    Voice* hers = shared.ForCharacter();
    ASSERT_EQ(hers != nullptr, c.characterHasVoice);
    EXPECT_LE(engines.firstTries, 1);
    EXPECT_LE(engines.fallbackTries, 1);
    if (!hers) continue;
    Voice& module = first ? *first : *fallback;
    module.Speak(U"From the module.");
    hers->Speak(U"From her.");
    EXPECT_EQ(engines.log.spoken, (std::vector<std::string>{"From the module.", "From her."}));
    EXPECT_EQ(module.Voices(), hers->Voices());
  }
}

TEST(SharedVoiceTest, TheCharacterWaitsForAnEngineStillBeingPreparedAndCanMakeItFirst) {
  FakeEngines engines;
  engines.preparing = true;
  SharedVoice shared(engines);
  EXPECT_TRUE(shared.Preparing());
  EXPECT_EQ(shared.ForCharacter(), nullptr);
  EXPECT_EQ(engines.firstTries, 0);

  engines.preparing = false;
  ASSERT_NE(shared.ForCharacter(), nullptr);
  // The module, run later, gets the engine she made rather than a second.
  EXPECT_NE(shared.CreateFirst(), nullptr);
  EXPECT_EQ(engines.firstTries, 1);
  EXPECT_FALSE(shared.Preparing());
}

// The engine outlives the module's handle on it: a module rebuilt, or let go
// of first, leaves her voice working.
TEST(SharedVoiceTest, HerVoiceOutlivesTheModulesHandle) {
  FakeEngines engines;
  SharedVoice shared(engines);
  shared.CreateFirst().reset();
  Voice* hers = shared.ForCharacter();
  ASSERT_NE(hers, nullptr);
  hers->Speak(U"Still here.");
  EXPECT_EQ(engines.log.spoken.back(), "Still here.");
}

}  // namespace
}  // namespace zerelda
