#include "sphinx/SphinxDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "sphinx/SpeechAudio.h"

namespace zerelda {
namespace {

constexpr const char* kPackagedModel = "/usr/share/pocketsphinx/model/en-us";
constexpr const char* kModelVariable = "ZERELDA_SPHINX_MODEL";
constexpr const char* kLogVariable = "ZERELDA_SPHINX_LOG";

// The voice-activity state is looked at this often, so a pause is noticed
// within a few hundredths of a second whatever block size the caller feeds.
constexpr std::size_t kStep = 1024;

// A room that never falls quiet (a fan, music) would otherwise grow one
// phrase without end.
constexpr std::size_t kLongestPhrase = 30 * kSpeechRate;

constexpr int kProbeRefused = 1;
constexpr int kProbeGaveUp = 3;
constexpr auto kProbeTimeLimit = std::chrono::seconds(60);

struct ConfigFree {
  void operator()(cmd_ln_t* config) const { cmd_ln_free_r(config); }
};
struct DecoderFree {
  void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};

cmd_ln_t* MakeConfig(const SphinxConfig& config) {
  return cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", config.acousticModel.c_str(), "-lm",
                     config.languageModel.c_str(), "-dict", config.dictionary.c_str(), nullptr);
}

// PocketSphinx ends the whole process when a model file is damaged, so the
// model is first loaded in a child process that may die in our place.
std::string ProbeModel(const SphinxConfig& config) {
  // No flushing of every stream first: another thread may hold one for good
  // (speech-dispatcher's client blocks reading its socket), and the child
  // ends with _Exit, which writes out none of the buffers it inherits.
  const pid_t child = fork();
  if (child < 0) return {};  // no probe possible: load it and hope
  if (child == 0) {
    // The library's exit() ends here at once, before any handler or
    // destructor inherited from the parent can run.
    std::atexit([] { std::_Exit(kProbeGaveUp); });
    cmd_ln_t* settings = MakeConfig(config);
    ps_decoder_t* decoder = settings ? ps_init(settings) : nullptr;
    std::_Exit(decoder ? 0 : kProbeRefused);
  }
  const auto deadline = std::chrono::steady_clock::now() + kProbeTimeLimit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    // Reaped by someone else (SIGCHLD ignored): no verdict, so load it and hope.
    if (done < 0 && errno != EINTR) return {};
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return "PocketSphinx took too long to load the model in " + config.acousticModel;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeRefused) {
    return "PocketSphinx could not load the model in " + config.acousticModel;
  }
  return "PocketSphinx could not load the model in " + config.acousticModel + ": a model file is damaged";
}

bool IsFiller(std::string_view word) {
  return word.empty() || word.front() == '<' || word.front() == '[' || word.starts_with("++");
}

}  // namespace

struct SphinxDecoder::Handles {
  std::unique_ptr<cmd_ln_t, ConfigFree> config;
  std::unique_ptr<ps_decoder_t, DecoderFree> decoder;
};

SphinxConfig DefaultSphinxConfig() {
  const char* folder = std::getenv(kModelVariable);
  const std::filesystem::path root = folder && *folder ? folder : kPackagedModel;
  const char* log = std::getenv(kLogVariable);
  return SphinxConfig{(root / "en-us").string(), (root / "en-us.lm.bin").string(),
                      (root / "cmudict-en-us.dict").string(), log && *log && std::string_view(log) != "0"};
}

std::string ModelProblem(const SphinxConfig& config) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(config.acousticModel, ignored)) {
    return "no acoustic model folder at " + config.acousticModel;
  }
  if (!std::filesystem::is_regular_file(std::filesystem::path(config.acousticModel) / "mdef", ignored)) {
    return "no acoustic model (mdef) in " + config.acousticModel;
  }
  if (!std::filesystem::is_regular_file(config.languageModel, ignored)) {
    return "no language model at " + config.languageModel;
  }
  if (!std::filesystem::is_regular_file(config.dictionary, ignored)) {
    return "no dictionary at " + config.dictionary;
  }
  return {};
}

