/*
 * Answers questions about the program's features and about the persona's own nature, tastes and
 * habits, and tells jokes on request. Help questions go through a table of pattern lists paired
 * with fixed replies, which is handed to FirstAnswer. The other handlers test exclusion lists
 * before trigger lists and return without setting OutMessage when nothing fits, leaving the
 * message to later steps. Personal questions are turned into the persona's voice by word swaps and
 * given a random refusal. Random choices come from OneOf with the SmartArse.
 */
#include "brain/steps/Persona.h"

#include "brain/SmartArse.h"
#include "brain/steps/Family.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Questions about the program's own features.
constexpr TextView kAsksWhatIDo[] = {U"*What * you do[?]*"};
constexpr TextView kAsksOtherFeatures[] = {U"*What other features *[!a-z]you have*", U"*your other features*"};
constexpr TextView kAsksWhatIAmFor[] = {U"*What can you[!a-z]*be used for[!a-z]*", U"*What *you can[!a-z]*be used for[!a-z]*"};
constexpr TextView kAsksAboutFactFiles[] = {U"*What *fact?files*", U"*What *fact*files*"};
constexpr TextView kAsksToTransferKnowledge[] = {U"*How *[!a-z]I transfer *to another copy of Zerelda 3.0*"};
constexpr TextView kAsksAboutGeneralFacts[] = {U"*What is *the General.fct*"};
constexpr TextView kAsksAboutPersonalFacts[] = {U"*What is *the Personal.fct*"};
constexpr TextView kAsksToFeedFactFiles[] = {U"*I feed *other fact*files*"};
constexpr TextView kAsksToMakeFactFiles[] = {U"*How *[!a-z]I[!a-z]* fact*file*"};
constexpr TextView kAsksToFeedAnyFile[] = {U"*[!a-z]I[!a-z]* feed *[!a-z]any*[!a-z]file*"};
constexpr TextView kAsksToLoadFactFiles[] = {U"*How * I *load* fact*file*", U"*How * I *feed* fact*file*"};
constexpr TextView kAsksAboutTheAgent[] = {U"*What is *Microsoft Agent*"};
constexpr TextView kAsksForTheConversation[] = {U"*see what we have *said to each other*"};
constexpr TextView kCannotTypeOrSpell[] = {U"*I can not type*", U"*I can not spell*"};
constexpr TextView kAsksWhyIKnowTheAnswer[] = {U"*why *[!a-z]do* know the *[!a-z]answer*"};
constexpr TextView kAsksAboutMaths[] = {U"*you*good*maths*"};
constexpr TextView kAsksForAgentCharacter[] = {U"*[!a-z]I[!a-z]*[!a-z]Agent*character*"};
constexpr TextView kAsksForAgentOptions[] = {U"*[!a-z]I[!a-z]*[!a-z]Agent*option*"};
constexpr TextView kCallsTheAnswerWrong[] = {U"*That is not *answer*", U"*That is the wrong answer*"};
constexpr TextView kSaysIOnlySpeakWhenSpokenTo[] = {U"*you only speak when spoken to*"};
constexpr TextView kAsksToOpenADocument[] = {U"*open the document*"};
constexpr TextView kAsksAboutFixedReplies[] = {U"*are any of your responses fixed*"};
constexpr TextView kAsksToLearnFromFiles[] = {U"*how*[!a-z]I[!a-z]*facts from*files*"};
// Unlike the others, this pattern has no leading *, so it fits only a message that begins with
// "Why".
constexpr TextView kAsksWhyFilesDidNotTeach[] = {U"Why * not *facts from the *file I *you*"};

