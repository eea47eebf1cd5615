/*
 * Tests the persona's fixed knowledge: help answers, personal questions turned back on the user,
 * likes and taboos with fixed answers and wishes, and jokes. Rows and steps are tried in order,
 * and the first that fits gives the reply, so reordering them changes answers these tests pin.
 * Replies are compared letter for letter, odd spacing and spelling included.
 */
#include "brain/steps/Persona.h"

#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Persona.h"
#include "knowledge/PointOfView.h"

namespace zerelda {
namespace {

class PersonaTest : public BrainFixture {};

// The answer of help row 8, expected for two different questions.
constexpr TextView kAnswer8 =
    U"To make a fact file you can use an ordinary text editor. But first take a look at the General.fct file to see "
    U"the expected format.";

TEST_F(PersonaTest, HelpAnswersComeFromTheFirstRowThatFits) {
  CheckReplies(
      HelpQuestionsHandler,
      {
          {U"What is Microsoft Agent?.",
           U"Microsoft Agent is a piece of software that can be told to display an animated character upon your "
           U"screen so that other programs like me can take control of it."},
          {U"What can you do?.",
           U"I can memorize everything that I am told, when you ask me a question or make a remark on something, I "
           U"will try to answer the best I can."},
          {U"What other features do you have?.",
           U"I am programmed to take advantage of text-to-speech, Speech Recognition and I can also take on the "
           U"appearance of a friendly character when using the Microsoft Agent."},
          {U"How do I make a fact file?.", kAnswer8},
          // Row 8 comes before the feeding row 10.
          {U"How can I feed a fact file?.", kAnswer8},
          {U"Can I really feed you any file?.", U"You can't feed any file into me, It has to have a specific format."},
          {U"Are you good at maths?.", U"I know Algebra."},
          {U"That is the wrong answer.",
           U"I sometimes find it hard to tell you the answer you want to hear. If I give you the wrong answer then "
           U"try repeating the question."},
          {U"Hello.", U""},
      });
}

TEST_F(PersonaTest, PersonalQuestionsAreTurnedAndRefused) {
  // The question is echoed back with "you" turned to "I" and "?" added after its own "?.",
  // followed by one of 8 refusals. Negated questions, questions about hating, "why" questions and
  // "Do you like me?." are not taken.
  CheckReplies(
      PersonalQuestionsHandler,
      {
          {U"Are you married?.", U"am I married?.? I don't think so. I don't like doing that.", 4, 8},
          {U"Do you smoke?.", U"Do I smoke?.? I don't think so. No way, it's not my style.", 0, 8},
          {U"Are you lying to me?.",
           U"am I lying to you?.? Hell. Under no circumstances am I doing that. I can't even imagine myself doing "
           U"something like that.",
           7, 8},
          // "my" becomes "your" and then "my" again: the swaps run one after another.
          {U"Are you married to my sister?.",
           U"am I married to my sister?.? Nope. I don't think I'd do that. That's bad.", 1, 8},
          {U"Are you not married?.", U""},
          {U"Do you hate smoking?.", U""},
          {U"Why are you joking?.", U""},
          {U"Do you like me?.", U""},
      });
}

TEST_F(PersonaTest, TastesFixedAnswersAndExclusions) {
  // Fixed answers depend on the topic asked about. Questions about a boyfriend, a cat or hating
  // get no reply.
  CheckReplies(
      LikesAndTaboosHandler,
      {
          {U"What is your sex?.", U"I am a sexy woman. Young and hot. "},
          {U"Who is your boyfriend?.", U""},
          {U"Do you have a cat?.", U""},
          {U"Do you hate chocolate?.", U""},
          {U"Are you single?.", U"I am definately a sexy single girl. Young and hot. "},
          // The fixed answer of step 4 comes before the wish of step 5.
          {U"Are you a single girl?.", U"I am definately a sexy single girl. Young and hot. "},
          {U"Are you hot?.", U"I definately am a hot woman. Young and sexy. "},
          {U"Do you have implants?.", U"Yes. They are for assimilating people from backward planets like Earth. "},
          {U"Are you a droid?.",
           U"I am Droid. Zerelda 3.0. Resistance is Futile. We will add your cultural and biological dis... uh, "
           U"you're from Earth right? Never mind, count your blessings, you are too ancient and backward to be "
           U"assimilated."},
          // A wish needs one of the phrases too ("*you a*" is one of them).
          {U"I think you look beautiful.", U""},
          {U"You are beautiful.", U"Yup. I think so. You are beautiful."},
          {U"Tell me the news.", U""},
      });
}

TEST_F(PersonaTest, WishesEchoTheMessage) {
  CheckReplies(LikesAndTaboosHandler,
               {
                   {U"Do you like chocolate?.", U"Certainly. Do you like chocolate?.", 5, 8},
                   {U"Do you want a boyfriend?.", U"Yup. I think so. Do you want a lover?.", 0, 8},
                   // A wish of step 5 beats the fixed "girl" answer of step 6.
                   {U"Are you a young girl?.", U"Yes. I think so. How about you? Are you a young guy?.", 3, 8},
                   {U"Would you like to meet Captain Venn?.",
                    U"Absolutely. What about you? Would you like to meet Captain Venn?.", 6, 8},
               });
}

TEST_F(PersonaTest, AWishIsRememberedAsRewritten) {
  // What is stored is the rewritten wish in the bot's perspective, followed by a blank line.
  random.PickNext(0, 8);
  Run(LikesAndTaboosHandler, U"Do you want a boyfriend?.");
  Text expected = U"Do you want a lover?.";
  ConvertToBotPerspective(shared.conversation, expected);
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(expected + U"\r\n\r\n"));
}

TEST_F(PersonaTest, JokesHaveAnOpenerAndAJoke) {
  // The handler draws twice, first the opener from 6 and then the joke from 162, so the picks are
  // queued in that order. Joke 0 is the fish joke and joke 2 the gorilla joke, each placed after
  // the opener's own spacing.
  random.PickNext(0, 6);
  random.PickNext(0, 162);
  EXPECT_EQ(ToUtf8(Run(JokeHandler, U"Tell me a joke.")),
            "Here's something funny. Alright,  ...  . Why don't fish play tennis?   They might get caught in the "
            "net. ");
  random.PickNext(5, 6);
  random.PickNext(2, 162);
  EXPECT_EQ(ToUtf8(Run(JokeHandler, U"Do you know any jokes?.")),
            "I don't think you've heard of this,  ... . Why do gorillas have big nostrils?   Because they have big "
            "fingers.");
  // Other ways of asking for something funny are taken too.
  for (TextView message : {U"Talk to me.", U"Tell me something funny.", U"Any more jokes?."}) {
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_FALSE(Run(JokeHandler, message).empty());
  }
  // "*on*" stops any message with those two letters.
  for (TextView message : {U"Tell me a joke on cats.", U"Tell me a joke about cats.", U"What is a joke?.",
                           U"Do you like jokes?."}) {
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_EQ(ToUtf8(Run(JokeHandler, message)), "");
  }
}

}  // namespace
}  // namespace zerelda
