// Word error rate and real-time factor of dictation on everyday chat, spoken
// by flite's "slt" voice. It reports; it asserts nothing.
//   sphinx_bench [AUDIO_FOLDER]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "SpokenAudio.h"
#include "sphinx/SphinxDecoder.h"

namespace {

// EditDistance compares words as exact strings, so these references are lowercase and
// unpunctuated.
constexpr const char* kPhrases[] = {
    "what time is it",   "how are you today",    "tell me a joke",      "good morning",   "what is your name",
    "i like cats",       "the sky is blue",      "what day is it today", "thank you very much", "see you later",
};

// Clips as flite makes them start at once; a person at a microphone pauses
// before and after.
struct Condition {
  const char* name;
  double quiet;  // seconds of silence before and after
} constexpr kConditions[] = {
    {"clips as flite makes them", 0.0},
    {"with half a second of quiet before and after", 0.5},
};

// The aims are only printed beside the results; main returns 0 whatever the rates are.
constexpr double kAimRealTime = 0.3;
constexpr double kAimWordErrors = 0.10;
// Each phrase is decoded this many times, and only the fastest wall and CPU times are kept.
constexpr int kPasses = 3;

// The stream reads whitespace-separated words, so runs of spaces never give empty words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Substitutions, insertions and deletions that turn one word list into the other.
std::size_t EditDistance(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  // This keeps one row of the table: row[j] is the distance from the first i words of from to the
  // first j words of to, and diagonal holds the previous row's value at j-1. For "the sky is blue"
  // against "the sky blue" the result is 1, one deletion.
  std::vector<std::size_t> row(to.size() + 1);
  for (std::size_t j = 0; j <= to.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

// This counts the CPU time of the calling thread only, so time spent waiting does not count.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string Joined(const std::vector<std::string>& phrases) {
  std::string text;
  // The " | " keeps the decoder's phrase boundaries visible in the table, so {"good", "morning"}
  // becomes "good | morning".
  for (const std::string& phrase : phrases) text += (text.empty() ? "" : " | ") + phrase;
  return text;
}

bool Measure(zerelda::SphinxDecoder& decoder, const std::string& folder, double quiet) {
  using namespace zerelda;
  using Clock = std::chrono::steady_clock;
  std::size_t words = 0, errors = 0;
  double audio = 0, wall = 0, cpu = 0;
  std::printf("%-22s %-28s %6s %6s\n", "said", "heard", "errors", "RTF");
  for (const char* text : kPhrases) {
    std::vector<std::int16_t> samples = spoken::Silence(quiet);
    const std::vector<std::int16_t> speech = spoken::SpokenSamples(folder, text);
    // If one phrase cannot be spoken, the whole run stops, and main returns 1.
    if (speech.empty()) {
      std::fprintf(stderr, "sphinx_bench: flite could not say \"%s\"\n", text);
      return false;
    }
    spoken::Append(samples, speech);
    spoken::Append(samples, spoken::Silence(quiet));
    const double seconds = static_cast<double>(samples.size()) / kSpeechRate;
    std::vector<std::string> phrases;
    double bestWall = 1e9, bestCpu = 1e9;
    for (int pass = 0; pass < kPasses; ++pass) {
      // Reset makes each pass start fresh. Finish then returns the phrases still held back at the
      // end of the input.
      decoder.Reset();
      const auto start = Clock::now();
      const double cpuStart = ThreadSeconds();
      phrases = decoder.Feed(samples);
      for (std::string& last : decoder.Finish()) phrases.push_back(std::move(last));
      bestCpu = std::min(bestCpu, ThreadSeconds() - cpuStart);
      bestWall = std::min(bestWall, std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::string heard;
    // For scoring, the phrases are joined with plain spaces, so the phrase boundaries do not count
    // as words.
    for (const std::string& phrase : phrases) heard += (heard.empty() ? "" : " ") + phrase;
    const std::vector<std::string> reference = Words(text);
    const std::size_t wrong = EditDistance(reference, Words(heard));
    words += reference.size();
    errors += wrong;
    audio += seconds;
    wall += bestWall;
    cpu += bestCpu;
    // This is the real-time factor for the phrase: 0.6 s of decoding for a 2 s clip prints 0.300.
    std::printf("%-22s %-28s %6zu %6.3f\n", text, Joined(phrases).c_str(), wrong, bestWall / seconds);
  }
  // Errors are pooled over every word, so longer phrases weigh more than they would in a mean of
  // the per-phrase rates.
  const double wordErrorRate = static_cast<double>(errors) / static_cast<double>(words);
  std::printf("%zu phrases, %zu words, %.2f s of audio\n", std::size(kPhrases), words, audio);
  std::printf("word error rate        %6.1f %%   aim < %.0f %%\n", 100 * wordErrorRate, 100 * kAimWordErrors);
  std::printf("real-time factor       %6.3f     aim < %.1f   (wall clock, best of %d)\n", wall / audio, kAimRealTime,
              kPasses);
  std::printf("real-time factor, CPU  %6.3f     aim < %.1f   (decoding thread's CPU time)\n", cpu / audio,
              kAimRealTime);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zerelda;
  using Clock = std::chrono::steady_clock;
  const std::string folder = argc > 1 ? argv[1] : "sphinx_bench_audio";

  std::string error;
  const auto loadStart = Clock::now();
  // Loading is timed by the wall clock alone.
  std::unique_ptr<SphinxDecoder> decoder = SphinxDecoder::Open(DefaultSphinxConfig(), error);
  const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
  if (!decoder) {
    std::fprintf(stderr, "sphinx_bench: %s\n", error.c_str());
    return 1;
  }

  std::printf("model loaded in %.2f s\n", loadSeconds);
  // Both conditions run on the same decoder; Measure resets it before every pass.
  for (const Condition& condition : kConditions) {
    std::printf("\n%s\n", condition.name);
    if (!Measure(*decoder, folder, condition.quiet)) return 1;
  }
  return 0;
}