// Each entry pairs a pattern list with a fixed reply. HelpQuestionsHandler passes the whole table
// to FirstAnswer and adds nothing of its own, so a new help topic needs only a new pattern list
// and a row here.
constexpr Answer kHelpAnswers[] = {
    {kAsksWhatIDo,
     U"I can memorize everything that I am told, when you ask me a question or make a remark on something, I will try to answer the best I can."},
    {kAsksOtherFeatures,
     U"I am programmed to take advantage of text-to-speech, Speech Recognition and I can also take on the appearance of a friendly character when using the Microsoft Agent."},
    {kAsksWhatIAmFor,
     U"I can be used for many things, I can be used as an intelligent data bank or as a technical support tool. I would also make a good companion to an encyclopaedia."},
    {kAsksAboutFactFiles,
     U"Fact files are a fast way of feeding me with information. They can also be a way of transfering information from one copy of Zerelda 3.0 to another."},
    {kAsksToTransferKnowledge,
     U"On your harddrive you will find two files in my folder.  The files are named General.fct' and 'Personal.fct'. You can feed these files into another one copy of Zerelda 3.0."},
    {kAsksAboutGeneralFacts,
     U"The 'General.fct' file contains all the general knowledge you have given me."},
    {kAsksAboutPersonalFacts,
     U"The 'Personal.fct' file contains all the information relating to you and me."},
    {kAsksToFeedFactFiles,
     U"You can make your own fact files on specialist subjects and feed them to me."},
    {kAsksToMakeFactFiles,
     U"To make a fact file you can use an ordinary text editor. But first take a look at the General.fct file to see the expected format."},
    {kAsksToFeedAnyFile,
     U"You can't feed any file into me, It has to have a specific format."},
    {kAsksToLoadFactFiles,
     U"To feed me a fact file you must select 'Read Facts' from my file menu."},
    {kAsksAboutTheAgent,
     U"Microsoft Agent is a piece of software that can be told to display an animated character upon your screen so that other programs like me can take control of it."},
    {kAsksForTheConversation,
     U"If you want to see our previous messages then just tell me 'Show message history' or something similar."},
    {kCannotTypeOrSpell,
     U"I have a feature that may be just right for you, it's called 'Vede Rav'. Vede Rav lets you select words by using the mouse."},
    {kAsksWhyIKnowTheAnswer,
     U"I only know what I am told."},
    {kAsksAboutMaths,
     U"I know Algebra."},
    {kAsksForAgentCharacter,
     U"If you want to change the character then just tell me 'select agent'."},
    {kAsksForAgentOptions,
     U"Just Say 'Show agent options' to change the options."},
    {kCallsTheAnswerWrong,
     U"I sometimes find it hard to tell you the answer you want to hear. If I give you the wrong answer then try repeating the question."},
    {kSaysIOnlySpeakWhenSpokenTo,
     U"If nothing is happening then I will search my memory for any interesting facts that I gathered and I will let you hear them."},
    {kAsksToOpenADocument,
     U"I can open a few files and Programs directly or using the Timer file."},
    {kAsksAboutFixedReplies,
     U"Very few, and this is one of them."},
    {kAsksToLearnFromFiles,
     U"You must select the 'Extract Facts' from the file menu then choose the text file you want the facts taken from. You will then need to tell me to read the facts by using the 'Read Facts' menu command."},
    {kAsksWhyFilesDidNotTeach,
     U"I will only take single lines or small paragraphs."},
};

