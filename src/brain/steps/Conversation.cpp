// The conversational canned reply handlers: agreement, thanks, "really",
// "why", "about what", "what else", what the bot meant, forgetfulness, the
// user's feelings and troubles, requests to chat, and the last resort.
#include "brain/steps/Conversation.h"

#include "brain/SmartArse.h"
#include "brain/steps/Family.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// YesNoHandler: agreement and understanding, then the tests in their order.
constexpr TextView kAgree[] = {
    U"Ok. You're correct there I think.", U"I guess I can agree with you on that.", U"You're right there I think.",
    U"I think you are correct there.", U"I think you are right.",
};
// Each understanding reply ends with a space.
constexpr TextView kUnderstand[] = {
    U"No problem there. I can understand that. ", U"It's okay. I can understand that. ",
    U"Okay. I can understand that. ", U"No problem. I understand that. ", U"Okay. I can understand that. ",
};
// This group is tried before kUnderstandFirst, so "no doubt" gets agreement even though "no*"
// would also match it.
constexpr TextView kAgreeFirst[] = {
    U"yes*", U"yeah*", U"hell yes*", U"hell yeah*", U"*you *need *act*", U"i can *", U"right*", U"ok*", U"cool*",
    U"that's cool*", U"without *doubt*", U"beyond *doubt*", U"no *doubt*",
};
// The second group tried; it catches negative openers that kAgreeFirst let through and answers
// them with kUnderstand.
constexpr TextView kUnderstandFirst[] = {
    U"no*", U"nope*", U"absolutely not*", U"definately not*", U"I *will not*", U"I am not*", U"I'm not*",
    U"oh* *no *", U"i dont*", U"i do not*", U"i don't*", U"i *doubt*",
};
// Uncertain answers such as "i am unsure" are listed here, so they also get an agreement reply.
constexpr TextView kAgreeSecond[] = {
    U"i'm *positive*", U"i agree*", U"aye*", U"agreed*", U"yup*", U"yep*", U"gosh*", U"okies*", U"absolutely*",
    U"*roger that*", U"exactly*", U"gladly*", U"precisely*", U"i like that*", U"i am *not sure*", U"i am *unsure*",
    U"i am *uncertain*", U"i am *not certain*", U"you certainly do*", U"*i certainly*", U"*i believe so*",
    U"certainly*",
};
// Tested after kAgreeSecond, so it answers only a "why should I?" that no earlier agreement opener
// took.
constexpr TextView kUnderstandSecond[] = {U"*why *should I[?]*"};
constexpr TextView kAgreeThird[] = {
    U"*get it[?]*", U"*i bet*", U"*bet your *ass*", U"*damn right*", U"*damn straight*", U"*sure thing*", U"you bet*",
    U"fuckin a*", U"fuckin-a*", U"fucking a*", U"fucking-a*", U"perfect*", U"that's great*", U"that's wonderful*",
    U"that's super*", U"great*", U"wonderful*", U"super*", U"yay*",
};
// The last two groups answer a smiley and a plea to cheer up, each with one fixed reply.
constexpr TextView kSmiley[] = {U"*:)*"};
constexpr TextView kSmileyReply[] = {U"That's nice. "};
constexpr TextView kCheerUp[] = {
    U"*do not *be sad*", U"*don't *be sad*", U"*dont *be sad*", U"*cheer *up*", U"*do not *be down*",
    U"*don't *be down*", U"*dont *be down*", U"*do not *feel bad*", U"*don't *feel bad*", U"*dont *feel bad*",
    U"*do not *feel down*", U"*don't *feel down*", U"*dont *feel down*",
};
constexpr TextView kCheerUpReply[] = {U"No problems. I'm okay now "};

