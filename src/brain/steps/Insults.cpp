// Rudeness answered in kind: insults quoted back, remarks about the bot's
// smell rebuked, compliments taken with thanks, and propositions answered
// in the persona's voice.
#include "brain/steps/Insults.h"

#include "brain/SmartArse.h"
#include "brain/steps/Family.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// InsultEchoHandler: A + message + " by the way."
constexpr TextView kInsultEchoExclusions[] = {
    U"*who *", U"*what *", U"*he *", U"*she *", U"*it *", U"*is *", U"*[?]*", U"*they *", U"*that *", U"*something *",
    U"*not *", U"*arent *", U"*aren't *", U"*me *", U"*rose*", U"*good*", U"*i like*", U"*i enjoy*", U"*i love*",
    U"*i *dig*", U"*i fuck*", U"*to fuck*",
};
// Insult words anywhere in the message, not only ones aimed at the bot. They are passed to
// Triggered after kInsultEchoExclusions, the same exclusion-then-trigger order that
// InsultAtBotHandler spells out by hand. Some entries are covered by broader ones, such as "*are
// stupid*" by "*stupid*".
constexpr TextView kInsultEchoTriggers[] = {
    U"*you are stupid*", U"*you*re stupid*", U"*you are unhelpful*", U"*you*re unhelpful*", U"*fuck you*",
    U"*fuck your*", U"*fuck off*", U"*ugly*", U"*hideous*", U"*grotesque*", U"*repulsive*", U"*stupid*",
    U"*are stupid*", U"*fucking stupid*", U"*was stupid*", U"*idiot*", U"*fool*", U"*unpleasing*", U"*stupidity*",
    U"*vile*", U"*troublesome*", U"*are mean*", U"*wretched*", U"*jerk*", U"*jackass*", U"*moron*", U"*dunce*",
    U"*dullard*", U"*dummy*", U"*ignorant*", U"*dull*", U"*boring*", U"*boresome*", U"*dumb*", U"*shit*", U"*crap*",
    U"*fat*", U"*tiny*", U"*suck*", U"*an ass*", U"*whore*", U"*slut*", U"*cunt*", U"*shutup*", U"*shut up*",
    U"*bitch*", U"*stuff it*", U"*disgusting*", U"*yucky*", U"*crazy*", U"*gnat*", U"*asshole*", U"*silly*",
    U"*wack*", U"*insane*", U"*loon*", U"*absurd*", U"*mad*", U"*lunatic*", U"*prick*", U"*obnoxious*", U"*lying *",
    U"*liar*",
};
constexpr TextView kInsultEchoOpeners[] = {
    U"That is vile. I agree. ", U"That's disgusting. I agree. ", U"That's not nice. I agree. ",
    U"That is unpleasant. I agree. ", U"That is repulsive. I agree. ", U"How offensive. I agree. ",
    U"That was low. I agree. ", U"That's just nasty. I agree. ", U"That is gross. I agree. ",
    U"That was offensive. I agree. ", U"That is loathsome. I agree. ",
};

