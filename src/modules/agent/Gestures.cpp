/*
 * Turns a reply into character behaviour through two ordered tables. ChooseAction tests the reply,
 * and in the last rows the user's message, against gesture rows, then falls back to a praise check
 * on the user's message, giving a gesture name such as "Greet." or empty. ActOutSequence matches a
 * gesture name, or any text the caller passes instead, against act-out rows and expands the first
 * match into Play, Speak and PlayAndSpeak steps. In both tables, row order is priority: the first
 * matching row wins. The gesture names from the first table are written so that the act-out
 * patterns match them, for example "Look up." against "Look up*".
 */
#include "modules/agent/Gestures.h"

#include <array>
#include <span>

#include "text/Pattern.h"

namespace zerelda {

namespace {

using Patterns = std::span<const TextView>;

// The gesture rows, tried in order: the first row with a pattern that its
// tested text matches gives the gesture.
enum class Tested { Reply, User };

// One gesture rule: which text to test, the patterns any of which may match, and the gesture name
// returned.
struct GestureRow {
  Tested tested;
  Patterns patterns;
  TextView gesture;
};

constexpr TextView kNotNice[] = {U"*not nice*"};
constexpr TextView kPleasedToMeet[] = {U"Hello*pleased to meet you*"};
constexpr TextView kHello[] = {U"hello[!a-z]*"};
constexpr TextView kAnybodyThere[] = {U"Are you *there*[?]*", U"Is *anybody *there*"};
constexpr TextView kICanSing[] = {U"*i can sing*"};
constexpr TextView kYes[] = {U"Yes[!a-z]*", U"Yeah[!a-z]*", U"Ok[!a-z]*"};
constexpr TextView kOhNo[] = {U"OH NO[!a-z]*"};
constexpr TextView kToAnnounce[] = {U"I *to announce *"};
constexpr TextView kDontKnow[] = {U"*I don't know*", U"*sorry*"};
constexpr TextView kWellDone[] = {U"Well done*", U"Congratulations*", U"I *congratulate*"};
constexpr TextView kNoIdea[] = {U"I have no idea*", U"I don't have a clue*"};
constexpr TextView kMagic[] = {U"I can do magic*"};
constexpr TextView kPardon[] = {U"I beg your pardon*", U"Pardon.", U"What[?]*", U"What did you say[?]*",
                                U"What was that[?]*"};
constexpr TextView kLetMeExplain[] = {U"Let me explain*"};
constexpr TextView kUp[] = {U"Up[!a-z]*"};
constexpr TextView kDown[] = {U"Down[!a-z]*"};
constexpr TextView kSoHappy[] = {U"I am so happy*", U"I am pleased*", U"Hurray*"};
constexpr TextView kBusy[] = {U"I am *busy*"};
constexpr TextView kReading[] = {U"I am reading*", U"Reading*"};
constexpr TextView kFeelBad[] = {U"I am *[!a-z]sad*",   U"I don't feel well*", U"I feel *bad[!a-z]*",
                                 U"I feel terrible*",   U"I am not happy*",    U"That is awful*",
                                 U"That* not nice*",    U"There is no need *that*"};
constexpr TextView kThanks[] = {U"*thanks*", U"*thank*"};
constexpr TextView kShutdown[] = {U"*shutdown*"};
constexpr TextView kThink[] = {U"*okay, I've memorised that, tell me more*", U"*think*"};
constexpr TextView kIsThe[] = {U"*is the*"};
constexpr TextView kILike[] = {U"*i like*"};
constexpr TextView kRambling[] = {U"*rambling*"};
constexpr TextView kMeans[] = {U"*means*"};
constexpr TextView kIWant[] = {U"*i want*"};
constexpr TextView kILove[] = {U"*i enjoy*", U"*i love*", U"*fall* in love*"};
constexpr TextView kICannot[] = {U"*i* cannot*", U"*i* *sorry*", U"*i have not*", U"*sad*"};
constexpr TextView kIAmNot[] = {U"*i*m not*", U"*i don*t*"};
constexpr TextView kSwearing[] = {U"*fuck*"};
constexpr TextView kNasty[] = {U"*vile*",          U"*disgusting*",          U"*unpleasant*",
                               U"*repulsive*",     U"*offensive*",           U"*That was low.*",
                               U"*That's just nasty.*", U"*This is gross.*", U"*That was offensive.*",
                               U"*That is loathsome.*"};
constexpr TextView kUnderstand[] = {U"*understand*",   U"*i can see that*",          U"*i follow that*",
                                    U"*i can appereciate that*", U"*i get that*", U"*I catch that*",
                                    U"*assume*",       U"*believe*"};
constexpr TextView kGuess[] = {U"*guess*", U"*suppose*"};
constexpr TextView kNoProblem[] = {U"*no problem*"};
constexpr TextView kCheerful[] = {U"*scary*", U"*No problems. I'm okay now*", U"*hi*", U"*hello*"};
constexpr TextView kLaughs[] = {U"*:)*", U"*:D*", U"*;)*", U"*lol*", U"*hehe*", U"*rofl*", U"*haha*"};
constexpr TextView kAdvances[] = {
    U"*to fuck you*",        U"*lets *fuck*",        U"*fucking you*",        U"*i fuck you*",
    U"*fuck your ass*",      U"*fuck your tits*",    U"*fuck your breast*",   U"*fuck your pussy*",
    U"*fuck your mouth*",    U"*fucking your ass*",  U"*fucking your tits*",  U"*fucking your breast*",
    U"*fucking your pussy*", U"*fucking your mouth*"};

constexpr GestureRow kGestureRows[] = {
    {Tested::Reply, kNotNice, U"Decline."},                 // 1
    {Tested::Reply, kPleasedToMeet, U"Greet."},             // 2
    {Tested::Reply, kHello, U"Wave."},                      // 3
    {Tested::Reply, kAnybodyThere, U"Get attention."},      // 4
    {Tested::Reply, kICanSing, U"Explain."},                // 5
    {Tested::Reply, kYes, U"Acknowledge."},                 // 6
    {Tested::Reply, kOhNo, U"Look alert."},                 // 7
    {Tested::Reply, kToAnnounce, U"Announce."},             // 8
    {Tested::Reply, kDontKnow, U"Look sad."},               // 9
    {Tested::Reply, kWellDone, U"Congratulate."},           // 10
    {Tested::Reply, kNoIdea, U"Decline."},                  // 11
    {Tested::Reply, kMagic, U"Do magic."},                  // 12
    {Tested::Reply, kPardon, U"Ask user to repeat."},       // 13
    {Tested::Reply, kLetMeExplain, U"Explain."},            // 14
    {Tested::Reply, kUp, U"Look up."},                      // 15
    {Tested::Reply, kDown, U"Look down."},                  // 16
    {Tested::Reply, kSoHappy, U"Look pleased."},            // 17
    {Tested::Reply, kBusy, U"Look busy."},                  // 18
    {Tested::Reply, kReading, U"Read."},                    // 19
    {Tested::Reply, kFeelBad, U"Look sad."},                // 20
    {Tested::Reply, kThanks, U"Look pleased."},             // 21
    {Tested::Reply, kShutdown, U"Wave."},                   // 22
    {Tested::Reply, kThink, U"Think."},                     // 23
    {Tested::Reply, kIsThe, U"Announce."},                  // 24
    {Tested::Reply, kILike, U"Explain."},                   // 25
    {Tested::Reply, kRambling, U"Do magic."},               // 26
    {Tested::Reply, kMeans, U"Announce."},                  // 27
    {Tested::Reply, kIWant, U"Explain."},                   // 28
    {Tested::Reply, kILove, U"Announce."},                  // 29
    {Tested::Reply, kICannot, U"Look sad."},                // 30
    {Tested::Reply, kIAmNot, U"Decline."},                  // 31
    {Tested::Reply, kSwearing, U"Announce."},               // 32
    {Tested::Reply, kNasty, U"Decline."},                   // 33
    {Tested::Reply, kUnderstand, U"Acknowledge."},          // 34
    {Tested::Reply, kGuess, U"Think."},                     // 35
    {Tested::Reply, kNoProblem, U"Acknowledge."},           // 36
    {Tested::Reply, kCheerful, U"Look pleased."},           // 37
    {Tested::User, kLaughs, U"Look pleased."},              // 38
    {Tested::User, kAdvances, U"Congratulate."},            // 39
};

// A user message that sets a condition gets no gesture.
constexpr TextView kCondition = U"If *";
// Checked only after every gesture row has failed, and before the praise veto, so a question such
// as "Do you get it?" still earns "Look pleased.".
constexpr TextView kGetIt = U"*get it[?]*";
constexpr TextView kPleased = U"Look pleased.";
// Negations and questions are not praise.
constexpr TextView kNotPraise[] = {U"*not*", U"*don*t*", U"*is*", U"*[?]*", U"*are *you*"};
constexpr TextView kPraise[] = {
    U"*joke*",      U"*laugh*",     U"*smile*",      U"*funny*",       U"*happy*",        U"*joy*",
    U"*ecstasy*",   U"*rapture*",   U"*delight*",    U"*pleasure*",    U"*amuse*",        U"*fun*",
    U"*good*",      U"*helpful*",   U"*tease*",      U"*beautiful*",   U"*beauty*",       U"*attractive*",
    U"*lovely*",    U"*handsome*",  U"*glorious*",   U"*wonderful*",   U"*you*re hot*",   U"*you are hot",
    U"*you look hot*", U"*stunning*", U"*sexy*",     U"*giggle*",      U"*hey*",          U"*hot chick*",
    U"*hot mama*",  U"*tits*",      U"*body*",       U"*awesome*",     U"*great*",        U"*smart*",
    U"*brilliant*", U"*i love*",    U"*fashionable*", U"*versatile*",  U"*brainy*",       U"*clever*",
    U"*thank*",     U"*sassy*",     U"*trendy*",     U"*swank*",       U"*intelligent*"};
// Fails the build if praise entries are added or removed without updating this count.
static_assert(std::size(kPraise) == 47);

// The act-out rows: the first row with a pattern that the gesture matches
// gives the requests. In the rows that name a direction, each pattern has
// its own, which ends the name of every animation of the row.
struct Request {
  // The default op is Play, so a Request built with only an animation plays it.
  ActOp op = ActOp::Play;
  TextView animation;
};

constexpr Request Play(TextView animation) { return {ActOp::Play, animation}; }
constexpr Request PlayAndSpeak(TextView animation) { return {ActOp::PlayAndSpeak, animation}; }
// Speak carries an empty animation, which also keeps a row's direction from being appended to it.
constexpr Request kSpeak{ActOp::Speak, {}};
// The longest rows, 3 and 18, hold exactly five requests; a longer one would not fit the array.
constexpr std::size_t kLongestSequence = 5;

struct ActOutRow {
  Patterns patterns;
  // A row's requests are the leading engaged entries; the first empty optional ends the sequence.
  std::array<std::optional<Request>, kLongestSequence> sequence;
  // Empty for rows without directions; otherwise it is parallel to patterns and must have the same
  // length.
  Patterns directions = {};
};

constexpr TextView kWave[] = {U"Wave[!a-z]*"};
constexpr TextView kGreet[] = {U"Greet[!a-z]*"};
constexpr TextView kGetAttention[] = {U"Get *attention*"};
constexpr TextView kAcknowledge[] = {U"Acknowledge*"};
constexpr TextView kLookAlert[] = {U"Look alert*"};
constexpr TextView kAnnounce[] = {U"Announce*"};
constexpr TextView kBlink[] = {U"Blink.*"};
constexpr TextView kLookConfused[] = {U"*look confused*"};
constexpr TextView kCongratulate[] = {U"Congratulate*"};
constexpr TextView kDecline[] = {U"Decline*"};
constexpr TextView kDoMagic[] = {U"Do *magic*", U"Show *magic*", U"Do *trick*", U"Show *trick*"};
constexpr TextView kAskToRepeat[] = {U"Ask *to repeat*"};
constexpr TextView kExplain[] = {U"Explain."};
constexpr TextView kPoint[] = {U"Point down*",   U"Point up*",   U"Point left*",   U"Point right*",
                               U"Gesture down*", U"Gesture up*", U"Gesture left*", U"Gesture right*"};
// Indexed by the position of the matching kPoint pattern, so this order must follow kPoint's
// order: "Point left" is pattern 2, giving "Left" and "GestureLeft".
constexpr TextView kPointDirections[] = {U"Down", U"Up", U"Left", U"Right", U"Down", U"Up", U"Left", U"Right"};
constexpr TextView kLook[] = {U"Look down*", U"Look up*", U"Look right*", U"Look left*"};
// Follows kLook's order, which differs from kPoint's: right comes before left.
constexpr TextView kLookDirections[] = {U"Down", U"Up", U"Right", U"Left"};
constexpr TextView kLookPleased[] = {U"Look pleased*"};
constexpr TextView kLookBusy[] = {U"Look busy*"};
constexpr TextView kRead[] = {U"Read[!a-z]*"};
constexpr TextView kLookSad[] = {U"Look sad*", U"*be sad[!a-z]*"};
constexpr TextView kSearch[] = {U"Search*"};
constexpr TextView kListen[] = {U"Listen*"};
constexpr TextView kSuggest[] = {U"Suggest*"};
constexpr TextView kLookSurprised[] = {U"Look surprised*"};
constexpr TextView kThinkOver[] = {U"Think*"};
constexpr TextView kLookUncertain[] = {U"Look uncertain*"};
constexpr TextView kWrite[] = {U"Write[!a-z]*"};

constexpr ActOutRow kActOutRows[] = {
    {kWave, {Play(U"Wave"), kSpeak, Play(U"Blink")}},                                          // 1
    {kGreet, {Play(U"Greet"), kSpeak, Play(U"Blink")}},                                        // 2
    {kGetAttention,                                                                            // 3
     {Play(U"GetAttention"), Play(U"GetAttentionContinued"), Play(U"GetAttentionContinued"), kSpeak,
      Play(U"GetAttentionReturn")}},
    {kAcknowledge, {Play(U"Acknowledge"), kSpeak}},                                            // 4
    {kLookAlert, {Play(U"Alert"), kSpeak, Play(U"Blink")}},                                    // 5
    {kAnnounce, {Play(U"Announce"), kSpeak, Play(U"Blink")}},                                  // 6
    {kBlink, {Play(U"Blink"), kSpeak}},                                                        // 7
    {kLookConfused, {Play(U"Confused"), kSpeak, Play(U"Blink")}},                              // 8
    {kCongratulate, {Play(U"Congratulate"), kSpeak, Play(U"Pleased")}},                        // 9
    {kDecline, {Play(U"Decline"), kSpeak, Play(U"Blink")}},                                    // 10
    {kDoMagic, {Play(U"DoMagic1"), Play(U"DoMagic2"), Play(U"Blink"), kSpeak}},                // 11
    {kAskToRepeat, {Play(U"DontRecognize"), kSpeak}},                                          // 12
    {kExplain, {Play(U"Explain"), kSpeak, Play(U"Blink")}},                                    // 13
    {kPoint, {PlayAndSpeak(U"Gesture")}, kPointDirections},                                    // 14
    {kLook, {kSpeak, Play(U"Look")}, kLookDirections},                                         // 15
    {kLookPleased, {PlayAndSpeak(U"Pleased")}},                                                // 16
    {kLookBusy, {kSpeak, Play(U"Process")}},                                                   // 17
    {kRead, {Play(U"Read"), kSpeak, Play(U"ReadContinued"), Play(U"ReadContinued"), Play(U"ReadReturn")}},  // 18
    {kLookSad, {PlayAndSpeak(U"Sad")}},                                                        // 19
    {kSearch, {PlayAndSpeak(U"Search")}},                                                      // 20
    {kListen, {Play(U"StartListening")}},                                                      // 21
    {kSuggest, {PlayAndSpeak(U"Suggest")}},                                                    // 22
    {kLookSurprised, {PlayAndSpeak(U"Surprised")}},                                            // 23
    {kThinkOver, {PlayAndSpeak(U"Think")}},                                                    // 24
    {kLookUncertain, {PlayAndSpeak(U"Uncertain")}},                                            // 25
    {kWrite, {Play(U"Write"), kSpeak, Play(U"WriteContinued"), Play(U"WriteReturn")}},         // 26
};

// Each row chooses its own text, so a User row tests inMessage even when the reply rows all
// failed; with an empty inMessage, only reply rows can realistically match.
std::optional<TextView> FirstGesture(TextView messageToSay, TextView inMessage) {
  for (const GestureRow& row : kGestureRows) {
    const TextView tested = row.tested == Tested::Reply ? messageToSay : inMessage;
    if (MatchesAny(tested, row.patterns)) return row.gesture;
  }
  return std::nullopt;
}

// Builds the concrete steps for the pattern at index pattern. Example: "Look up." matches kLook at
// index 1, giving direction "Up" and the steps Speak with no animation, then Play "LookUp".
std::vector<ActStep> Steps(const ActOutRow& row, std::size_t pattern) {
  const TextView direction = row.directions.empty() ? TextView() : row.directions[pattern];
  std::vector<ActStep> steps;
  for (const std::optional<Request>& request : row.sequence) {
    if (!request) break;
    Text animation(request->animation);
    // Only named animations take the suffix, so a Speak step keeps its empty animation.
    if (!animation.empty()) animation += direction;
    steps.push_back({request->op, std::move(animation)});
  }
  return steps;
}

}  // namespace

Text ChooseAction(TextView messageToSay, TextView inMessage) {
  // A conditional user message ("If ...") suppresses every gesture, including those the reply
  // alone would trigger.
  if (MatchesPattern(inMessage, kCondition)) return {};
  if (const auto gesture = FirstGesture(messageToSay, inMessage)) return Text(*gesture);
  if (MatchesPattern(inMessage, kGetIt)) return Text(kPleased);
  // Example: "you are not funny" matches "*not*" here and returns empty, even though "*funny*" is
  // in the praise list.
  if (MatchesAny(inMessage, kNotPraise)) return {};
  if (MatchesAny(inMessage, kPraise)) return Text(kPleased);
  return {};
}

// Rows are tried in order, and within a row the patterns are tried in order, so the index k
// reaching Steps selects the matching direction.
std::optional<std::vector<ActStep>> ActOutSequence(TextView action) {
  for (const ActOutRow& row : kActOutRows) {
    for (std::size_t k = 0; k < row.patterns.size(); ++k) {
      if (MatchesPattern(action, row.patterns[k])) return Steps(row, k);
    }
  }
  return std::nullopt;
}

}  // namespace zerelda
