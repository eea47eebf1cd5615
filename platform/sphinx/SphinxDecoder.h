// Continuous dictation with PocketSphinx and its US English model: a stream
// of 16 kHz mono 16-bit samples in, one text per phrase out, phrases cut where
// the speaker pauses.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zerelda {

struct SphinxConfig {
  std::string acousticModel;  // folder of the acoustic model
  std::string languageModel;  // n-gram model
  std::string dictionary;     // pronunciations
  bool log = false;           // PocketSphinx's own messages on standard error
};

// The packaged model under /usr/share/pocketsphinx, or the one in the folder
// named by ZERELDA_SPHINX_MODEL (same layout: en-us/, en-us.lm.bin,
// cmudict-en-us.dict). ZERELDA_SPHINX_LOG=1 turns the library's messages on.
SphinxConfig DefaultSphinxConfig();

// Why the model cannot be used (a file or folder missing), or empty.
std::string ModelProblem(const SphinxConfig& config);

// Keeps the words of a hypothesis: no fillers ("<sil>", "[NOISE]", "++UH++"),
// no pronunciation variants ("read(2)"), single spaces.
std::string CleanHypothesis(std::string_view hypothesis);

class SphinxDecoder {
 public:
  // Null, with the reason in `error`, when the model cannot be loaded.
  static std::unique_ptr<SphinxDecoder> Open(const SphinxConfig& config, std::string& error);
  ~SphinxDecoder();
  SphinxDecoder(const SphinxDecoder&) = delete;
  SphinxDecoder& operator=(const SphinxDecoder&) = delete;

  // Decodes the next block of the stream; the phrases that ended in it, each
  // once the speech has stopped for a moment (or after 30 s of speech).
  std::vector<std::string> Feed(std::span<const std::int16_t> samples);
  // Ends the stream: the phrase still being spoken, if any.
  std::vector<std::string> Finish();
  // Forgets the phrase being spoken, as when the microphone is switched off.
  void Reset();

 private:
  struct Handles;
  explicit SphinxDecoder(std::unique_ptr<Handles> handles);
  void EndPhrase(std::vector<std::string>& phrases);
  void Restart();

  std::unique_ptr<Handles> handles_;
  bool inPhrase_ = false;
  std::size_t phraseSamples_ = 0;
};

struct WavPhrases {
  std::vector<std::string> phrases;
  std::string error;  // empty when the file was decoded
  double seconds = 0;  // the audio's duration
};

// Every phrase of a WAV file, through the same continuous path as live audio.
WavPhrases DecodeWav(SphinxDecoder& decoder, const std::string& path);
// The same with a decoder of the default model, loaded for this file.
WavPhrases DecodeWav(const std::string& path);

}  // namespace zerelda
