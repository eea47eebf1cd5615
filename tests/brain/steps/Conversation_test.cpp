#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Conversation.h"

namespace zerelda {
namespace {

// The brain's last reply, for the rows that give none.
constexpr TextView kSkyIsBlue = U"The sky is blue.";

class ConversationTest : public BrainFixture {};

TEST_F(ConversationTest, YesNoTestsRunInTheirOrder) {
  CheckReplies(YesNoHandler,
               {
                   {U"Yes.", U"Ok. You're correct there I think."},
                   // "yes*" looks only at the start.
                   {U"Yesterday was fun.", U"Ok. You're correct there I think."},
                   {U"I am not going.", U"No problem there. I can understand that. "},
                   // "I am not*" of the second list comes before "i am *not sure*" of the third.
                   {U"I am not sure.", U"No problem there. I can understand that. "},
                   {U"I am unsure.", U"I guess I can agree with you on that.", 1, 5, U""},
                   {U"Why should I?.", U"Okay. I can understand that. ", 4, 5, U""},
                   {U"That's great.", U"I think you are right.", 4, 5, U""},
                   {U"Ha :) ha.", U"That's nice. "},
                   {U"Please cheer up.", U"No problems. I'm okay now "},
                   {U"Maybe later.", U""},
               },
               kSkyIsBlue);
}

TEST_F(ConversationTest, ThanksAndApologies) {
  CheckReplies(ThanksHandler,
               {
                   {U"Thanks, he said.", U""},
                   {U"Thank you very much.", U"You're most welcome."},
                   {U"Boo.", U"That's scary for sure. Scared me real good. I bet."},
                   {U"Sure.", U"Ok."},
                   {U"I am so sorry.", U"Ok. No problem. I don't remember a thing about that either."},
                   {U"Sorry, I wonder about you.", U""},
               },
               kSkyIsBlue);
}

TEST_F(ConversationTest, ThanksRemembersOnlyAcceptanceAndApology) {
  Run(ThanksHandler, U"Thanks a lot.");
  EXPECT_TRUE(shared.memory.MemoryText().empty());
  Run(ThanksHandler, U"Sure.");
  Run(ThanksHandler, U"Forgive me.");
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(Stored({U"Sure.", U"Forgive me."})));
}

TEST_F(ConversationTest, ReallyAboutWhatAndWhyFollowThePreviousReply) {
  CheckReplies(ReallyHandler,
               {
                   {U"Really?.", U"I said:- Hello.", 0, 0, U"I said:- Hello."},
                   {U"Really?.", U"I didn't say anything.", 0, 0, U""},
                   {U"Really?.", U"Yes. I reckon so. What do you think?", 5, 6, U"Cats purr."},
                   {U"Are you telling the truth?.", U"Yes. I really think so. Don't you agree?"},
                   {U"Really.", U""},
               },
               kSkyIsBlue);
  CheckReplies(AboutWhatHandler,
               {
                   {U"About what?.", U"About what I just said. what do you think about that."},
                   {U"On what?.", U"I didn't say anything.", 0, 0, U""},
               },
               kSkyIsBlue);
  CheckReplies(WhyHandler,
               {
                   {U"Why?.", U"Because I reckon so. The sky is blue. Don't you agree?", 5, 6, U"The sky is blue."},
                   {U"How dare you.", U"That's what I think so. Cats purr. What do you think?", 1, 6, U"Cats purr."},
                   {U"Why not?.", U"I said:- Hi.", 0, 0, U"I said:- Hi."},
                   // A real question is no challenge to the last reply.
                   {U"Why is the sky blue?.", U""},
               },
               kSkyIsBlue);
  CheckReplies(WhatElseHandler,
               {
                   {U"What else?.", U"What else would you like to know about?"},
                   {U"What else is there?.", U""},
               },
               kSkyIsBlue);
}

TEST_F(ConversationTest, WhatDidYouSayQuotesTheLastReply) {
  CheckReplies(WhatDidYouSayHandler,
               {
                   {U"Huh?.", U"It means what I told you... Cats purr.", 0, 0, U"Cats purr."},
                   {U"What do you mean?.", U"It means what I just said... Cats purr.", 4, 5, U"Cats purr."},
                   {U"What have you said?.", U""},
                   // The second triggers give way to the second exclusions.
                   {U"Make sense.", U"You'll work it out... Cats purr.", 3, 5, U"Cats purr."},
                   {U"Talk sense to the man.", U""},
                   {U"That makes no sense.", U""},
               },
               kSkyIsBlue);
}

TEST_F(ConversationTest, ForgetfulnessFeelingsAndSympathy) {
  CheckReplies(ForgetfulnessHandler,
               {
                   {U"I forgot my keys.", U"Don't worry, I'm sure you'll remember again in no time."},
                   {U"What did I forget?.", U""},
               },
               kSkyIsBlue);
  CheckReplies(UserFeelingsHandler,
               {
                   {U"I do not know.", U"No problem there. I can accept that. "},
                   {U"I think it will rain.", U"I get that. Tell me more. ", 4, 6, U""},
                   {U"I want to marry you.", U""},
                   {U"Do I think?.", U""},
               },
               kSkyIsBlue);
  CheckReplies(SympathyHandler,
               {
                   {U"I am not happy.", U"I am really sorry to hear that. I feel sad.  "},
                   {U"I am not going.", U""},
                   {U"I lost my wallet.", U"I am so sorry to hear that. I feel really bad. ", 10, 11, U""},
                   {U"You look sad.", U""},
                   {U"I feel great.", U""},
               },
               kSkyIsBlue);
}

TEST_F(ConversationTest, FeelingsAndBadNewsAreRememberedOnce) {
  Run(UserFeelingsHandler, U"I think it will rain.");
  Run(SympathyHandler, U"I lost my wallet.");
  Run(SympathyHandler, U"I am not going.");
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(Stored({U"I think it will rain.", U"I lost my wallet."})));
}

TEST_F(ConversationTest, ChatRequests) {
  CheckReplies(ChatRequestHandler,
               {
                   // The message keeps its own ending in front of the reply's "?".
                   {U"Do you want to chat?.", U"Do want to chat?.? Sure. I like that.", 2, 5, U""},
                   {U"Can I ask you something.", U"Can ask something.? Sure thing. You have something in mind? "},
                   {U"Talk with me.", U"Talk.? Sure. Lets get down to it.", 4, 5, U""},
                   {U"You hurt my feelings.", U"I am sorry for that. Please accept my apology "},
                   {U"I do not want to chat.", U""},
                   {U"Nice weather.", U""},
               },
               kSkyIsBlue);
}

TEST_F(ConversationTest, LastResortAnswersOnlyQuestions) {
  CheckReplies(
      LastResortHandler,
      {
          {U"Where is Paris?.", U"I'm sorry, I don't know about Paris?. Can you tell me about Paris?. ? ", 4, 5, U""},
          {U"What is your name?.",
           U"I'm sorry, I can't tell you much about my name?. Would you tell me about my name?. ? "},
          // The "I" that one rewrite brings in is turned by a later one.
          {U"Do you like cheese?.",
           U"I'm really sorry. I don't know about the reason why you should like cheese?.  Maybe you can tell me "
           U"about the reason why you should like cheese?. ? ",
           1, 5, U""},
          {U"Can you paint?.", U"I'm sorry, I have no idea about painting?. Will you tell me about painting?. ? ", 2, 5,
           U""},
          {U"Paris is nice.", U""},
      },
      kSkyIsBlue);
}

}  // namespace
}  // namespace zerelda