// ThanksHandler.
constexpr TextView kThanksExclusions[] = {
    U"*who *", U"*what *", U"*he *", U"*she *", U"*it *", U"*[?]*", U"*is *", U"*said *", U"*they *", U"*that *",
    U"*something *", U"*not *", U"*him *", U"*her *", U"*if *", U"*wonder *", U"*waiting *", U"*should *",
};
// This is the first group in kThanksGroups, so a message holding both "thank" and "boo" gets the
// thanks reply.
constexpr TextView kThanks[] = {U"*thanks*", U"*thank*"};
constexpr TextView kThanksReply[] = {U"You're most welcome."};
constexpr TextView kBoo[] = {U"*boo*"};
constexpr TextView kBooReply[] = {U"That's scary for sure. Scared me real good. I bet."};
// kNoProblem and kSorry are groups 2 and 3; because of kFirstRememberedThanks, these are the
// messages that are also remembered.
constexpr TextView kNoProblem[] = {U"no problem*", U"sure*", U"allright*", U"all right*", U"exactly*", U"certainly*"};
constexpr TextView kNoProblemReply[] = {U"Ok."};
constexpr TextView kSorry[] = {
    U"sorry*", U"*i'm *sorry*", U"*am *sorry*", U"*accept *my *apology*", U"*i *apologize*", U"*forgive *me*",
};
constexpr TextView kSorryReply[] = {U"Ok. No problem. I don't remember a thing about that either."};

// ReallyHandler.
constexpr TextView kReallyTriggers[] = {
    U"really[?]*", U"i am[?]*", U"oh[?]*", U"you bet[?]*", U"oh, really[?]*", U"oh, you do[?]*", U"you do[?]*",
    U"hey, you do[?]*", U"it is[?]*", U"you dont[?]*", U"you do not[?]*", U"you don't[?]*", U"you're not[?]*",
    U"should i[?]*", U"it does not[?]*", U"it dosen't[?]*", U"it dosent[?]*", U"i can[?]*", U"you can[?]*",
    U"you could[?]*", U"you cant[?]*", U"you can't[?]*", U"you cannot[?]*", U"you can not[?]*", U"you are[?]*",
    U"you will[?]*", U"you have[?]*", U"you had[?]*", U"you are not[?]*", U"it is not[?]*", U"it's not[?]*",
    U"why not[?]*", U"they do[?]*", U"it does[?]*", U"she do[?]*", U"she does[?]*", U"he do[?]*", U"he does[?]*",
    U"she is[?]*", U"he is[?]*", U"they are[?]*", U"you *think[?]*", U"*you *believe that[?]*",
    U"*you *sure *that[?]*", U"*you *certain *that[?]*", U"*you *confident *that[?]*", U"*you *positive *that[?]*",
    U"*you *telling *truth*", U"*you *not *lying*", U"*you *honest*", U"*honest[?]*", U"*honestly[?]*",
};
// OneOf picks from these only when a kReallyTriggers entry matched and PreviousReplyRule did not
// take the message.
constexpr TextView kReallyReplies[] = {
    U"Yes. I really think so. Don't you agree?", U"Yes. I believe so. What do you think?",
    U"Yes. I imagine so. How do you feel about that?", U"Yes. I guess that it's true. Don't you agree?",
    U"Yes. I consider that it's true. Don't you agree?", U"Yes. I reckon so. What do you think?",
};

// AboutWhatHandler.
constexpr TextView kAboutWhatTriggers[] = {
    U"*about what[?]*", U"*on what[?]*", U"what about[?]*", U"by what way[?]*",
};
constexpr TextView kAboutWhatReply[] = {U"About what I just said. what do you think about that."};

