#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/Conversation.h"
#include "knowledge/PointOfView.h"

namespace zerelda {
namespace {

// One message to one step. The draw picks entry `pick` of `of`; without
// one, the first entry of any list is drawn.
struct Case {
  StepFunction step;
  TextView message;
  TextView reply;
  TextView previous = U"The sky is blue.";
  int pick = 0;
  int of = 0;
};

class ConversationTest : public BrainFixture {
 protected:
  // The memory text after the remember step has stored these statements.
  Text Stored(std::initializer_list<TextView> statements) {
    Text out;
    for (TextView statement : statements) {
      Text converted(statement);
      ConvertToBotPerspective(shared.conversation, converted);
      out += converted + U"\r\n\r\n";
    }
    return out;
  }
  void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(ToUtf8(c.message));
      random.draws.clear();
      if (c.of > 0) random.PickNext(c.pick, c.of);
      brain.PreviousOutMessage = Text(c.previous);
      EXPECT_EQ(ToUtf8(Run(c.step, c.message)), ToUtf8(c.reply));
    }
  }
};

TEST_F(ConversationTest, YesNoTestsRunInTheirOrder) {
  Check({
      {YesNoHandler, U"Yes.", U"Ok. You're correct there I think."},
      // "yes*" looks only at the start.
      {YesNoHandler, U"Yesterday was fun.", U"Ok. You're correct there I think."},
      {YesNoHandler, U"I am not going.", U"No problem there. I can understand that. "},
      // "I am not*" of the second list comes before "i am *not sure*" of the third.
      {YesNoHandler, U"I am not sure.", U"No problem there. I can understand that. "},
      {YesNoHandler, U"I am unsure.", U"I guess I can agree with you on that.", U"", 1, 5},
      {YesNoHandler, U"Why should I?.", U"Okay. I can understand that. ", U"", 4, 5},
      {YesNoHandler, U"That's great.", U"I think you are right.", U"", 4, 5},
      {YesNoHandler, U"Ha :) ha.", U"That's nice. "},
      {YesNoHandler, U"Please cheer up.", U"No problems. I'm okay now "},
      {YesNoHandler, U"Maybe later.", U""},
  });
}

TEST_F(ConversationTest, ThanksAndApologies) {
  Check({
      {ThanksHandler, U"Thanks, he said.", U""},
      {ThanksHandler, U"Thank you very much.", U"You're most welcome."},
      {ThanksHandler, U"Boo.", U"That's scary for sure. Scared me real good. I bet."},
      {ThanksHandler, U"Sure.", U"Ok."},
      {ThanksHandler, U"I am so sorry.", U"Ok. No problem. I don't remember a thing about that either."},
      {ThanksHandler, U"Sorry, I wonder about you.", U""},
  });
}

TEST_F(ConversationTest, ThanksRemembersOnlyAcceptanceAndApology) {
  Run(ThanksHandler, U"Thanks a lot.");
  EXPECT_TRUE(shared.memory.MemoryText().empty());
  Run(ThanksHandler, U"Sure.");
  Run(ThanksHandler, U"Forgive me.");
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(Stored({U"Sure.", U"Forgive me."})));
}

TEST_F(ConversationTest, ReallyAboutWhatAndWhyFollowThePreviousReply) {
  Check({
      {ReallyHandler, U"Really?.", U"I said:- Hello.", U"I said:- Hello."},
      {ReallyHandler, U"Really?.", U"I didn't say anything.", U""},
      {ReallyHandler, U"Really?.", U"Yes. I reckon so. What do you think?", U"Cats purr.", 5, 6},
      {ReallyHandler, U"Are you telling the truth?.", U"Yes. I really think so. Don't you agree?"},
      {ReallyHandler, U"Really.", U""},
      {AboutWhatHandler, U"About what?.", U"About what I just said. what do you think about that."},
      {AboutWhatHandler, U"On what?.", U"I didn't say anything.", U""},
      {WhyHandler, U"Why?.", U"Because I reckon so. The sky is blue. Don't you agree?", U"The sky is blue.", 5, 6},
      {WhyHandler, U"How dare you.", U"That's what I think so. Cats purr. What do you think?", U"Cats purr.", 1, 6},
      {WhyHandler, U"Why not?.", U"I said:- Hi.", U"I said:- Hi."},
      // A real question is no challenge to the last reply.
      {WhyHandler, U"Why is the sky blue?.", U""},
      {WhatElseHandler, U"What else?.", U"What else would you like to know about?"},
      {WhatElseHandler, U"What else is there?.", U""},
  });
}

