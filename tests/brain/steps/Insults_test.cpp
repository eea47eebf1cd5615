/*
 * Tests the insult, compliment and obscenity handlers, mostly through the fixture's CheckReplies,
 * which runs each message and compares its reply. An empty expected reply means the handler does
 * not take the message. The compliment tests also check what is stored in memory.
 */
#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Insults.h"

namespace zerelda {
namespace {

class InsultsTest : public BrainFixture {};

TEST_F(InsultsTest, InsultsAreEchoedWithAgreement) {
  // The echo handler answers insults aimed at people, but not "You smell.", an insult aimed at
  // something such as "Your code", or an ordinary use of the word.
  CheckReplies(InsultEchoHandler,
               {
                   {U"You are stupid.", U"That is vile. I agree. You are stupid. by the way."},
                   {U"Boring old man.", U"That is loathsome. I agree. Boring old man. by the way.", 10, 11},
                   {U"Your code is stupid.", U""},
                   {U"I like stupid jokes.", U""},
                   {U"You smell.", U""},
               });
}

TEST_F(InsultsTest, InsultsAtTheBotAndItsSmellAreRebuked) {
  CheckReplies(InsultAtBotHandler,
               {
                   {U"You are stupid.", U"That is just vile. You are stupid. by the way."},
                   {U"You smell.", U"I can't believe you said that. You smell. by the way.", 10, 11},
                   {U"You fuck goats.", U"That's disgusting. You fuck goats. by the way.", 1, 11},
                   {U"Your code is stupid.", U""},
                   {U"You smell like roses.", U""},
                   {U"You smell nice.", U""},
                   {U"Do you think I am stupid.", U""},
               });
}

TEST_F(InsultsTest, ComplimentsAreThankedAndRemembered) {
  CheckReplies(ComplimentHandler, {
                                      {U"You are funny.", U"Thanks. I feel that in a way You are funny. too."},
                                      {U"Are you funny?.", U""},
                                      {U"You are not funny.", U""},
                                  });
  // Only the plain compliment is stored; the question and the negated form store nothing.
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(Stored({U"You are funny."})));
}

TEST_F(InsultsTest, ComplimentTurnsTheBoyfriendIntoAGirlfriend) {
  // Index 2 of 5 picks the opener "That's nice of you. You know,". The word swap applies to the
  // reply and to the stored statement alike.
  random.PickNext(2, 5);
  EXPECT_EQ(ToUtf8(Run(ComplimentHandler, U"You are as good as my boyfriend.")),
            ToUtf8(U"Thanks. That's nice of you. You know,  in a way You are as good as my girlfriend. too."));
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(Stored({U"You are as good as my girlfriend."})));
}

TEST_F(InsultsTest, PropositionsMentioningChildrenAnimalsOrOthersAreNeverAccepted) {
  // Plain propositions get a reply.
  for (TextView message : {U"Lets fuck.", U"Fuck me now.", U"Do you want to fuck?."}) {
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_FALSE(Run(ObscenityHandler, message).empty());
  }
  // Naming an animal, another person or a child, adding a manner, or "Fuck off." gets no reply.
  for (TextView message : {U"Lets fuck the cat.", U"Lets fuck like dogs.", U"Fuck me with feeling.",
                           U"I want to fuck her.", U"Lets fuck, kiddo.", U"Fuck off."}) {
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_TRUE(Run(ObscenityHandler, message).empty());
  }
}

}  // namespace
}  // namespace zerelda