// WhyHandler: A + previous reply + B.
constexpr TextView kWhyTriggers[] = {
    U"why[?]*", U"why *have you[?]*", U"why *the hell[?]*", U"why *do you[?]*", U"why *must you[?]*",
    U"why *should you[?]*", U"why *not[?]*", U"tell me why *not[?]*", U"tell me why[?]*", U"why then[?]*",
    U"why so[?]*", U"why then do you do so[?]*", U"why then should you do so[?]*", U"why then must you do so[?]*",
    U"why then have you done so[?]*", U"why *do you do so[?]*", U"why *should you do so[?]*",
    U"why *must you do so[?]*", U"why *have you done so[?]*", U"why *then do you say so[?]*",
    U"why *then should you say so[?]*", U"why *then must you say so[?]*", U"why *then have you said so[?]*",
    U"why *do you say so[?]*", U"why *you say so[?]*", U"why *should you say so[?]*", U"why *must you say so[?]*",
    U"why *have you said so[?]*", U"why *do you believe so[?]*", U"why *do you believe that[?]*",
    U"why *you believe that[?]*", U"why *should you believe so[?]*", U"why *should you believe that[?]*",
    U"why *must you believe so[?]*", U"why *must you believe that[?]*", U"why *do you say that[?]*",
    U"why *should you say that[?]*", U"why *must you say that[?]*", U"why *have you said that[?]*",
    U"why *do you accept that[?]*", U"how *could you say that*", U"how *can you say that*", U"how could you*",
    U"how dare you*",
};
constexpr Framed kWhyFrames[] = {
    {U"Because I believe that it's true. ", U" Don't you agree?"},
    {U"That's what I think so. ", U" What do you think?"},
    {U"Because I agree with that. ", U" Don't you agree?"},
    {U"Because I think it's true. ", U" Wouldn't you agree?"},
    {U"Because I know that it's true. ", U" Wouldn't you agree?"},
    {U"Because I reckon so. ", U" Don't you agree?"},
};

// WhatElseHandler.
constexpr TextView kWhatElseTriggers[] = {
    U"what else[?]*", U"what else do you know[?]*", U"what else you know[?]*", U"what else you know about[?]*",
    U"what else tell me[?]*", U"what else can you feel[?]*", U"what else can you feel about[?]*",
};
// A single fixed reply; WhatElseHandler has no exclusions and no PreviousReplyRule check.
constexpr TextView kWhatElseReply[] = {U"What else would you like to know about?"};

// WhatDidYouSayHandler: each reply is followed by the previous reply.
constexpr TextView kWhatDidYouSayExclusions[] = {
    U"*said*", U"*told*", U"*utter*", U"*quote*", U"*announce*", U"*spoke*",
};
// A match here answers at once, without the second exclusion list; examples are "huh?" and "what
// do you mean".
constexpr TextView kWhatDidYouSayDirect[] = {
    U"wtf[?]*", U"huh[?]*", U"do what[?]*", U"more what[?]*", U"say what[?]*", U"the fuck[?]*", U"what *is that[?]*",
    U"what *was that[?]*", U"what the fuck[?]*", U"what *you talking*", U"what *you saying*", U"what *you say*",
    U"what *you on*", U"what the hell[?]*", U"the hell[?]*", U"what *are you talking about[?]*",
    U"what *are you saying[?]*", U"what *are you saying about[?]*", U"what *are you on about[?]*",
    U"what *are you on[?]*", U"*What *do you mean*", U"*What *did you mean*", U"*What *does that mean*",
    U"*What *do that mean*", U"*What *is the meaning of that*", U"*What *are the meaning of that*",
    U"*What *is that supposed to mean*", U"*What *are that supposed to mean*", U"*What *is that meant to mean*",
    U"*What *are that meant to mean*", U"*What *you *mean*", U"*What *that *mean*",
};
// These exclusions apply only to the second trigger list. Short entries such as "*he*" or "*it*"
// also match inside longer words.
constexpr TextView kWhatDidYouSaySecondExclusions[] = {
    U"*he*", U"*she*", U"*they*", U"*it*", U"*i need to*", U"*how*", U"*that*", U"*the*", U"*good*",
};
constexpr TextView kWhatDidYouSaySecond[] = {
    U"*meaning what*", U"*what you *said*", U"*what you *told me*", U"*be more *clear*", U"*be more *intelligent*",
    U"*be more *sane*", U"*be more *clever*", U"*be more *smart*", U"*be less *stupid*", U"*be less *dumb*",
    U"*make* *sense*", U"*talk* *clear*", U"*talk* *sane*", U"*talk* *sanity*", U"*talk* *sense*", U"*talk* *insane*",
    U"*talk* *stupid*", U"*talk* *junk*", U"*talk* *dumb*", U"*talk* *crazy*", U"*talk* *crap*", U"*talk* *shit*",
    U"*sound* *clear*", U"*sound* *sane*", U"*sound* *sanity*", U"*sound* *sense*", U"*sound* *insane*",
    U"*sound* *stupid*", U"*sound* *junk*", U"*sound* *dumb*", U"*sound* *crazy*", U"*sound* *crap*",
    U"*sound* *shit*", U"Meaning[?]*",
};
// Each entry ends with a space because the previous reply is appended straight after it.
constexpr TextView kWhatDidYouSayReplies[] = {
    U"It means what I told you... ", U"It will probably mean what I said... ", U"You need to figure it out... ",
    U"You'll work it out... ", U"It means what I just said... ",
};

