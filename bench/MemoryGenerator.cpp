/*
 * Builds made-up English text for the benchmarks from a seeded splitmix64 generator, so one seed
 * yields the same memory, related-word list and chat on any machine. Word tables are drawn through
 * Skewed, which favours their front entries, and the constructor adds a long list of
 * syllable-built rare words from the same generator before any text is made. Statement and
 * ChatLine choose a sentence pattern by a draw out of 100 and fill it from Noun, Adjective, Name
 * and the other pickers. MemoryText joins statements with kSeparator, and MatchWordsText writes
 * keyed entries. All of them share random_, so the order of calls decides the output: adding or
 * moving one draw changes every later word.
 */
#include "MemoryGenerator.h"

#include <cmath>
#include <string_view>

#include "text/Numbers.h"

namespace zerelda {

namespace {

// Everyday words, the commonest first: a skewed draw favours the front.
constexpr TextView kNouns[] = {
    U"dog",      U"cat",       U"house",    U"car",      U"friend",   U"city",     U"water",    U"book",
    U"tea",      U"coffee",    U"garden",   U"school",   U"mother",   U"father",   U"child",    U"day",
    U"night",    U"morning",   U"weather",  U"music",    U"film",     U"song",     U"bread",    U"cheese",
    U"river",    U"sea",       U"mountain", U"tree",     U"flower",   U"bird",     U"fish",     U"horse",
    U"king",     U"queen",     U"doctor",   U"teacher",  U"computer", U"phone",    U"train",    U"bus",
    U"road",     U"shop",      U"market",   U"kitchen",  U"table",    U"chair",    U"window",   U"door",
    U"money",    U"job",       U"office",   U"holiday",  U"beach",    U"island",   U"country",  U"village",
    U"winter",   U"summer",    U"spring",   U"autumn",   U"rain",     U"snow",     U"sun",      U"moon",
    U"star",     U"planet",    U"apple",    U"orange",   U"banana",   U"cake",     U"soup",     U"football",
    U"game",     U"team",      U"player",   U"brother",  U"sister",   U"uncle",    U"aunt",     U"baby",
    U"bike",     U"boat",      U"plane",    U"bridge",   U"castle",   U"church",   U"hospital", U"library",
    U"museum",   U"park",      U"forest",   U"lake",     U"field",    U"farm",     U"cow",      U"sheep",
    U"pig",      U"chicken",   U"egg",      U"milk",     U"butter",   U"sugar",    U"salt",     U"pepper",
    U"wine",     U"beer",      U"juice",    U"letter",   U"story",    U"picture",  U"camera",   U"clock",
    U"watch",    U"hat",       U"coat",     U"shoe",     U"shirt",    U"dress",    U"bag",      U"box",
    U"key",      U"lamp",      U"bed",      U"room",     U"floor",    U"wall",     U"roof",     U"stone",
    U"gold",     U"silver",    U"iron",     U"glass",    U"paper",    U"pencil",   U"idea",     U"question",
    U"answer",   U"problem",   U"reason",   U"language", U"word",     U"name",     U"voice",    U"heart",
    U"head",     U"hand",      U"foot",     U"eye",      U"ear",      U"mouth",    U"nose",     U"hair",
    U"president", U"scientist", U"artist",  U"painter",  U"singer",   U"writer",   U"engine",   U"machine",
    U"whale",    U"elephant",  U"lion",     U"tiger",    U"monkey",   U"bear",     U"wolf",     U"fox",
    U"rabbit",   U"mouse",     U"snake",    U"spider",   U"bee",      U"butterfly", U"owl",     U"eagle",
    U"potato",   U"tomato",    U"carrot",   U"onion",    U"rice",     U"pasta",    U"pizza",    U"sandwich",
    U"airport",  U"station",   U"hotel",    U"restaurant", U"cinema", U"theatre",  U"stadium",  U"factory",
    U"guitar",   U"piano",     U"violin",   U"drum",     U"painting", U"poem",     U"novel",    U"newspaper",
    U"volcano",  U"desert",    U"jungle",   U"valley",   U"cave",     U"ocean",    U"storm",    U"cloud",
};

// As with the nouns, Pick skews toward the front, so the adjectives listed first come up far more
// often than the superlatives at the end.
constexpr TextView kAdjectives[] = {
    U"big",     U"small",    U"old",      U"new",     U"good",     U"bad",      U"happy",    U"sad",
    U"red",     U"blue",     U"green",    U"black",   U"white",    U"long",     U"short",    U"hot",
    U"cold",    U"warm",     U"fast",     U"slow",    U"quiet",    U"loud",     U"bright",   U"dark",
    U"young",   U"famous",   U"strange",  U"lovely",  U"clever",   U"friendly", U"lazy",     U"busy",
    U"cheap",   U"expensive", U"heavy",   U"light",   U"soft",     U"hard",     U"sweet",    U"bitter",
    U"tall",    U"wide",     U"deep",     U"rich",    U"poor",     U"strong",   U"weak",     U"beautiful",
    U"ancient", U"modern",   U"tiny",     U"huge",    U"wet",      U"dry",      U"empty",    U"full",
    U"largest", U"smallest", U"fastest",  U"oldest",  U"highest",  U"biggest",  U"favourite", U"delicious",
};

constexpr TextView kVerbs[] = {
    U"likes",   U"loves",    U"sees",     U"eats",     U"drinks",   U"makes",    U"finds",    U"wants",
    U"visits",  U"paints",   U"reads",    U"writes",   U"sings",    U"plays",    U"builds",   U"buys",
    U"sells",   U"carries",  U"watches",  U"follows",  U"helps",    U"knows",    U"keeps",    U"needs",
    U"cooks",   U"cleans",   U"drives",   U"fixes",    U"opens",    U"chases",   U"feeds",    U"remembers",
};

constexpr TextView kPastVerbs[] = {
    U"visited", U"painted", U"built",   U"bought",  U"found",    U"saw",      U"met",      U"lost",
    U"wrote",   U"sang",    U"played",  U"cooked",  U"invented", U"discovered", U"climbed", U"crossed",
};

constexpr TextView kNames[] = {
    U"Anna",  U"Tom",   U"Maria", U"John",   U"Sarah", U"Peter", U"Lucy",  U"James", U"Emma",  U"David",
    U"Laura", U"Mark",  U"Sophie", U"Paul",  U"Kate",  U"Oliver", U"Grace", U"Henry", U"Alice", U"Jack",
};

constexpr TextView kPlaces[] = {
    U"Paris",  U"London", U"Rome",   U"Berlin", U"Madrid", U"Vienna", U"Dublin", U"Lisbon", U"Athens", U"Prague",
    U"France", U"Italy",  U"Spain",  U"Egypt",  U"China",  U"India",  U"Japan",  U"Brazil", U"Canada", U"Kenya",
};

constexpr TextView kGlue[] = {U"the", U"of", U"and", U"in", U"to", U"a", U"is", U"was", U"for", U"with",
                               U"on", U"that", U"by", U"it", U"as", U"at", U"from", U"very", U"not", U"there"};

// Plain char strings, unlike the other tables, because the constructor joins them as UTF-8 and
// converts each finished word once with FromUtf8.
constexpr const char* kSyllables[] = {"ka", "lo", "mi", "ter", "san", "vo", "ril", "pa", "dun", "e",
                                      "fi", "gor", "ha", "ju", "bel", "nor", "qui", "st", "ra", "ton"};

constexpr TextView kSmallTalk[] = {
    U"Hello.", U"How are you?", U"I am fine, thank you.", U"What is your name?", U"Thank you.",
    U"That is interesting.", U"Really?", U"Why?", U"Tell me a joke.", U"What time is it?",
    U"What day is it today?", U"You are clever.", U"I am tired.", U"Good morning.", U"Educate me.",
};

// Every table goes through Skewed rather than an even draw, so names and places also favour their
// first entries.
template <std::size_t N>
TextView Pick(BenchRandom& random, const TextView (&words)[N]) {
  return words[random.Skewed(N)];
}

Text Capitalised(Text text) {
  // Only the first character is raised; an empty text is returned as it is.
  if (!text.empty()) text[0] = UpperCase(text[0]);
  return text;
}

Text Plural(TextView noun) {
  Text out(noun);
  // A consonant before the final y becomes "ies" ("city" gives "cities"), while a vowel keeps the
  // y ("day" gives "days"). The size check keeps substr in range, so a lone "y" just gains an "s".
  if (out.ends_with(U"y") && out.size() > 1 && !Contains(U"aeiou", out.substr(out.size() - 2, 1))) {
    out.back() = U'i';
    return out + U"es";
  }
  // Sibilant endings take "es" ("box" gives "boxes", "church" gives "churches"); everything else
  // takes "s".
  if (out.ends_with(U"s") || out.ends_with(U"sh") || out.ends_with(U"ch") || out.ends_with(U"x")) return out + U"es";
  return out + U"s";
}

}  // namespace

std::uint64_t BenchRandom::Next() {
  // splitmix64: the same numbers on every machine.
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::size_t BenchRandom::Skewed(std::size_t n) {
  // The square of a uniform draw: the first tenth of the list takes about
  // a third of the draws.
  const double u = static_cast<double>(Next() >> 11) / 9007199254740992.0;
  // Squaring crowds the indices toward zero: k < n/10 needs u below the square root of 0.1, about
  // 0.316. With n = 200, u = 0.5 gives k = 50.
  const auto k = static_cast<std::size_t>(u * u * static_cast<double>(n));
  // Clamps k to the last index in case rounding ever lands it on n.
  return k < n ? k : n - 1;
}

MemoryGenerator::MemoryGenerator(std::uint64_t seed) : random_(seed) {
  // A long tail of rare words, as years of talk would collect.
  for (int i = 0; i < 40000; ++i) {
    std::string word;
    const std::size_t n = 2 + random_.Below(3);
    // Each syllable is drawn evenly, not skewed, so no syllable dominates the rare words.
    for (std::size_t k = 0; k < n; ++k) word += kSyllables[random_.Below(std::size(kSyllables))];
    rareWords_.push_back(FromUtf8(word));
  }
}

Text MemoryGenerator::Noun() { return Text(Pick(random_, kNouns)); }
Text MemoryGenerator::Nouns() { return Plural(Pick(random_, kNouns)); }
Text MemoryGenerator::Adjective() { return Text(Pick(random_, kAdjectives)); }
Text MemoryGenerator::Name() { return Text(Pick(random_, kNames)); }
Text MemoryGenerator::Place() { return Text(Pick(random_, kPlaces)); }
Text MemoryGenerator::Verb() { return Text(Pick(random_, kVerbs)); }

Text MemoryGenerator::Word() {
  switch (random_.Below(6)) {
    case 0: return Text(Pick(random_, kGlue));
    case 1: return Adjective();
    // A skewed index, so the rare words made first recur much more than later ones and the rest
    // form a long tail.
    case 2: return rareWords_[random_.Skewed(rareWords_.size())];
    // Any draw other than 0, 1 or 2 gives a noun, made plural when Below(3) is 0.
    default: return random_.Below(3) == 0 ? Nouns() : Noun();
  }
}

Text MemoryGenerator::Clause() {
  switch (random_.Below(4)) {
    // Clause builds only the condition and result halves of the "If ... then ..." statement, with
    // no capital and no stop.
    case 0: return Concat({U"the ", Noun(), U" is ", Adjective()});
    case 1: return Concat({Name(), U" ", Verb(), U" the ", Noun()});
    case 2: return Concat({U"it rains in ", Place()});
    default: return Concat({Nouns(), U" are ", Adjective()});
  }
}

Text MemoryGenerator::Statement() {
  // The thresholds below are cumulative out of 100: for example, a kind from 14 to 23 gives the
  // past-tense sentence and one from 58 up gives the free sentence.
  const std::size_t kind = random_.Below(100);
  if (kind < 14) return Concat({U"The ", Adjective(), U" ", Noun(), U" ", Verb(), U" the ", Noun(), U"."});
  if (kind < 24) {
    return Concat({Name(), U" ", Text(Pick(random_, kPastVerbs)), U" a ", Adjective(), U" ", Noun(), U" in ", Place(),
                   U"."});
  }
  if (kind < 32) return Concat({Capitalised(Nouns()), U" are ", Adjective(), U"."});
  if (kind < 38) return Concat({U"A ", Noun(), U" is a ", Noun(), U" that ", Verb(), U" ", Nouns(), U"."});
  if (kind < 44) return Concat({Name(), U"'s ", Noun(), U" is ", Adjective(), U"."});
  if (kind < 48) return Concat({U"The ", Noun(), U" of ", Place(), U" is the ", Adjective(), U" in the world."});
  if (kind < 50) return Concat({U"If ", Clause(), U" then ", Clause(), U"."});
  // A rare word set equal to a number below the draw's bound, drawn evenly from all the rare words
  // rather than skewed.
  if (kind < 51) return Concat({rareWords_[random_.Below(rareWords_.size())], U"=", IntText(static_cast<long long>(random_.Below(1000))), U"."});
  if (kind < 52) return Concat({U"Is ", Name(), U" ", Adjective(), U"?."});
  if (kind < 58) return Concat({Name(), U" likes ", Nouns(), U" and ", Nouns(), U"."});
  // A free sentence of everyday and rare words.
  Text sentence = Capitalised(Word());
  // n counts the words of the sentence including the capitalised first one, which is why the loop
  // starts at 1.
  const std::size_t n = 4 + random_.Below(14);
  for (std::size_t k = 1; k < n; ++k) sentence += Concat({U" ", Word()});
  // When Below(8) is 0, a trailing comma phrase of two more words is added before the stop.
  if (random_.Below(8) == 0) sentence += Concat({U", ", Word(), U" ", Word()});
  return sentence + U".";
}

Text MemoryGenerator::MemoryText(std::size_t characters) {
  Text text;
  // The extra 256 is headroom for the last statement, since the loop only stops once the size has
  // reached the request.
  text.reserve(characters + 256);
  while (text.size() < characters) text += Concat({Statement(), kSeparator});
  return text;
}

Text MemoryGenerator::MatchWordsText(std::size_t entries) {
  Text text;
  for (std::size_t k = 0; k < entries; ++k) {
    // Keys from the everyday words first, then the rare ones.
    Text key;
    // Keys run through the noun table, then the adjective table; after both, the rare word is
    // indexed by k itself.
    if (k < std::size(kNouns)) key = Text(kNouns[k]);
    else if (k < std::size(kNouns) + std::size(kAdjectives)) key = Text(kAdjectives[k - std::size(kNouns)]);
    else key = rareWords_[k];
    // For k = 7, 47, 87 and so on, the key becomes a quoted two-word phrase with a drawn noun
    // appended.
    if (k % 40 == 7) key = Concat({U"'", key, U" ", Noun(), U"'"});
    // Each entry is written as ">key=^", then every value followed by "^", then kCrLf; for example
    // ">dog=^cat^'tea house'^" followed by the line end.
    text += Concat({U">", key, U"=^"});
    const std::size_t values = 1 + random_.Below(6);
    for (std::size_t v = 0; v < values; ++v) {
      Text value = random_.Below(2) == 0 ? Noun() : Word();
      // When Below(12) is 0, the value is likewise quoted and lengthened with a noun.
      if (random_.Below(12) == 0) value = Concat({U"'", value, U" ", Noun(), U"'"});
      text += Concat({value, U"^"});
    }
    text += kCrLf;
  }
  return text;
}

Text MemoryGenerator::ChatLine() {
  const std::size_t kind = random_.Below(100);
  // Thirty-five of the hundred kinds are plain statements to teach; the rest are questions,
  // definitions and small talk.
  if (kind < 35) return Statement();
  if (kind < 45) return Concat({U"What do you know about ", Nouns(), U"?"});
  if (kind < 52) return Concat({U"Tell me about ", Place(), U"."});
  if (kind < 60) return Concat({U"What is the ", Adjective(), U" ", Noun(), U"?"});
  if (kind < 66) return Concat({U"Who ", Verb(), U" the ", Noun(), U"?"});
  if (kind < 72) return Concat({Capitalised(Noun()), U" means ", Noun(), U"."});
  // A four-part plural list statement, for example "Dogs, cats and birds are trees.", with the
  // last noun drawn separately.
  if (kind < 76) return Concat({Capitalised(Nouns()), U", ", Nouns(), U" and ", Nouns(), U" are ", Nouns(), U"."});
  if (kind < 80) return Concat({U"A ", Noun(), U" is a ", Noun(), U"."});
  if (kind < 85) return Concat({U"Tell me something interesting about the ", Noun(), U"."});
  if (kind < 90) return Concat({U"Do you like ", Nouns(), U"?"});
  // The last ten kinds take a fixed small-talk line, again skewed toward the front of the list.
  return Text(Pick(random_, kSmallTalk));
}

}  // namespace zerelda