TEST_F(ConversationTest, WhatDidYouSayQuotesTheLastReply) {
  Check({
      {WhatDidYouSayHandler, U"Huh?.", U"It means what I told you... Cats purr.", U"Cats purr."},
      {WhatDidYouSayHandler, U"What do you mean?.", U"It means what I just said... Cats purr.", U"Cats purr.", 4, 5},
      {WhatDidYouSayHandler, U"What have you said?.", U""},
      // The second triggers give way to the second exclusions.
      {WhatDidYouSayHandler, U"Make sense.", U"You'll work it out... Cats purr.", U"Cats purr.", 3, 5},
      {WhatDidYouSayHandler, U"Talk sense to the man.", U""},
      {WhatDidYouSayHandler, U"That makes no sense.", U""},
  });
}

TEST_F(ConversationTest, ForgetfulnessFeelingsAndSympathy) {
  Check({
      {ForgetfulnessHandler, U"I forgot my keys.", U"Don't worry, I'm sure you'll remember again in no time."},
      {ForgetfulnessHandler, U"What did I forget?.", U""},
      {UserFeelingsHandler, U"I do not know.", U"No problem there. I can accept that. "},
      {UserFeelingsHandler, U"I think it will rain.", U"I get that. Tell me more. ", U"", 4, 6},
      {UserFeelingsHandler, U"I want to marry you.", U""},
      {UserFeelingsHandler, U"Do I think?.", U""},
      {SympathyHandler, U"I am not happy.", U"I am really sorry to hear that. I feel sad.  "},
      {SympathyHandler, U"I am not going.", U""},
      {SympathyHandler, U"I lost my wallet.", U"I am so sorry to hear that. I feel really bad. ", U"", 10, 11},
      {SympathyHandler, U"You look sad.", U""},
      {SympathyHandler, U"I feel great.", U""},
  });
}

TEST_F(ConversationTest, FeelingsAndBadNewsAreRememberedOnce) {
  Run(UserFeelingsHandler, U"I think it will rain.");
  Run(SympathyHandler, U"I lost my wallet.");
  Run(SympathyHandler, U"I am not going.");
  EXPECT_EQ(ToUtf8(shared.memory.MemoryText()), ToUtf8(Stored({U"I think it will rain.", U"I lost my wallet."})));
}

TEST_F(ConversationTest, ChatRequests) {
  Check({
      // The message keeps its own ending in front of the reply's "?".
      {ChatRequestHandler, U"Do you want to chat?.", U"Do want to chat?.? Sure. I like that.", U"", 2, 5},
      {ChatRequestHandler, U"Can I ask you something.", U"Can ask something.? Sure thing. You have something in mind? "},
      {ChatRequestHandler, U"Talk with me.", U"Talk.? Sure. Lets get down to it.", U"", 4, 5},
      {ChatRequestHandler, U"You hurt my feelings.", U"I am sorry for that. Please accept my apology "},
      {ChatRequestHandler, U"I do not want to chat.", U""},
      {ChatRequestHandler, U"Nice weather.", U""},
  });
}

TEST_F(ConversationTest, LastResortAnswersOnlyQuestions) {
  Check({
      {LastResortHandler, U"Where is Paris?.",
       U"I'm sorry, I don't know about Paris?. Can you tell me about Paris?. ? ", U"", 4, 5},
      {LastResortHandler, U"What is your name?.",
       U"I'm sorry, I can't tell you much about my name?. Would you tell me about my name?. ? "},
      // The "I" that one rewrite brings in is turned by a later one.
      {LastResortHandler, U"Do you like cheese?.",
       U"I'm really sorry. I don't know about the reason why you should like cheese?.  Maybe you can tell me "
       U"about the reason why you should like cheese?. ? ",
       U"", 1, 5},
      {LastResortHandler, U"Can you paint?.",
       U"I'm sorry, I have no idea about painting?. Will you tell me about painting?. ? ", U"", 2, 5},
      {LastResortHandler, U"Paris is nice.", U""},
  });
}

}  // namespace
}  // namespace zerelda