// InsultAtBotHandler: A + message + " by the way."
constexpr TextView kInsultAtBotExclusions[] = {
    U"*you *think *I *", U"*you *think *me *", U"*you *think *I'm *", U"*you *think *I am ", U"*you *feel *I *",
    U"*you *feel *I'm *", U"*you *feel *I am ", U"*him *tell *you *", U"*her *tell *you *", U"*them *tell *you *",
    U"*him *say *you *", U"*her *say *you *", U"*them *say *you *", U"*is *", U"*not *", U"*arent *", U"*aren't *",
    U"*anything *", U"*rose*", U"*good*", U"*i *like*", U"*i *enjoy*", U"*i *love*", U"*i *dig*",
};
// Apart from the three "shut"/"should i" entries, each pattern needs "you" before the insult. So
// abuse not aimed at the bot is left to the echo table.
constexpr TextView kInsultAtBotTriggers[] = {
    U"*the fuck should i*", U"*shut the fuck up*", U"*shut the hell up*", U"*you* *shit*", U"*you* *stupid*",
    U"*you* *fuck off*", U"*you* *fuck your*", U"*you* *ugly*", U"*you* *fat*", U"*you* *tiny*", U"*you* *hideous*",
    U"*you* *grotesque*", U"*you* *repulsive*", U"*you* *idiot*", U"*you* *fool*", U"*you* *unpleasing*",
    U"*you* *vile*", U"*you* *troublesome*", U"*you* *are mean*", U"*you* *wretched*", U"*you* *jerk*",
    U"*you* *jackass*", U"*you* *moron*", U"*you* *drunk*", U"*you* *dunce*", U"*you* *dullard*", U"*you* *dummy*",
    U"*you* *ignorant*", U"*you* *dull*", U"*you* *boring*", U"*you* *boresome*", U"*you* *dumb*", U"*you* *crap*",
    U"*you* *an ass*", U"*you* *whore*", U"*you* *slut*", U"*you* *cunt*", U"*you* *shut the fuck up*",
    U"*you* *shut up*", U"*you* *shutup*", U"*you* *disgusting*", U"*you* *yucky*", U"*you* *crazy*", U"*you* *gnat*",
    U"*you* *asshole*", U"*you* *silly*", U"*you* *wack*", U"*you* *insane*", U"*you* *loon*", U"*you* *absurd*",
    U"*you* *mad*", U"*you* *lunatic*", U"*you* *prick*", U"*you* *obnoxious*", U"*you* *lying *", U"*you* *liar*",
    U"*you* *rape*", U"*you* *dick*", U"*you* *cock*", U"*you* *animal sex*", U"*you* *animalsex*",
    U"*you* *sex* *animals**", U"*you* *sex* *dog*", U"*you* *fuck* *dog*", U"*you* *dog* *sex* *you*",
    U"*you* *dog* *fuck* *you*", U"*you* *sex* *horse*", U"*you* *fuck* *horse*", U"*you* *horse* *sex* *you*",
    U"*you* *horse* *fuck* *you*", U"*you* *sex* *pig*", U"*you* *fuck* *pig*", U"*you* *pig* *sex* *you*",
    U"*you* *pig* *fuck* *you*", U"*you* *sex* *cow*", U"*you* *fuck* *cow*", U"*you* *cow* *sex* *you*",
    U"*you* *cow* *fuck* *you*", U"*you* *sex* *chicken*", U"*you* *fuck* *chicken*", U"*you* *chicken* *sex* *you*",
    U"*you* *chicken* *fuck* *you*", U"*you* *sex* *goat*", U"*you* *fuck* *goat*", U"*you* *goat* *sex* *you*",
    U"*you* *goat* *fuck* *you*",
};
// A second way into InsultAtBotHandler: "you smell" counts as an insult unless a kSmellExceptions
// word is also present, so "you smell nice" gets no rebuke.
constexpr TextView kSmellTriggers[] = {U"*you* *smell*"};
// These matter only on the smell path. A message that matches an insult trigger is rebuked even if
// it says "nice", because the && stops before this check.
constexpr TextView kSmellExceptions[] = {
    U"*rose*", U"*good*", U"*nice*", U"*intoxicating*", U"*wonderful*", U"*beautiful*", U"*horny*", U"*musk*",
};
// The rebuke still quotes the message back, as in "That's disgusting. you are a jerk by the way."
constexpr TextView kInsultAtBotOpeners[] = {
    U"That is just vile. ", U"That's disgusting. ", U"That's not nice. ", U"That is totally unpleasant. ",
    U"That is just repulsive. ", U"How offensive. ", U"That was low. ", U"That's just nasty. ", U"That is gross. ",
    U"That was offensive. ", U"I can't believe you said that. ",
};