// ForgetfulnessHandler.
constexpr TextView kForgetfulnessExclusions[] = {U"*who *", U"*what *", U"*he *", U"*she *", U"*[?]*", U"*they *"};
constexpr TextView kForgetfulnessTriggers[] = {
    U"*i *forget*", U"*i *forgot*", U"*i *cant* *remember*", U"*i *can't* *remember*", U"*i *cannot* *remember*",
    U"*i *can not* *remember*", U"*i *could not* *remember*", U"*i *couldn't* *remember*", U"*i *couldnt* *remember*",
};
constexpr TextView kForgetfulnessReplies[] = {
    U"Don't worry, I'm sure you'll remember again in no time.",
    U"We all forget things sometimes. It'll come back again I'm sure.",
    U"Don't worry, you'll remember again soon enough.", U"I'm sure you'll remember again, don't worry.",
    U"Give it a while, you'll remember about it.",
};

// UserFeelingsHandler.
constexpr TextView kUserFeelingsExclusions[] = {U"*[?]*", U"*i *want to be your*", U"*i *want to marry you*"};
// Tried before kFeelings, whose "*i *know*" would also match. So "i don't know" gets the
// acceptance reply rather than "Tell me more".
constexpr TextView kDontKnow[] = {
    U"i dont know*", U"i don't know*", U"i do not know*", U"i do not want*", U"i dont want*", U"i don't want*",
};
constexpr TextView kDontKnowReply[] = {U"No problem there. I can accept that. "};
constexpr TextView kFeelings[] = {
    U"*i need*", U"*i want*", U"*i *think*", U"*i *know*", U"*i *feel*", U"*i *notice*", U"*i *believe*",
    U"*i *consider*", U"*i *assume*", U"*i *presume*", U"*i *suppose*", U"*i *doubt*", U"*i *gather*",
    U"*i *conclude*", U"*i *guess*", U"*i *surmise*", U"*i *imagine*",
};
// Every reply ends with "Tell me more. ", which asks the user to go on.
constexpr TextView kFeelingsReplies[] = {
    U"I can understand that. Tell me more. ", U"I can see that. Tell me more. ", U"I follow that. Tell me more. ",
    U"I can follow that. Tell me more. ", U"I get that. Tell me more. ", U"I understand that. Tell me more. ",
};