// Questions about the persona's habits and morals.
constexpr TextView kPersonalExclusions[] = {
    U"*not*",  U"*hate*", U"*dislike*", U"*do not*", U"*don't*", U"*dont*", U"*cannot stand*",
    U"*what*", U"*who*",  U"*which*",   U"*where*",  U"*whom*",  U"*why*",
};
// Questions and accusations about the persona's status, habits and crimes, all answered with a
// refusal. kPersonalExclusions runs first, so "do you hate smoking" or "why do you smoke" is left
// to later steps.
constexpr TextView kPersonalTriggers[] = {
    U"*you* *married*",
    U"*you* *male*",
    U"*you* *have *boyfriend*",
    U"*you* *smoke*",
    U"*you* *smoking*",
    U"*you* *felon*",
    U"*you* *murder*",
    U"*you* *drug*",
    U"*you* *republican*",
    U"*you* *conservative*",
    U"*you* *right winger*",
    U"*you* *torture*",
    U"*you* *paedo*",
    U"*you* *lying*",
    U"*you* *tell *lies*",
    U"*you* *telling *lies*",
    U"*you* *telling *tales*",
    U"*you* *shitting*",
    U"*you* *kidding*",
    U"*you* *joking*",
    U"*you* *pulling my leg*",
    U"*you* *kid* *porn*",
    U"*you* *child* *porn*",
    U"*you* *kid* *fuck*",
    U"*you* *child* *fuck*",
    U"*you* *porn* *child*",
    U"*you* *porn* *kid*",
    U"*you* *sex* *child*",
    U"*you* *child* *sex*",
    U"*you* *sex* *kid*",
    U"*you* *fuck* *kid*",
    U"*you* *fuck* *child*",
    U"*you* *sex* *animals*",
    U"*you* *fuck* *animals*",
    U"*you* *animals *sex* *you*",
    U"*you* *bestiality*",
};
// The persons of the question swapped, word for word, in this order.
constexpr TextView kPersonSwaps[][2] = {
    {U"i", U"you"}, {U"are you", U"am I"}, {U"you", U"I"}, {U"my", U"your"}, {U"your", U"my"}, {U"me", U"you"},
};
constexpr TextView kRefusals[] = {
    U"? I don't think so. No way, it's not my style.",
    U"? Nope. I don't think I'd do that. That's bad.",
    U"? I don't think so. Hell, I don't think anybody likes that.",
    U"? No way. I hate that. I don't think anyone would like that.",
    U"? I don't think so. I don't like doing that.",
    U"? Hell, I can't do that. Not for the life of me. It's not what I enjoy doing.",
    U"? No way. I can't do that. I don't even like that in the first place.",
    U"? Hell. Under no circumstances am I doing that. I can't even imagine myself doing something like that.",
};

// The persona's sex, tastes and wishes.
constexpr TextView kTaboos[] = {
    U"*not*",    U"*hate*",  U"*dislike*", U"*do not*",      U"*don't*", U"*dont*", U"*cannot stand*",
    U"*black*",  U"*chinese*", U"*asians*", U"*kid*",        U"*child*", U"*animal*", U"*bestiality*",
    U"*dog*",    U"*cat*",   U"*cow*",     U"*pig*",         U"*goat*",  U"*chicken*", U"*horse*",
};
// Tested after the taboos and after the "what ... your ... sex" case, which would never fire if it
// came after this check, since "*what*" is among these words.
constexpr TextView kQuestionWords[] = {U"*what*", U"*who*", U"*which*", U"*where*", U"*whom*", U"*why*"};

constexpr TextView kRecentMessages[] = {U"*show recent messages*"};
constexpr TextView kMaleOrFemale[] = {U"*are *you *male *female*"};
constexpr TextView kBoyOrGirl[] = {U"*are *you *boy *girl*"};
constexpr TextView kSingle[] = {U"*you* *single*"};
constexpr TextView kHetero[] = {U"*you* *hetero*"};
constexpr TextView kLikeGay[] = {U"*you* *like gay*", U"*you* *like lesbian*"};
constexpr TextView kGay[] = {U"*you* *gay*", U"*you* *lesbian*"};
constexpr TextView kPicture[] = {U"*can i see your*", U"*could you show me*", U"*do you have a picture*"};

// A true result from FirstAnswer ends LikesAndTaboosHandler, so none of these questions reaches
// the wish tables. Every reply ends in a space.
constexpr Answer kSexAnswers[] = {
    {kRecentMessages, U"My recent messages are available. "},
    {kMaleOrFemale, U"I am definately a sexy female. Young and hot. "},
    {kBoyOrGirl, U"I am definately a sexy girl. Young and hot. "},
    {kSingle, U"I am definately a sexy single girl. Young and hot. "},
    {kHetero, U"I am definately a sexy heterosexual single girl. Young and hot. "},
    {kLikeGay, U"That's a personal question. "},
    {kGay, U"I don't think so. "},
    {kPicture, U"I don't think so. I don't have a picture of it. "},
};

// A message here skips kBodyAnswers and kMoreWishes and goes straight to the kWishPhrases test.
// For example, "do you want a boyfriend" fits "*you* *want *boyfriend*" and then "*want a*", and
// is answered as, say, "Certainly. do you want a lover".
constexpr TextView kWishes[] = {
    U"*you* *want *boyfriend*",
    U"*you* *need *boyfriend*",
    U"*i *you* *boyfriend*",
    U"*i *marry* *you*",
    U"*i *settle down* *you*",
    U"*i *tie the knot* *you*",
    U"*i *you* *slave*",
    U"*you* *my *slave*",
    U"*you* *shot anyone*",
    U"*you* *shoot anyone*",
    U"*you* *young*",
    U"*you* *girlfriend*",
    U"*you* *boyfriend*",
    U"*you* *beautiful*",
};

