/*
 * Checks the shape of every joke in the persona's joke table. Each must be " . " plus a
 * capitalised question ending in "?", then three spaces and a capitalised punch line, with no
 * duplicates.
 */
#include <gtest/gtest.h>

#include <set>

#include "brain/steps/Persona.h"
#include "text/Pattern.h"

namespace zerelda {
namespace {

TEST(Jokes, EveryJokeIsAQuestionAndAPunchLine) {
  std::set<Text> seen;
  for (TextView joke : Jokes()) {
    SCOPED_TRACE(ToUtf8(joke));
    EXPECT_TRUE(MatchesPattern(joke, U" . [A-Z]*[?]   [A-Z]*")) << "question, three blanks, punch line";
    // The wildcards of the first pattern could still hold four blanks elsewhere, so this check
    // rules them out anywhere in the joke.
    EXPECT_FALSE(MatchesPattern(joke, U"*    *")) << "exactly three blanks";
    EXPECT_TRUE(seen.insert(Text(joke)).second) << "told twice";
  }
}

TEST(Jokes, TheThreeGivenJokesAreAmongThem) {
  const std::set<Text> jokes(Jokes().begin(), Jokes().end());
  for (TextView joke : {U" . Why don't fish play tennis?   They might get caught in the net. ",
                        U" . Why does a turtle live in a shell?   Because it can't afford an apartment.",
                        U" . Why do gorillas have big nostrils?   Because they have big fingers."}) {
    EXPECT_TRUE(jokes.contains(Text(joke))) << ToUtf8(joke);
  }
}

}  // namespace
}  // namespace zerelda