// SympathyHandler.
constexpr TextView kSympathyExclusions[] = {
    U"*who *", U"*what *", U"*[?]*", U"*are you *", U"*have you *", U"*do you *", U"*you feel *", U"*you seem *",
    U"*you look *", U"*you resemble *",
};
constexpr TextView kSympathyAtOnce[] = {
    U"*not *ok*", U"*not *okay*", U"*don*t have*", U"*might not*", U"*don*t like*", U"*dosen*t like*",
    U"*don*t enjoy*", U"*not help*", U"*don*t understand*", U"*don*t know*", U"*not sexy*", U"*don*t care*",
    U"*dosen*t care*", U"*don*t feel*", U"*dosen*t feel*", U"*not happy*", U"*not too happy*", U"*not fun*",
    U"*not beautiful*", U"*not attractive*", U"*not handsome*", U"*not having fun*", U"*not enjoy*",
    U"*not having a good*", U"*not joy*", U"*not nice*", U"*not joking*", U"*wasn*t joking*", U"*not funny*",
    U"*wasn*t funny*", U"*not smile*", U"*not a laugh*", U"*don*t make fun*", U"*not a joke*",
};
constexpr TextView kSympathyNot[] = {U"*not *"};
// These are substring triggers, so short stems such as "*miss*" or "*sad*" also fire inside longer
// words.
constexpr TextView kSympathyTriggers[] = {
    U"*wrong*", U"*hurt*", U"*damage*", U"*harm*", U"*abuse*", U"*mistreat*", U"*injure*", U"*wound*", U"*torture*",
    U"*torment*", U"*agony*", U"*upset*", U"*trouble *", U"*stress*", U"*feel bad*", U"*cry*", U"*tears*", U"*broke*",
    U"*poor*", U"*pain*", U"*sad*", U"*unhappy*", U"*lost*", U"*grieve*", U"*ache*", U"*suffer*", U"*misery*",
    U"*harrow*", U"*distress*", U"*harass*", U"*anguish*", U"*dejected*", U"*depress*", U"*joyless*", U"*dismal*",
    U"*gloom*", U"*dreary*", U"*no money*", U"*beggar*", U"*doom*", U"*missing*", U"*absent*", U"*miss*",
    U"*surrender*", U"*give up*", U"*fail*", U"*failed*", U"*failure*", U"*fails*", U"*:(*", U"*:((*", U"*;(*",
    U"*leave me*", U"*left me*", U"*gone*", U"*left us*", U"*no longer with us*", U"*die*", U"*passed away*",
    U"*succumb*", U"*ill *", U"*sick*", U"*disease*", U"*unwell*", U"*lousy*", U"*rot *", U"*tired*", U"*weary*",
    U"*hospital*", U"*clinic*", U"*medic*", U"*bug*", U"*flaw*", U"*tear*", U"*spoil*", U"* rob*", U"*stole*",
    U"*rage*", U"*unable*", U"*sorrow*", U"*drown*", U"*electrocuted*", U"*cancer*", U"*heart attack*", U"*unhealth*",
    U"* hate*", U"*confused*", U"*trouble*", U"*unfunny*", U"*anger *", U"*angry*", U"*mad*", U"*sucks*", U"*pissed*",
    U"*annoy*", U"*irritate*", U"*no fun*", U"*no joy*", U"*no joke*", U"*no laugh*", U"*no pleasure*",
};
constexpr TextView kSympathyReplies[] = {
    U"I am really sorry to hear that. I feel sad.  ", U"I am really sorry. I feel sad to hear that. ",
    U"I am sorry to hear that. I feel really bad. ", U"I feel really bad about that. I am sorry. ",
    U"I am sorry to hear that. I feel really sad about this.",
    U"I feel really sorry hearing this. It makes me feel really sad.  ",
    U"I am really sorry hearing that. I feel really sad to hear this.",
    U"I am really sorry. It makes me feel sad hearing that.   ",
    U"I am sorry to hear that. I feel really bad about this. ", U"I am really sorry to hear this. I feel sad. ",
    U"I am so sorry to hear that. I feel really bad. ",
};