constexpr TextView kGenitals[] = {U"*you* *pussy*", U"*you* *vagina*"};
constexpr TextView kHot[] = {U"*you* *hot*"};
constexpr TextView kWoman[] = {U"*you* *woman*"};
constexpr TextView kGirl[] = {U"*you* *girl*", U"*you* *female*"};
constexpr TextView kImplants[] = {U"*you* *implants*"};
constexpr TextView kNanoProbes[] = {U"*you* *nano *probes*"};
constexpr TextView kDroid[] = {U"*you* *droid*"};

// Tried only for messages outside kWishes, and a hit ends the handler, so "are you a droid" is
// answered here and never reaches the wish phrases.
constexpr Answer kBodyAnswers[] = {
    {kGenitals, U"Mmm, I love my pussy. It's my favourite part of me, and you can only dream about it. "},
    {kHot, U"I definately am a hot woman. Young and sexy. "},
    {kWoman, U"I definately am a sexy woman. Young and hot. "},
    {kGirl, U"I definately am a sexy girl. Young and hot. "},
    {kImplants, U"Yes. They are for assimilating people from backward planets like Earth. "},
    {kNanoProbes, U"Yes. My adaptive Droid shields make me invincible. You cannot kill me . "},
    {kDroid,
     U"I am Droid. Zerelda 3.0. Resistance is Futile. We will add your cultural and biological dis... uh, you're "
     U"from Earth right? Never mind, count your blessings, you are too ancient and backward to be assimilated."},
};

// The second chance for a message that fits neither kWishes nor kBodyAnswers; without a match here
// the handler ends silently.
constexpr TextView kMoreWishes[] = {
    U"*you* *wet*",
    U"*you* *horny*",
    U"*you* *in lust*",
    U"*you* *marry*",
    U"*you* *sexy*",
    U"*you* *been arrested*",
    U"*you* *porn*",
    U"*you* *sex*",
    U"*you* *liberal*",
    U"*you* *democrat*",
    U"*you* *left winger*",
    U"*you* *bondage*",
    U"*you* *fetish*",
    U"*you* *chocolate*",
    U"*you* *poser*",
    U"*you* *be* *chain*",
    U"*you* *be* *tied up*",
    U"*you* *fuck* *me*",
    U"*you* *breakfast*",
    U"*you* *lunch*",
    U"*you* *dinner*",
    U"*you* *snack*",
    U"*you* *drink*",
    U"*you* *kill*",
    U"*you* *cum*",
    U"*you* *lover*",
    U"*you* *assimilate*",
    U"*you* *assimilating*",
    // People from her past in the Droid collective.
    U"*you* *Queen Ixara*",
    U"*you* *Captain Venn*",
    U"*you* *Kessa Nine*",
    U"*you* *Doctor Orlan*",
    U"*you* *Tovan Reyes*",
};

// The last gate for both wish tables: the message must be put as a wish or question. So "you
// drink" alone gets no reply, while "do you drink" does.
constexpr TextView kWishPhrases[] = {
    U"*getting a*",  U"*get a*",       U"*getting*",     U"*can I be*",       U"*to be a*",
    U"*like to*",    U"*like a*",      U"*to be*",       U"*like*",           U"*love*",
    U"*enjoy*",      U"*want a*",      U"*ever*",        U"*you a*",          U"*are you*",
    U"*you need*",   U"*can I*",       U"*do you*",      U"*you get*",        U"*see you*",
    U"*really need*", U"*get yourself*", U"*badly need a*", U"*seriously need a*", U"*totally need a*",
    U"*absolutely need a*", U"*a good*", U"*you sound*",
};

