// Greetings and farewells: the start-up greeting, answers to "hello" that
// depend on the last reply and on whom the bot believes it is talking to,
// "how are you" by the time of day, and goodbyes.
#include "brain/steps/Greetings.h"

#include "brain/SmartArse.h"
#include "brain/steps/Family.h"
#include "core/Random.h"
#include "text/DateFormat.h"
#include "text/Numbers.h"
#include "text/Pattern.h"

namespace zerelda {

namespace {

// A + time + B + weekday + C; without the weekday, A + time + B.
struct GreetingFrame {
  // Text before the time. The time is formatted as "H:mm am/pm" and appended directly after it, so
  // the spacing around the time lives in a and b.
  TextView a;
  TextView b;
  TextView c;
  // When false, c is never used and b closes the greeting; the seventh evening frame is the only
  // one built that way.
  bool weekday;
};

// A message that holds `pattern` is a greeting when it greets with "Good " + word.
struct GreetingPair {
  // A cheap first check; GreetsWithGood then requires one of the exact "Good " + word forms.
  TextView pattern;
  TextView word;
};

struct HowAreYouReply {
  TextView morningOpener;
  TextView laterOpener;
  TextView morning;
  TextView afternoon;
  TextView evening;
};

// A row of the goodbye table; the first row whose pattern matches gives the reply.
struct Goodbye {
  TextView pattern;
  TextView reply;
};

// StartupGreeting: the plain greeting, then A + time + B + weekday + C for each period.
constexpr TextView kStartupPlain[] = {U"Hello there. My name is Zerelda.  How's the world treating you?"};
// StartupGreeting picks one of the eight frames for the current period at random.
constexpr GreetingFrame kMorningGreetings[] = {
    {U"Hi there. The time is ", U" . Hope you're having a wonderful  ", U"  morning. My name is Zerelda. How are you feeling?", true},
    {U"Hello there. I'm Zerelda. The time is ", U" . How are we this ", U" morning? ", true},
    {U"Hi. Good to see you again. I go by Zerelda.  The time is ", U" . How's it going for you this ", U"  morning? ", true},
    {U"Hi as always. You can call me Zerelda.  The time is ", U" . A wonderful  ", U"  morning to you. How's everything going for you? ", true},
    {U"Hi there, good, looking.  My name is Zerelda.  The time is ", U" . I'm glad to see you this  ", U"  morning.  How's it going for you?  ", true},
    {U"Hi there. Greetings to you.  I'm Zerelda.  The time is ", U" . Good morning. How's the world treating you this  ", U"?", true},
    {U"Hi. It's so good to see you. I go by Zerelda.  The time is ", U" . How are we this  ", U"  morning? ", true},
    {U"I'm glad you're back. You can call me Zerelda. Hello again.  The time is ", U" . A wonderful  ", U"  morning to you. What's the latest news? ", true},
};
constexpr GreetingFrame kAfternoonGreetings[] = {
    {U"Hi there. The time is ", U" .  Hope you're having a wonderful  ", U" afternoon. My name is Zerelda. How are you feeling?", true},
    {U"Hello there. I'm Zerelda. The time is ", U" .  How are we this  ", U"  afternoon? ", true},
    {U"Hi. Good to see you again. I go by Zerelda. The time is ", U" .  How's it going for you this  ", U"  afternoon? ", true},
    {U"Hi as always. You can call me Zerelda.  The time is ", U" .  A wonderful  ", U"  afternoon to you. How's everything going for you? ", true},
    {U"Hi there good looking.  My name is Zerelda. The time is ", U" .  I'm glad to see you this  ", U"  afternoon.  How's it going for you?  ", true},
    {U"Hi there. Greetings to you.  I'm Zerelda. The time is ", U" .  Good afternoon. How's the world treating you this  ", U" ?", true},
    {U"Hi. It's so good to see you. I go by Zerelda.  The time is ", U" .  How are we this  ", U" afternoon? ", true},
    {U"I'm glad you're back. You can call me Zerelda. Hello again.  The time is ", U" .  A wonderful  ", U" afternoon to you. What's the latest news? ", true},
};
constexpr GreetingFrame kEveningGreetings[] = {
    {U"Hi there.  The time is ", U" .  Hope you're having a wonderful  ", U" evening. My name is Zerelda. How are you feeling?", true},
    {U"Hello there. I'm Zerelda.  The time is ", U" .  How are we this  ", U" evening? ", true},
    {U"Hi. Good to see you again. I go by Zerelda. The time is ", U" .  How's it going for you this ", U"  evening? ", true},
    {U"Hi as always. You can call me Zerelda. The time is ", U" .   A wonderful ", U"  evening to you. How's everything going for you? ", true},
    {U"Hi there good looking.  My name is Zerelda. The time is ", U" .  I'm glad to see you this ", U"  evening.  How's it going for you?  ", true},
    {U"Hi there. Greetings to you.  I'm Zerelda. The time is ", U" .  Good evening. How's the world treating you this  ", U" ?", true},
    {U"Hi. It's so good to see you. I go by Zerelda. The time is ", U" .  How are we this evening? ", U"", false},
    {U"I'm glad you're back. You can call me Zerelda. Hello again. The time is ", U" .  A wonderful ", U"  evening to you. What's the latest news? ", true},
};

// GreetingHandler: is the message a greeting?
constexpr TextView kGreetingOpeners[] = {
    U"Hello*", U"Hi[!a-z]*", U"Greetings*", U"Howdy*", U"Evenin*.", U"Lo.", U"Heya[!a-z]*.", U"Hola*.", U"Gidday.",
    U"*hail*.",
};
// Each row pairs a loose containment pattern with the word that GreetsWithGood must then find in a
// proper greeting form.
constexpr GreetingPair kGreetingPairs[] = {
    {U"*Good day*", U"Day"},
    {U"*good evening*", U"evening"},
    {U"*good morning*", U"morning"},
    {U"*good afternoon*", U"afternoon"},
};
// These words rule out the time-of-day and "Hey" forms only. They are checked after the openers
// and the Good pairs, so "Hello, that was fun." is still a greeting.
constexpr TextView kGreetingNotFirst[] = {U"*that*", U"*they*", U"*this*"};
constexpr TextView kTimeOfDayGreetings[] = {U"Morning*.", U"*Afternoon*.", U"*Evening*."};
// These exclusions guard only the final "Hey" check. A message that already matched a time-of-day
// pattern is a greeting even if it holds one of these words.
constexpr TextView kGreetingNotSecond[] = {
    U"*he *", U"*hey there *", U"*hey you *", U"*hey, you *", U"*hey I *", U"*hey, I *", U"*hey are *",
    U"*hey, are *", U"*hey cheer *", U"*hey, cheer *", U"*hey dont *", U"*hey, dont *", U"*hey don't *",
    U"*hey, don't *", U"*hey do not *", U"*hey, do not *", U"*hey, tell *", U"*hey tell *", U"*she *", U"*do *",
    U"*what *", U"*think *", U"*let*", U"*you wanna*",
};
// "Hey" followed by a non-letter, with the message ending in a period, so "Heyday." does not
// count.
constexpr TextView kHeyGreeting[] = {U"Hey[!a-z]*."};

// The greeting words that the last reply may begin with.
constexpr TextView kGreetingWords[] = {
    U"Hello", U"Hi", U"Howdy", U"Greetings", U"good evening", U"Good morning", U"Good afternoon",
};

// HowAreYouHandler: opener + weekday + closing of the period.
constexpr TextView kHowAreYouExclusions[] = {
    U"*what*", U"*going*", U"*will*", U"*try*", U"*that*", U"*talk*", U"*speak*", U"*ed*", U"*to *", U"*about *",
    U"*on *", U"*concern*", U"*regard*", U"*look*",
};
// Each of these holds "with", so they are tried before the "with" exclusion that applies to the
// general triggers.
constexpr TextView kHowAreYouWithYou[] = {
    U"*how goes it with you*", U"*how* *it hanging with you*", U"*how* *it going with you*",
    U"*how* *it goes with you*", U"*how* *goes it with you*", U"*how* *things with you*",
    U"*how* *everything with you*",
};
// Used as the exclusion list of Triggered. A message containing "with" gets an answer only through
// kHowAreYouWithYou.
constexpr TextView kHowAreYouWith[] = {U"*with*"};
constexpr TextView kHowAreYouTriggers[] = {
    U"*how are we*", U"*how *are you*", U"*how *you *doing*", U"*how *you *working*", U"*how *you *behaving*",
    U"*how *you *feeling*", U"*how *you *responding*", U"*how *you *performing*", U"*how *you *operating*",
    U"*how *you *reacting*", U"*how *you *functioning*", U"*how *you *job*", U"*how *you *task*", U"*how goes it*",
    U"*how* *it hanging*", U"*how* *it going*", U"*how* *it goes*", U"*how* *goes it*", U"*how* *things*",
    U"*how* *everything*", U"*you *ok*", U"*you *okay*", U"*you *fine*", U"*you *better*", U"*you *well*",
    U"*you *allright*", U"*you feeling *nice*", U"*you *happy*", U"*you *right*", U"*you *correct*", U"*you *joy*",
    U"*you *sad*", U"*you *pain*", U"*you *unwell*", U"*you *sick*", U"*you *satisfied*", U"*you *content*",
    U"*you *glad*", U"*you *cheer*", U"*you *enjoy*", U"*you *delight*", U"*you *despair*", U"*you *desperation*",
    U"*you *misery*", U"*you *sorrow*", U"*you *miserable*", U"*you *down*", U"*you *depressed*", U"*you *inspire*",
    U"*you *gloom*", U"*you *lively*", U"*you *feel*",
};
// Eleven rows; HowAreYouHandler draws one at random on each answer. The last row differs by
// period: "baby" sits in the morning opener but in the afternoon and evening closings.
constexpr HowAreYouReply kHowAreYouReplies[] = {
    {U"I'm fine this  ", U"I'm fine this  ", U" morning. Thanks.", U" afternoon. Thanks.", U" evening. Thanks."},
    {U"It's going fine this ", U"It's going fine this ", U" morning. Sort of. Thanks for asking.", U" afternoon. Sort of. Thanks for asking.", U" evening. Sort of. Thanks for asking."},
    {U"I'm feeling Ok this ", U"I'm feeling Ok this ", U" morning. Thanks.", U" afternoon. Thanks.", U" evening. Thanks."},
    {U"I'm great this ", U"I'm great this ", U" morning. Thanks.", U" afternoon. Thanks.", U" evening. Thanks."},
    {U"I'm not too bad this  ", U"I'm not too bad this  ", U" morning.  Thanks for asking.", U" afternoon.  Thanks for asking.", U" evening.  Thanks for asking."},
    {U"I'm doing just fine this ", U"I'm doing just fine this ", U" morning. Thanks.", U" afternoon. Thanks.", U" evening. Thanks."},
    {U"I'm ok this  ", U"I'm ok this  ", U" morning. Thanks.", U" afternoon. Thanks.", U" evening. Thanks."},
    {U"Well, I've been better. But I'm ok this ", U"Well, I've been better. But I'm ok this ", U" morning. Thanks for asking.", U" afternoon. Thanks for asking.", U" evening. Thanks for asking."},
    {U"Well, I've been in worse before. But I'm ok this ", U"Well, I've been in worse before. But I'm ok this ", U" morning. Thanks for asking.", U" afternoon. Thanks for asking.", U" evening. Thanks for asking."},
    {U"Well, I think I'm still in one piece.  But I'm ok this ", U"Well, I think I'm still in one piece.  But I'm ok this ", U" morning.  Thanks for asking.", U" afternoon.  Thanks for asking.", U" evening.  Thanks for asking."},
    {U"I'm ready to roll baby this ", U"I'm ready to roll this ", U" morning.  Thanks for asking.", U" afternoon, baby.  Thanks for asking.", U" evening, baby.  Thanks for asking."},
};

// GoodbyeHandler.
constexpr TextView kGoodbyeExclusions[] = {
    U"*who *", U"*what *", U"*he *", U"*she *", U"*him *", U"*her *", U"*them *", U"*is *", U"*it *", U"*[?]*",
    U"*said *", U"*they *", U"*that *", U"*something *", U"*not *",
};
// The goodbye replies, by the letters they go by.
constexpr TextView kW = U"I'm sorry to see you go, I'll be waiting";
// The letter names let the goodbye table below stay one short row per pattern.
constexpr TextView kY = U"I feel sad to see you leaving. Goodbye.";
constexpr TextView kG = U"I feel sad to see people leaving. Goodbye.";
constexpr TextView kP = U"I feel sad to see people leaving.";
constexpr TextView kT = U"Yes, take care.";
// The first match wins, so order matters: "Goodbye, take care." hits "*bye*." long before "*take
// care*." and gets kY rather than kT.
constexpr Goodbye kGoodbyes[] = {
    {U"*going away*.", kW},
    {U"*going for*.", kW},
    {U"*have to stop for*.", kW},
    {U"*have to stop now*.", kW},
    {U"*be right back*.", kW},
    {U"*i* be back*.", kW},
    {U"*brb*.", kW},
    {U"*bye*.", kY},
    {U"*see you later**.", kY},
    {U"*c u later**.", kY},
    {U"*cu later**.", kY},
    {U"*see ya later**.", kY},
    {U"*cya later**.", kY},
    {U"*gonna be leaving*.", kP},
    {U"*i* be leaving*.", kY},
    {U"*i* be going*.", kY},
    {U"*got to go*.", kG},
    {U"*me to go*.", kG},
    {U"*going to go*.", kG},
    {U"*gtg*.", kY},
    {U"*be leaving now*.", kP},
    {U"*be leaving*.", kP},
    {U"*have to go*.", kY},
    {U"*me to leave*.", kG},
    {U"*have to leave*.", kY},
    {U"*gonna leave*.", kP},
    {U"*going to leave*.", kG},
    {U"*gonna get going*.", kP},
    {U"*me to get going*.", kG},
    {U"*have to get going*.", kY},
    {U"*got to get going*.", kY},
    {U"*going to get going*.", kG},
    {U"*gonna exit*.", kP},
    {U"*have to exit*.", kP},
    {U"*got to exit*.", kP},
    {U"*me to exit*.", kP},
    {U"*going to exit*.", kG},
    {U"*tata*.", kY},
    {U"*gonna depart*.", kP},
    {U"*me to depart*.", kP},
    {U"*have to depart*.", kP},
    {U"*got to depart*.", kP},
    {U"*going to depart*.", kG},
    {U"*gonna quit*.", kP},
    {U"*me to quit*.", kP},
    {U"*have to quit*.", kP},
    {U"*got to quit*.", kP},
    {U"*going to quit*.", kP},
    {U"*gonna get away*.", kP},
    {U"*me to get away*.", kP},
    {U"*have to get away*.", kP},
    {U"*got to get away*.", kP},
    {U"*going to get away*.", kG},
    {U"*gonna move away*.", kP},
    {U"*me to move away*.", kP},
    {U"*have to move away*.", kP},
    {U"*got to move away*.", kP},
    {U"*going to move away*.", kG},
    {U"*gonna move along*.", kP},
    {U"*me to move along*.", kP},
    {U"*have to move along*.", kP},
    {U"*got to move along*.", kP},
    {U"*going to move along*.", kP},
    {U"*gonna hit the road**.", kP},
    {U"*me to hit the road**.", kP},
    {U"*have to hit the road**.", kP},
    {U"*got to hit the road**.", kP},
    {U"*going to hit the road**.", kP},
    {U"*adieu**.", kP},
    {U"*farewell**.", kP},
    {U"*cheerio**.", kP},
    {U"*good night*.", kP},
    {U"*goodnight**.", kP},
    {U"*call it quit**.", kP},
    {U"*punch out*.", kP},
    {U"*sleep call**.", kP},
    {U"*sleep is call**.", kP},
    {U"*take care*.", kT},
};

// An empty span for None tells StartupGreeting to keep its plain greeting.
std::span<const GreetingFrame> GreetingsOf(TimeOfDay period) {
  switch (period) {
    case TimeOfDay::Morning: return kMorningGreetings;
    case TimeOfDay::Afternoon: return kAfternoonGreetings;
    case TimeOfDay::Evening: return kEveningGreetings;
    case TimeOfDay::None: break;
  }
  return {};
}

// Four accepted forms: "Good " + word + " to you" followed by a non-letter, exactly "Good " + word
// + ".", a form ending in "sir.", or one ending in "my ...man.". For example, "Good morning."
// passes through the second form.
bool GreetsWithGood(TextView message, TextView word) {
  const Text w(word);
  return MatchesPattern(message, U"*Good " + w + U" to you[!a-z]*") || MatchesPattern(message, U"Good " + w + U".") ||
         MatchesPattern(message, U"good " + w + U" *sir.") || MatchesPattern(message, U"good " + w + U" my *[!a-z]man.");
}

// The order of these checks decides the result: openers and Good pairs accept first, then the
// first exclusions, then time-of-day words, then the second exclusions, and "Hey" last.
bool IsGreeting(TextView message) {
  if (MatchesAnyPattern(message, kGreetingOpeners)) return true;
  for (const GreetingPair& pair : kGreetingPairs) {
    if (MatchesPattern(message, pair.pattern) && GreetsWithGood(message, pair.word)) return true;
  }
  if (MatchesAnyPattern(message, kGreetingNotFirst)) return false;
  if (MatchesAnyPattern(message, kTimeOfDayGreetings)) return true;
  if (MatchesAnyPattern(message, kGreetingNotSecond)) return false;
  return MatchesAnyPattern(message, kHeyGreeting);
}

// The greeting word the bot's last reply began with, or empty.
TextView OpeningGreeting(TextView lastReply) {
  for (TextView word : kGreetingWords) {
    // The word must be followed by a non-letter, so a last reply starting "Hiya" or "History" does
    // not count as opening with "Hi".
    if (MatchesPattern(lastReply, Text(word) + U"[!a-z]*")) return word;
  }
  return {};
}

// The bot doubts it is still talking to the same person, and forgets the
// name until the user confirms it.
Text DoubtUser(SmartArse& b) {
  // This is a reference into the shared conversation, so the assignment below renames the user for
  // every later step.
  Text& userName = b.shared.conversation.UserName;
  // The reply is built before the rename so that it still asks about the old name.
  Text reply = U"Is it you " + userName + U"?.";
  // At 14:05 the name becomes "User145". Since HourMinuteText has no padding, 1:45 gives the same
  // name.
  userName = U"User" + HourMinuteText(b.shared.Now());
  return reply;
}

// Four outcomes are possible. If the previous reply already greeted this user by name, the bot
// offers help. If the name is still Unknown, it asks who is speaking. If the name differs from the
// one last greeted, it answers ".". If the same person is greeted again, the bot doubts it is the
// same user.
Text ReplyAfterGreeting(SmartArse& b, TextView greeting) {
  const Text& userName = b.shared.conversation.UserName;
  if (MatchesPattern(b.PreviousOutMessage, Text(greeting) + U" " + userName + U"*")) return U"What can I do for you ?.";
  if (MatchesPattern(userName, U"Unknown")) return U"Who am I speaking to?.";
  if (!EqualNoCase(b.greeting.GreetedName, userName)) return U".";
  return DoubtUser(b);
}

// A greeting that follows a non-greeting reply. A new name is greeted by name; a name that was
// already greeted leads to DoubtUser.
Text ReplyToFreshGreeting(SmartArse& b) {
  const Text& userName = b.shared.conversation.UserName;
  if (!EqualNoCase(b.greeting.GreetedName, userName)) return U"Hi " + userName + U".";
  return DoubtUser(b);
}

TextView Opener(const HowAreYouReply& reply, TimeOfDay period) {
  return period == TimeOfDay::Morning ? reply.morningOpener : reply.laterOpener;
}

// Any period other than Morning or Afternoon gets the evening closing. HowAreYouHandler returns on
// None before it gets here.
TextView Closing(const HowAreYouReply& reply, TimeOfDay period) {
  if (period == TimeOfDay::Morning) return reply.morning;
  if (period == TimeOfDay::Afternoon) return reply.afternoon;
  return reply.evening;
}

}  // namespace

// In seconds of the day: Morning runs from 00:01:01 to 11:58:59, Afternoon from 12:01:01 to
// 13:59:59, and Evening from 14:00:01 to 23:58:59. Everything between these is None.
TimeOfDay TimeOfDayAt(DateTime moment) {
  constexpr int kMinute = 60;
  constexpr int kHour = 60 * kMinute;
  const int t = moment.SecondsOfDay();
  if (t > kMinute && t < 11 * kHour + 59 * kMinute) return TimeOfDay::Morning;
  if (t > 12 * kHour + kMinute && t < 14 * kHour) return TimeOfDay::Afternoon;
  if (t > 14 * kHour && t < 23 * kHour + 59 * kMinute) return TimeOfDay::Evening;
  return TimeOfDay::None;
}

// Hour and minute are joined with no separator or padding: 9:30 gives "930".
Text HourMinuteText(DateTime moment) { return IntText(moment.Hour()) + IntText(moment.Minute()); }

// The plain greeting is set first, so it stands when the time falls in no period; the random draw
// happens only when frames exist.
void StartupGreeting(SmartArse& b) {
  b.OutMessage = Text(kStartupPlain[0]);
  const DateTime now = b.shared.Now();
  const std::span<const GreetingFrame> frames = GreetingsOf(TimeOfDayAt(now));
  if (frames.empty()) return;
  const GreetingFrame& frame = PickOne(b.shared.Random(), frames);
  // The weekday part, formatted as "dddd", is added only for frames that ask for it; otherwise b
  // already ends the sentence.
  Text reply = Text(frame.a) + FormatDate(now, U"H:mm am/pm") + Text(frame.b);
  if (frame.weekday) reply += FormatDate(now, U"dddd") + Text(frame.c);
  b.OutMessage = reply;
}

void GreetingHandler(SmartArse& b) {
  if (!IsGreeting(b.InMessage)) return;
  const TextView greeting = OpeningGreeting(b.PreviousOutMessage);
  // This applies only when the last reply did not open with a greeting word and the user's name is
  // still Unknown.
  if (greeting.empty() && MatchesPattern(b.shared.conversation.UserName, U"Unknown")) {
    // The greeted name stays as it was until the user gives a name.
    b.OutMessage = U"Hello. What is your name?.";
    return;
  }
  b.OutMessage = greeting.empty() ? ReplyToFreshGreeting(b) : ReplyAfterGreeting(b, greeting);
  // This is recorded after the reply is chosen, because the reply helpers compare against the name
  // greeted last time. If DoubtUser ran, the stored name is the new "User..." one, so a further
  // greeting from that name doubts again.
  b.greeting.GreetedName = b.shared.conversation.UserName;
}

void HowAreYouHandler(SmartArse& b) {
  // The exclusions are checked on the whole message before any trigger, so "How are you going to
  // do that?" gets no answer here.
  if (MatchesAnyPattern(b.InMessage, kHowAreYouExclusions)) return;
  if (!MatchesAnyPattern(b.InMessage, kHowAreYouWithYou) && !Triggered(b, kHowAreYouWith, kHowAreYouTriggers)) return;
  const DateTime now = b.shared.Now();
  const TimeOfDay period = TimeOfDayAt(now);
  // A None period gives no reply and draws nothing from the random source.
  if (period == TimeOfDay::None) return;
  const HowAreYouReply& reply = PickOne(b.shared.Random(), kHowAreYouReplies);
  b.OutMessage = Text(Opener(reply, period)) + FormatDate(now, U"dddd") + Text(Closing(reply, period));
}

void GoodbyeHandler(SmartArse& b) {
  if (MatchesAnyPattern(b.InMessage, kGoodbyeExclusions)) return;
  // A message that matches no row leaves OutMessage as it was.
  for (const Goodbye& goodbye : kGoodbyes) {
    if (!MatchesPattern(b.InMessage, goodbye.pattern)) continue;
    b.OutMessage = Text(goodbye.reply);
    return;
  }
}

}  // namespace zerelda