// ChatRequestHandler.
constexpr TextView kChatRequestExclusions[] = {
    U"*not*", U"*hate*", U"*dislike*", U"*do not*", U"*don't*", U"*dont*", U"*what*",
};
// Checked before kApologyDemands; the shared exclusion list, tested first, screens both branches.
constexpr TextView kChatTriggers[] = {
    U"*i *have *question*", U"*i *ask *you*", U"*i *wonder* *something*", U"*you *tell *me *something*",
    U"*tell *me *something*", U"*help *me*", U"*i *need *help*", U"*i *need *opinion*", U"*you* *free[?]*",
    U"*you* *free *[?]*", U"*you* *got *time[?]*", U"*you* *got *time *[?]*", U"*you* *chat[?]*", U"*chat* *me*",
    U"*chat* *you*", U"*let* *chat*", U"*you* *talk[?]*", U"*talk* *me*", U"*talk* *you*", U"*let* *talk*",
    U"*you* *speak[?]*", U"*speak* *me*", U"*speak* *you*", U"*let* *speak*", U"*let* *play*", U"*wanna* *chat*",
    U"*want to *chat*", U"*let* *hang out*", U"*wanna* *hang out*", U"*want to *hang out*", U"*wanna* *play*",
    U"*want to *play*", U"*wanna* *fool around*", U"*want to *fool around*",
};
// These whole words are removed from InMessage itself before it is echoed back in the reply.
constexpr TextView kChatRemovedWords[] = {U"you", U"i", U"my", U"your", U"me", U"with"};
// Each reply starts with "? " so the trimmed message before it reads as a question.
constexpr TextView kChatReplies[] = {
    U"? Sure thing. You have something in mind? ", U"? Okay. I'm not heading anywhere soon.", U"? Sure. I like that.",
    U"? No problem. Lets get going.", U"? Sure. Lets get down to it.",
};
constexpr TextView kApologyDemands[] = {
    U"*say *sorry *you*", U"*say *sorry *your*", U"*say *sorry *to me*", U"*you *hurt *me*", U"*you *hurt *my*",
    U"*apologize *to me*", U"*tell me *you *sorry*", U"*say *sorry *now*", U"*you *me *feel *bad*",
    U"*you *me *feel *hurt*", U"*you *me *feel *pain*",
};
constexpr TextView kApologyReply[] = {U"I am sorry for that. Please accept my apology "};

// LastResortHandler: the rewrites in order, then A + M + B + M + " ? ".
constexpr Rewrite kLastResortRewrites[] = {
    {U"what is like", U"the reason why I should like"},
    {U"do you like", U"the reason why I should like"},
    {U"what is", U"anything about"},
    {U"what are", U"anything about"},
    {U"who are", U"anything about"},
    {U"who is", U"anything about"},
    {U"where is", U"anything about"},
    {U"what can you get", U"what could you get"},
    {U"where can you", U"anything about"},
    {U"can you", U"anything about"},
    {U"play", U"playing"},
    {U"paint", U"painting"},
    {U"anything about", U""},
    {U"I", U"you"},
    {U"your", U"my"},
};
constexpr Framed kLastResortFrames[] = {
    {U"I'm sorry, I can't tell you much about ", U" Would you tell me about "},
    {U"I'm really sorry. I don't know about ", U"  Maybe you can tell me about "},
    {U"I'm sorry, I have no idea about ", U" Will you tell me about "},
    {U"I'm sorry, I don't know anything about ", U" Could you tell me about "},
    {U"I'm sorry, I don't know about ", U" Can you tell me about "},
};

// Tested in this order. kAgree is shared by three groups, so the agreement wording does not show
// which test fired.
constexpr ReplyGroup kYesNoGroups[] = {
    {kAgreeFirst, kAgree},
    {kUnderstandFirst, kUnderstand},
    {kAgreeSecond, kAgree},
    {kUnderstandSecond, kUnderstand},
    {kAgreeThird, kAgree},
    {kSmiley, kSmileyReply},
    {kCheerUp, kCheerUpReply},
};

constexpr ReplyGroup kThanksGroups[] = {
    {kThanks, kThanksReply},
    {kBoo, kBooReply},
    {kNoProblem, kNoProblemReply},
    {kSorry, kSorryReply},
};
// From this group on, the message is remembered as well.
constexpr int kFirstRememberedThanks = 2;

constexpr ReplyGroup kUserFeelingsGroups[] = {
    {kDontKnow, kDontKnowReply},
    {kFeelings, kFeelingsReplies},
};

}  // namespace

// RunFamily's result is ignored here, so a yes/no answer is never remembered.
void YesNoHandler(SmartArse& b) { RunFamily(b, {}, kYesNoGroups); }

void ThanksHandler(SmartArse& b) {
  // Only the groups at index 2 and above, kNoProblem and kSorry, store the message with
  // RememberStep.
  if (RunFamily(b, kThanksExclusions, kThanksGroups) >= kFirstRememberedThanks) RememberStep(b);
}

void ReallyHandler(SmartArse& b) {
  // When PreviousReplyRule returns true, the step stops without setting a reply of its own.
  if (!MatchesAnyPattern(b.InMessage, kReallyTriggers)) return;
  if (PreviousReplyRule(b)) return;
  b.OutMessage = OneOf(b, kReallyReplies);
}