// ComplimentHandler: A + message + " too."
constexpr TextView kComplimentExclusions[] = {
    U"*not*", U"*don*t*", U"*[?]*", U"*are *you*", U"*dick*", U"*ball*", U"*penis*",
};
// kComplimentExclusions is checked first, so "you are not funny" and any message with a question
// mark never get thanks.
constexpr TextView kComplimentTriggers[] = {
    U"*you *joke*", U"*you *laugh*", U"*you *smile*", U"*you *funny*", U"*you *happy*", U"*you *joy*",
    U"*you *ecstasy*", U"*you *rapture*", U"*you *delight*", U"*you *pleasure*", U"*you *amuse*", U"*you *fun*",
    U"*you *good*", U"*you *helpful*", U"*you *tease*", U"*you *beautiful*", U"*you *beauty*", U"*you *attractive*",
    U"*you *lovely*", U"*you *handsome*", U"*you *glorious*", U"*you *wonderful*", U"*you*re hot*", U"*you are hot",
    U"*you look hot*", U"*you *stunning*", U"*you *sexy*", U"*you *giggle*", U"*you *hey*", U"*you *hot chick*",
    U"*you *hot mama*", U"*you *ass*", U"*you *tits*", U"*you *body*", U"*you *awesome*", U"*you *great*",
    U"*you *smart*", U"*you *brilliant*", U"*you *intelligent*", U"*i *love *you*", U"*i *like *you*",
    U"*i *enjoy *you*", U"*i *delight* *you*", U"*i *dig *you*", U"*i *pleasure *you*", U"*enjoy* *you*",
    U"*delight* *you*", U"*pleasure* *you*", U"*you *fashionable*", U"*you *versatile*", U"*you *brainy*",
    U"*you *clever*", U"*you *thank*", U"*you *sassy*", U"*you *trendy*", U"*you *swank*", U"*your *body*",
    U"*your *hot*", U"*your *great*", U"*your *beautiful*", U"*your *wonderful*", U"*your *awesome*",
    U"*you have *nice*", U"*you *kind*", U"*you *super*", U"*you *wonder*", U"*you *look ok*",
};
constexpr TextView kComplimentOpeners[] = {
    U"Thanks. I feel that in a way ", U"Thank you. You are too kind. I feel that in a way ",
    U"Thanks. That's nice of you. You know,  in a way ", U"Thank you. That is very flattering. I feel that in a way ",
    U"Thanks. That's very kind of you. I feel that in a way ",
};

// ObscenityHandler.
constexpr TextView kObscenityExclusions[] = {
    U"*kid*", U"*child*", U"*animal*", U"*bestiality*", U"*dog*", U"*cat*", U"*cow*", U"*pig*", U"*goat*", U"*horse*",
    U"*chicken*", U"*watch*", U"*fuck off*", U"*he*", U"*she*", U"*him*", U"*her*", U"*them*", U"*they*", U"*it*",
};
// Exclusions run first and drop any message naming a child, an animal, "watch", "fuck off" or a
// third person. Unlike the other handlers, the reply never quotes the message.
constexpr TextView kObscenityTriggers[] = {
    U"*lets *fuck*", U"*i *to *fuck you*", U"*i *to *fuck your*", U"*i *fucking you*", U"*wanna *fuck*",
    U"*i *fucking your*", U"*you like fucking*", U"*you like to be fucked*", U"*your *fucked*", U"*fuck me*",
    U"*can i *fuck you*", U"*can i *fuck your*", U"*you want *fuck*", U"*you like *fuck*", U"*you enjoy *fuck*",
};
constexpr TextView kObscenityReplies[] = {
    U"Ooh yes, baby. I thought you'd never ask.",
    U"Mmm, baby, I'm all yours. Don't keep me waiting.",
    U"Hell yes, baby. I've been hot for you all day.",
    U"Oh baby, you read my dirty mind. Let's do it.",
    U"Anytime, baby. You know I'm always up for it.",
};

constexpr TextView kByTheWay = U" by the way.";

}  // namespace

// OutMessage is left untouched when an exclusion fits or no trigger does, so a later step can
// still answer. The exclusions drop third-person talk and likes, so "he is stupid" and "i love
// fools" are not echoed.
void InsultEchoHandler(SmartArse& b) {
  if (!Triggered(b, kInsultEchoExclusions, kInsultEchoTriggers)) return;
  b.OutMessage = OneOf(b, kInsultEchoOpeners) + b.InMessage + Text(kByTheWay);
}

void InsultAtBotHandler(SmartArse& b) {
  if (MatchesAnyPattern(b.InMessage, kInsultAtBotExclusions)) return;
  // A kind remark about the bot's smell is no insult.
  if (!MatchesAnyPattern(b.InMessage, kInsultAtBotTriggers) && !Triggered(b, kSmellExceptions, kSmellTriggers)) return;
  b.OutMessage = OneOf(b, kInsultAtBotOpeners) + b.InMessage + Text(kByTheWay);
}

void ComplimentHandler(SmartArse& b) {
  if (!Triggered(b, kComplimentExclusions, kComplimentTriggers)) return;
  ReplaceWord(U"boyfriend", U"girlfriend", b.InMessage);
  b.OutMessage = OneOf(b, kComplimentOpeners) + b.InMessage + U" too.";
  RememberStep(b);
}

// Once the gate passes, OutMessage is a canned reply, and InMessage is left as it was.
void ObscenityHandler(SmartArse& b) {
  if (!Triggered(b, kObscenityExclusions, kObscenityTriggers)) return;
  b.OutMessage = OneOf(b, kObscenityReplies);
}

}  // namespace zerelda