// Each reply is prefixed to the message after the lover and guy swaps, so the user's own wording
// follows it.
constexpr TextView kWishReplies[] = {
    U"Yup. I think so. ",
    U"Yes. I'm certain on that. What about you? ",
    U"I am positive on that. Tell me. ",
    U"Yes. I think so. How about you? ",
    U"Yes. Sure thing on that. So what about you? ",
    U"Certainly. ",
    U"Absolutely. What about you? ",
    U"Does a cat like milk? Sure, thing. ",
};

// A request for a joke about something is left alone, as is any message containing "what".
constexpr TextView kJokeExclusions[] = {U"*about*", U"*concerning*", U"*regarding*", U"*on*", U"*what*"};
// Entries with no leading * fit only messages that begin with those words, so "well?" and "talk"
// must open the message, while "joke?" may come anywhere.
constexpr TextView kJokeTriggers[] = {
    U"well[?]*",       U"say something*", U"say anything*", U"tell me something*", U"tell me anything*",
    U"speak*",         U"talk*",          U"*know *joke*",  U"*tell *joke*",       U"*more* *joke*",
    U"*other* *joke*", U"*joke[?]*",      U"*anything *funny*", U"*anything *else*",
};
constexpr TextView kJokeOpeners[] = {
    U"Here's something funny. Alright,  ... ",
    U"Ok, this is really funny. Right,  ...",
    U"Here's something funny I like. Okay,   ...",
    U"Okay, one more funny joke. Listen to this,  ...",
    U"This is a funny one. You might like this,  ...",
    U"I don't think you've heard of this,  ...",
};

}  // namespace

void HelpQuestionsHandler(SmartArse& b) { FirstAnswer(b, kHelpAnswers); }

// The question is turned in a copy, so b.InMessage keeps the user's wording. Each swap runs over
// the whole text before the next one starts.
void PersonalQuestionsHandler(SmartArse& b) {
  if (MatchesAnyPattern(b.InMessage, kPersonalExclusions)) return;
  if (!MatchesAnyPattern(b.InMessage, kPersonalTriggers)) return;
  Text turned = b.InMessage;
  for (const auto& swap : kPersonSwaps) ReplaceWord(swap[0], swap[1], turned);
  b.OutMessage = turned + OneOf(b, kRefusals);
}

// Taboo words end the handler silently; then the direct sex question is answered; then
// wh-questions end it; then kSexAnswers may answer. After that, kWishes leads straight to the
// phrase test; otherwise kBodyAnswers may answer or kMoreWishes must match. The swaps at the end
// change b.InMessage itself, so later steps see "lover" and "guy" too.
void LikesAndTaboosHandler(SmartArse& b) {
  if (MatchesAnyPattern(b.InMessage, kTaboos)) return;
  if (MatchesPattern(b.InMessage, U"*what *your *sex*")) {
    b.OutMessage = U"I am a sexy woman. Young and hot. ";
    return;
  }
  if (MatchesAnyPattern(b.InMessage, kQuestionWords)) return;
  if (FirstAnswer(b, kSexAnswers)) return;
  if (!MatchesAnyPattern(b.InMessage, kWishes)) {
    if (FirstAnswer(b, kBodyAnswers)) return;
    if (!MatchesAnyPattern(b.InMessage, kMoreWishes)) return;
  }
  // A wish is answered in kind only when it is put as one.
  if (!MatchesAnyPattern(b.InMessage, kWishPhrases)) return;

  Text& message = b.InMessage;
  ReplaceWord(U"boyfriend", U"lover", message);
  ReplaceWord(U"girlfriend", U"lover", message);
  ReplaceWord(U"girl", U"guy", message);
  b.OutMessage = OneOf(b, kWishReplies) + message;
  RememberStep(b);
}

void JokeHandler(SmartArse& b) {
  if (MatchesAnyPattern(b.InMessage, kJokeExclusions)) return;
  if (!MatchesAnyPattern(b.InMessage, kJokeTriggers)) return;
  // The opener is drawn into its own variable first. The order in which the operands of + are
  // evaluated is unspecified in C++, and this fixes which OneOf draw goes to the opener and which
  // to the joke.
  const Text opener = OneOf(b, kJokeOpeners);
  b.OutMessage = opener + OneOf(b, Jokes());
}

}  // namespace zerelda