std::string CleanHypothesis(std::string_view hypothesis) {
  std::istringstream words{std::string(hypothesis)};
  std::string text;
  for (std::string word; words >> word;) {
    if (IsFiller(word)) continue;
    if (const std::size_t variant = word.find('('); variant != std::string::npos && word.back() == ')') {
      word.erase(variant);
    }
    if (word.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::unique_ptr<SphinxDecoder> SphinxDecoder::Open(const SphinxConfig& config, std::string& error) {
  error = ModelProblem(config);
  if (!error.empty()) return nullptr;
  // The library logs through one process-wide stream; silence it unless asked.
  err_set_logfp(config.log ? stderr : nullptr);
  error = ProbeModel(config);
  if (!error.empty()) return nullptr;

  auto handles = std::make_unique<Handles>();
  handles->config.reset(MakeConfig(config));
  if (!handles->config) {
    error = "PocketSphinx refused its configuration";
    return nullptr;
  }
  handles->decoder.reset(ps_init(handles->config.get()));
  if (!handles->decoder) {
    error = "PocketSphinx could not load the model in " + config.acousticModel;
    return nullptr;
  }
  if (ps_start_utt(handles->decoder.get()) < 0) {
    error = "PocketSphinx could not start listening";
    return nullptr;
  }
  return std::unique_ptr<SphinxDecoder>(new SphinxDecoder(std::move(handles)));
}

SphinxDecoder::SphinxDecoder(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

SphinxDecoder::~SphinxDecoder() { ps_end_utt(handles_->decoder.get()); }

std::vector<std::string> SphinxDecoder::Feed(std::span<const std::int16_t> samples) {
  std::vector<std::string> phrases;
  ps_decoder_t* decoder = handles_->decoder.get();
  for (std::size_t at = 0; at < samples.size(); at += kStep) {
    const std::size_t count = std::min(kStep, samples.size() - at);
    ps_process_raw(decoder, samples.data() + at, count, FALSE, FALSE);
    const bool speech = ps_get_in_speech(decoder) != 0;
    if (speech) {
      inPhrase_ = true;
      phraseSamples_ += count;
    }
    if ((inPhrase_ && !speech) || phraseSamples_ > kLongestPhrase) EndPhrase(phrases);
  }
  return phrases;
}

std::vector<std::string> SphinxDecoder::Finish() {
  std::vector<std::string> phrases;
  if (inPhrase_) {
    EndPhrase(phrases);
  } else {
    Restart();
  }
  return phrases;
}

void SphinxDecoder::Reset() { Restart(); }

void SphinxDecoder::EndPhrase(std::vector<std::string>& phrases) {
  ps_decoder_t* decoder = handles_->decoder.get();
  ps_end_utt(decoder);
  const char* hypothesis = ps_get_hyp(decoder, nullptr);
  std::string text = CleanHypothesis(hypothesis ? hypothesis : "");
  if (!text.empty()) phrases.push_back(std::move(text));
  inPhrase_ = false;
  phraseSamples_ = 0;
  ps_start_utt(decoder);
}

void SphinxDecoder::Restart() {
  ps_decoder_t* decoder = handles_->decoder.get();
  ps_end_utt(decoder);
  inPhrase_ = false;
  phraseSamples_ = 0;
  ps_start_utt(decoder);
}

namespace {

WavPhrases DecodeSamples(SphinxDecoder& decoder, const std::vector<std::int16_t>& samples) {
  WavPhrases result;
  result.seconds = static_cast<double>(samples.size()) / kSpeechRate;
  decoder.Reset();
  result.phrases = decoder.Feed(samples);
  std::vector<std::string> last = decoder.Finish();
  result.phrases.insert(result.phrases.end(), last.begin(), last.end());
  return result;
}

}  // namespace

WavPhrases DecodeWav(SphinxDecoder& decoder, const std::string& path) {
  WavPhrases result;
  std::optional<std::vector<std::int16_t>> samples = ReadSpeechWav(path, result.error);
  if (!samples) return result;
  return DecodeSamples(decoder, *samples);
}

WavPhrases DecodeWav(const std::string& path) {
  WavPhrases result;
  std::optional<std::vector<std::int16_t>> samples = ReadSpeechWav(path, result.error);
  if (!samples) return result;
  std::unique_ptr<SphinxDecoder> decoder = SphinxDecoder::Open(DefaultSphinxConfig(), result.error);
  if (!decoder) return result;
  return DecodeSamples(*decoder, *samples);
}

}  // namespace zerelda