void AboutWhatHandler(SmartArse& b) {
  if (!MatchesAnyPattern(b.InMessage, kAboutWhatTriggers)) return;
  if (PreviousReplyRule(b)) return;
  b.OutMessage = OneOf(b, kAboutWhatReply);
}

void WhyHandler(SmartArse& b) {
  if (!MatchesAnyPattern(b.InMessage, kWhyTriggers)) return;
  if (PreviousReplyRule(b)) return;
  // The previous reply is framed here, not the user's message.
  b.OutMessage = OneFramed(b, kWhyFrames, b.PreviousOutMessage);
}

void WhatElseHandler(SmartArse& b) {
  if (!MatchesAnyPattern(b.InMessage, kWhatElseTriggers)) return;
  b.OutMessage = OneOf(b, kWhatElseReply);
}

void WhatDidYouSayHandler(SmartArse& b) {
  // Messages about saying, telling, quoting or announcing are refused before any trigger is tried.
  if (MatchesAnyPattern(b.InMessage, kWhatDidYouSayExclusions)) return;
  const bool direct = MatchesAnyPattern(b.InMessage, kWhatDidYouSayDirect);
  // Direct triggers skip the second exclusion list; otherwise Triggered must accept the looser
  // second list.
  if (!direct && !Triggered(b, kWhatDidYouSaySecondExclusions, kWhatDidYouSaySecond)) return;
  // The chosen reply is followed straight by PreviousOutMessage, for example "You'll work it
  // out... " plus the last answer.
  b.OutMessage = OneOf(b, kWhatDidYouSayReplies) + b.PreviousOutMessage;
}

void ForgetfulnessHandler(SmartArse& b) {
  if (!Triggered(b, kForgetfulnessExclusions, kForgetfulnessTriggers)) return;
  b.OutMessage = OneOf(b, kForgetfulnessReplies);
  // The message is remembered only after the reply has been set.
  RememberStep(b);
}

void UserFeelingsHandler(SmartArse& b) {
  // Any matched group, at index 0 or above, also remembers the message.
  if (RunFamily(b, kUserFeelingsExclusions, kUserFeelingsGroups) >= 0) RememberStep(b);
}

void SympathyHandler(SmartArse& b) {
  // Questions and remarks about the bot, such as "are you sad", are excluded before any bad news
  // is looked for.
  if (MatchesAnyPattern(b.InMessage, kSympathyExclusions)) return;
  // Bad news said with "not" is taken at once; any other "not" is no news.
  if (!MatchesAnyPattern(b.InMessage, kSympathyAtOnce) && !Triggered(b, kSympathyNot, kSympathyTriggers)) return;
  b.OutMessage = OneOf(b, kSympathyReplies);
  RememberStep(b);
}

void ChatRequestHandler(SmartArse& b) {
  // Exclusions come first and block both the chat and the apology branches, so any message
  // containing "not" or "what" is left alone.
  if (MatchesAnyPattern(b.InMessage, kChatRequestExclusions)) return;
  if (MatchesAnyPattern(b.InMessage, kChatTriggers)) {
    for (TextView word : kChatRemovedWords) ReplaceWord(word, U"", b.InMessage);
    b.OutMessage = b.InMessage + OneOf(b, kChatReplies);
    return;
  }
  // Reached only when no chat trigger matched; "you hurt me" gets the apology here.
  if (MatchesAnyPattern(b.InMessage, kApologyDemands)) b.OutMessage = OneOf(b, kApologyReply);
}

void LastResortHandler(SmartArse& b) {
  // Only questions reach the rewrites; AcknowledgeStatement, earlier in the chain, takes the rest.
  if (!Contains(b.InMessage, U"?")) return;
  ApplyRewrites(kLastResortRewrites, b.InMessage);
  b.OutMessage = OneFramed(b, kLastResortFrames, b.InMessage) + b.InMessage + U" ? ";
}

}  // namespace zerelda
