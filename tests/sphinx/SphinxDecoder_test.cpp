/*
 * Tests the speech decoder end to end on speech synthesised by flite. The decoder is run on WAV
 * files in several sample formats, on phrases split by pauses, on live 100 ms blocks, and after a
 * reset; raw hypotheses are also cleaned on their own. The fixture tests share one decoder opened
 * once for the suite, and the tests that call Feed each end with Finish. Model loading is checked
 * for a missing or damaged model, for writing nothing to stderr, and for not waiting on a stdio
 * stream that another thread has locked. DecodingThread is checked for tagging phrases with their
 * session and for loading its model on its own thread while audio is queued.
 */
#include "sphinx/SphinxDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "SpokenAudio.h"
#include "sphinx/DecodingThread.h"

namespace zerelda {
namespace {

// The folder for synthesised and converted WAV files, given by the build as a macro.
const std::string kAudio = ZERELDA_SPHINX_TEST_AUDIO;

// Whole-word match: padding with spaces keeps "time" from matching inside "times".
bool HasWord(const std::string& phrase, const std::string& word) {
  return (" " + phrase + " ").find(" " + word + " ") != std::string::npos;
}

// Brackets each phrase so a failure shows where phrases split: {"a b", "c"} gives "[a b] [c] ".
std::string Joined(const std::vector<std::string>& phrases) {
  std::string text;
  for (const std::string& phrase : phrases) text += "[" + phrase + "] ";
  return text;
}

class SphinxDecoderTest : public ::testing::Test {
 protected:
  // release() moves ownership to the shared raw pointer, which TearDownTestSuite deletes and
  // clears.
  static void SetUpTestSuite() {
    std::string error;
    decoder = SphinxDecoder::Open(DefaultSphinxConfig(), error).release();
    ASSERT_NE(decoder, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete decoder;
    decoder = nullptr;
  }
  static SphinxDecoder* decoder;
};
SphinxDecoder* SphinxDecoderTest::decoder = nullptr;

// Each phrase is spoken by flite, converted by sox when a format is listed, and decoded from the
// file. Exactly one phrase must come back, it must hold the key word, and the reported length must
// exceed half a second.
TEST_F(SphinxDecoderTest, HearsEverydayPhrasesFromWavFilesOfManyShapes) {
  struct Case {
    const char* text;
    const char* word;  // the phrase must hold it
    std::vector<std::string> soxFormat;  // how the file is recorded; empty: as flite makes it
    const char* name;
  } cases[] = {
      {"what time is it", "time", {}, "flite_16k"},
      {"how are you today", "today", {"-r", "44100", "-c", "2", "-b", "16"}, "cd_stereo"},
      {"tell me a joke", "joke", {"-r", "48000", "-c", "2", "-e", "floating-point", "-b", "32"}, "float_48k"},
      {"good morning", "morning", {"-r", "22050", "-c", "1", "-b", "24"}, "pcm24_22k"},
  };
  for (const Case& c : cases) {
    std::string path = spoken::Say(kAudio, c.text);
    ASSERT_FALSE(path.empty()) << "flite could not say " << c.text;
    if (!c.soxFormat.empty()) {
      // The converted file is named after the case, so each run overwrites the last.
      const std::string converted = kAudio + "/" + c.name + ".wav";
      std::vector<std::string> args = {"sox", path};
      args.insert(args.end(), c.soxFormat.begin(), c.soxFormat.end());
      args.push_back(converted);
      ASSERT_TRUE(spoken::Run(args)) << "sox could not convert " << path;
      path = converted;
    }
    const WavPhrases result = DecodeWav(*decoder, path);
    ASSERT_EQ(result.error, "") << c.name;
    ASSERT_EQ(result.phrases.size(), 1u) << c.name << ": " << Joined(result.phrases);
    EXPECT_TRUE(HasWord(result.phrases[0], c.word)) << c.name << ": " << result.phrases[0];
    EXPECT_GT(result.seconds, 0.5) << c.name;
  }
}

// The input is 0.3 s of silence, a phrase, a one-second gap, then a second phrase. The gap must
// split it into two phrases, returned in order.
TEST_F(SphinxDecoderTest, ASecondOfSilenceEndsAPhrase) {
  std::vector<std::int16_t> samples = spoken::Silence(0.3);
  spoken::Append(samples, spoken::SpokenSamples(kAudio, "what time is it"));
  spoken::Append(samples, spoken::Silence(1.0));
  spoken::Append(samples, spoken::SpokenSamples(kAudio, "tell me a joke"));
  const std::string path = kAudio + "/two_phrases.wav";
  ASSERT_TRUE(spoken::WriteSpeechWav(path, samples));

  const WavPhrases result = DecodeWav(*decoder, path);
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.phrases.size(), 2u) << Joined(result.phrases);
  EXPECT_TRUE(HasWord(result.phrases[0], "time")) << result.phrases[0];
  EXPECT_TRUE(HasWord(result.phrases[1], "joke")) << result.phrases[1];
}

// Feeding stops at the first block whose Feed returns a phrase. heardAt is then the number of
// samples fed so far.
TEST_F(SphinxDecoderTest, LiveBlocksGivePhrasesAsThePauseComesAndSilenceGivesNone) {
  std::vector<std::int16_t> samples = spoken::SpokenSamples(kAudio, "what time is it");
  ASSERT_FALSE(samples.empty());
  const std::size_t speechEnd = samples.size();
  spoken::Append(samples, spoken::Silence(1.0));

  // Blocks of 100 ms, as a microphone delivers them.
  std::vector<std::string> phrases;
  std::size_t heardAt = 0;
  for (std::size_t at = 0; at < samples.size() && phrases.empty(); at += 1600) {
    const std::size_t count = std::min<std::size_t>(1600, samples.size() - at);
    phrases = decoder->Feed(std::span(samples).subspan(at, count));
    heardAt = at + count;
  }
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_TRUE(HasWord(phrases[0], "time")) << phrases[0];
  // The phrase comes within a second of the speech ending, not at the end of the stream.
  EXPECT_GT(heardAt, speechEnd);
  EXPECT_LT(heardAt, speechEnd + kSpeechRate);

  // Silence alone must yield nothing, and Finish must then have no phrase left to give.
  EXPECT_TRUE(decoder->Feed(spoken::Silence(3.0)).empty());
  EXPECT_TRUE(decoder->Finish().empty());
}

// The clip is repeated back to back until the speech is at least 35 s long. One Feed of all of it
// must already yield a phrase, and Finish must yield the rest.
TEST_F(SphinxDecoderTest, SpeechThatNeverPausesIsStillCutIntoPhrases) {
  const std::vector<std::int16_t> clip = spoken::SpokenSamples(kAudio, "thank you very much");
  ASSERT_FALSE(clip.empty());
  std::vector<std::int16_t> talk;
  while (talk.size() < 35 * kSpeechRate) spoken::Append(talk, clip);

  const std::vector<std::string> before = decoder->Feed(talk);
  EXPECT_FALSE(before.empty()) << "one phrase for 35 s of speech";
  EXPECT_FALSE(decoder->Finish().empty());
}

// Speech without a following pause gives nothing from Feed. After Reset, a second of silence,
// which would otherwise close the phrase, must give nothing, and so must Finish.
TEST_F(SphinxDecoderTest, ResetDropsThePhraseBeingSpoken) {
  const std::vector<std::int16_t> speech = spoken::SpokenSamples(kAudio, "tell me a joke");
  ASSERT_FALSE(speech.empty());
  EXPECT_TRUE(decoder->Feed(speech).empty());
  decoder->Reset();
  EXPECT_TRUE(decoder->Feed(spoken::Silence(1.0)).empty());
  EXPECT_TRUE(decoder->Finish().empty());
}

// Sentence markers, bracketed fillers, "++"-wrapped noises and a bracketed number glued to a word
// are removed, and runs of spaces collapse to one.
TEST(CleanHypothesis, KeepsOnlyTheWords) {
  struct Case {
    const char* hypothesis;
    const char* text;
  } cases[] = {
      {"what time is it", "what time is it"},
      {"<s> <sil> what [NOISE] time is it </s>", "what time is it"},
      {"read(2) the   book(3)", "read the book"},
      {"++UH++ [BREATH] <sil>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanHypothesis(c.hypothesis), c.text) << c.hypothesis;
}

TEST(SphinxDecoderModel, AMissingModelIsNamedAndTheLibraryStaysQuiet) {
  const std::filesystem::path empty = std::filesystem::path(kAudio) / "no_model";
  // Starting from an empty folder keeps files left by an earlier run from making the model look
  // present.
  std::filesystem::remove_all(empty);
  std::filesystem::create_directories(empty / "en-us");
  ::setenv("ZERELDA_SPHINX_MODEL", empty.c_str(), 1);
  const SphinxConfig config = DefaultSphinxConfig();
  ::unsetenv("ZERELDA_SPHINX_MODEL");
  EXPECT_EQ(config.acousticModel, (empty / "en-us").string());

  std::string error;
  // With no mdef file, Open fails and its error names the acoustic model folder.
  EXPECT_EQ(SphinxDecoder::Open(config, error), nullptr);
  EXPECT_NE(error.find("no acoustic model (mdef) in " + config.acousticModel), std::string::npos) << error;

  // A model that is there but broken: PocketSphinx itself refuses it.
  std::ofstream(empty / "en-us" / "mdef") << "not a model\n";
  // The dictionary is real but the model and language model files are junk, so the refusal comes
  // from PocketSphinx's own loading.
  std::filesystem::copy_file("/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict", empty / "cmudict-en-us.dict");
  std::ofstream(empty / "en-us.lm.bin") << "not a language model\n";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SphinxDecoder::Open(config, error), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(error.find("could not load the model in " + config.acousticModel + ": a model file is damaged"),
            std::string::npos)
      << error;

  ::testing::internal::CaptureStderr();
  // Without the variable, the installed model must open, also without writing to stderr.
  EXPECT_NE(SphinxDecoder::Open(DefaultSphinxConfig(), error), nullptr) << error;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Another thread holding a stream for good, as speech-dispatcher's client
// does while it waits on its socket, must not hold up the loading.
TEST(SphinxDecoderModel, AStreamHeldByAnotherThreadDoesNotHoldUpTheLoading) {
  // tmpfile gives a stdio stream that the holder thread locks with flockfile and keeps locked
  // until released.
  std::FILE* held = std::tmpfile();
  ASSERT_NE(held, nullptr);
  std::mutex mutex;
  std::condition_variable changed;
  bool locked = false;
  bool release = false;
  // The holder locks the stream, reports that it has, and unlocks only after release is set.
  std::thread holder([&] {
    flockfile(held);
    std::unique_lock lock(mutex);
    locked = true;
    changed.notify_all();
    changed.wait(lock, [&] { return release; });
    funlockfile(held);
  });
  {
    // Open starts only once the stream is known to be locked.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return locked; });
  }
  // Open runs on its own thread, so this one can give up after 30 s instead of hanging.
  auto opened = std::async(std::launch::async, [] {
    std::string error;
    return SphinxDecoder::Open(DefaultSphinxConfig(), error) != nullptr;
  });
  // Release is set whether or not Open finished, so the holder can be joined and a blocked Open
  // can still end before get().
  const bool done = opened.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  holder.join();
  EXPECT_TRUE(done) << "the loading waited for the held stream";
  EXPECT_TRUE(opened.get());
  std::fclose(held);
}

// A missing file and a text file must each give an error that starts from the path, with no
// phrases.
TEST(DecodeWavFile, RefusesWhatIsNotAWavFile) {
  const std::string text = kAudio + "/not_a_wav.wav";
  std::filesystem::create_directories(kAudio);
  std::ofstream(text) << "hello";
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {kAudio + "/missing.wav", "cannot open " + kAudio + "/missing.wav"},
      {text, text + ": not a WAV file"},
  };
  for (const Case& c : cases) {
    const WavPhrases result = DecodeWav(c.path);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_TRUE(result.phrases.empty());
  }
}

// The decoding thread hands each phrase over with its session, and a
// session that ends takes its unfinished phrase with it.
TEST(DecodingThreadTest, PhrasesCarryTheirSessionAndEndDropsTheUnfinished) {
  // Session 1 gets speech with no pause after it and is then ended. Session 2 gets silence, then a
  // phrase followed by a second of silence. Only session 2's phrase may arrive, tagged with 2.
  std::string error;
  std::unique_ptr<SphinxDecoder> decoder = SphinxDecoder::Open(DefaultSphinxConfig(), error);
  ASSERT_NE(decoder, nullptr) << error;
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::pair<std::string, std::uint64_t>> heard;
  // The callback runs on the decoding thread, so the vector is guarded by the mutex and waiters
  // are woken.
  DecodingThread thread(std::move(decoder), [&](std::string phrase, std::uint64_t session) {
    std::lock_guard lock(mutex);
    heard.emplace_back(std::move(phrase), session);
    arrived.notify_all();
  });
  // Pushes 16-bit samples as raw bytes in blocks of 1600 samples, which is count*2 bytes per
  // block.
  const auto pushAsBytes = [&thread](const std::vector<std::int16_t>& samples) {
    for (std::size_t at = 0; at < samples.size(); at += 1600) {
      const std::size_t count = std::min<std::size_t>(1600, samples.size() - at);
      const auto* first = reinterpret_cast<const std::byte*>(samples.data() + at);
      thread.Push(std::vector<std::byte>(first, first + count * 2));
    }
  };
  // A value-initialised AudioFormat, used for both sessions.
  const AudioFormat speech{};

  thread.Begin(1, speech);
  pushAsBytes(spoken::SpokenSamples(kAudio, "tell me a joke"));
  thread.End();
  thread.Begin(2, speech);
  pushAsBytes(spoken::Silence(1.0));
  std::vector<std::int16_t> phrase = spoken::SpokenSamples(kAudio, "what time is it");
  spoken::Append(phrase, spoken::Silence(1.0));
  pushAsBytes(phrase);

  std::unique_lock lock(mutex);
  // Waits up to 20 s for a first phrase. The count check that follows fails if session 1's phrase
  // arrived as well.
  ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(20), [&] { return !heard.empty(); }));
  ASSERT_EQ(heard.size(), 1u) << heard[0].first;
  EXPECT_TRUE(HasWord(heard[0].first, "time")) << heard[0].first;
  EXPECT_EQ(heard[0].second, 2u);
}

// The model is loaded on the decoding thread: what is said meanwhile is
// heard once it is loaded, and a model that cannot be loaded is reported
// and hears nothing.
TEST(DecodingThreadTest, LoadsTheModelOnItsOwnThreadAndKeepsWhatWasSaidMeanwhile) {
  // Two cases: the installed model, and paths under a folder that does not exist. The second must
  // be reported as having no acoustic model folder and must hear nothing.
  const struct {
    SphinxConfig config;
    bool loads;
  } cases[] = {{DefaultSphinxConfig(), true},
               {SphinxConfig{kAudio + "/nowhere/en-us", kAudio + "/nowhere/en-us.lm.bin",
                             kAudio + "/nowhere/cmudict-en-us.dict"},
                false}};
  std::vector<std::int16_t> phrase = spoken::SpokenSamples(kAudio, "what time is it");
  ASSERT_FALSE(phrase.empty());
  spoken::Append(phrase, spoken::Silence(1.0));
  const auto* first = reinterpret_cast<const std::byte*>(phrase.data());
  for (const auto& c : cases) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> heard;
    std::string problem;
    bool told = false;
    {
      // This constructor takes a loader instead of a decoder. The loader is given an error string,
      // and a failure is reported through the third callback.
      DecodingThread thread(
          [config = c.config](std::string& error) { return SphinxDecoder::Open(config, error); },
          [&](std::string said, std::uint64_t) {
            std::lock_guard lock(mutex);
            heard.push_back(std::move(said));
            arrived.notify_all();
          },
          [&](std::string error) {
            std::lock_guard lock(mutex);
            problem = std::move(error);
            told = true;
            arrived.notify_all();
          });
      // Begin and Push are called straight after construction, without waiting for the model to
      // load.
      thread.Begin(1, AudioFormat{});
      thread.Push(std::vector<std::byte>(first, first + phrase.size() * 2));
      std::unique_lock lock(mutex);
      // Waits for a phrase or a reported problem. Leaving the block destroys the thread before the
      // results are read.
      arrived.wait_for(lock, std::chrono::seconds(20), [&] { return !heard.empty() || told; });
    }
    if (c.loads) {
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_TRUE(HasWord(heard[0], "time")) << heard[0];
      EXPECT_FALSE(told) << problem;
    } else {
      EXPECT_TRUE(heard.empty());
      EXPECT_NE(problem.find("no acoustic model folder"), std::string::npos) << problem;
    }
  }
}

}  // namespace
}  // namespace zerelda
