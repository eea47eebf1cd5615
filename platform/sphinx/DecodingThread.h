// Live audio decoded on a thread of its own, so that the thread that captures
// it only hands blocks over and never waits for the recogniser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sphinx/SpeechAudio.h"
#include "sphinx/SphinxDecoder.h"

namespace zerelda {

class DecodingThread {
 public:
  // Called on the decoding thread with each phrase and the session of
  // listening it was heard in.
  using Heard = std::function<void(std::string phrase, std::uint64_t session)>;
  // Opens the decoder; null, with the reason, when it cannot.
  using Open = std::function<std::unique_ptr<SphinxDecoder>(std::string& error)>;
  using Failed = std::function<void(std::string error)>;

  DecodingThread(std::unique_ptr<SphinxDecoder> decoder, Heard heard);
  // Loading a model takes a moment: it is loaded on the decoding thread,
  // and the audio that comes meanwhile waits for it. When it cannot be
  // loaded, `failed` is told on the decoding thread, and every block is
  // dropped.
  DecodingThread(Open open, Heard heard, Failed failed);
  // Drops what is queued and joins the thread; a thread still loading the
  // model is left to finish that alone, and calls nothing afterwards.
  ~DecodingThread();
  DecodingThread(const DecodingThread&) = delete;
  DecodingThread& operator=(const DecodingThread&) = delete;

  // A new session of listening, with its audio in `format`.
  void Begin(std::uint64_t session, AudioFormat format);
  void Push(std::vector<std::byte> block);
  // The end of listening: the audio still queued and the phrase being spoken
  // are dropped.
  void End();

 private:
  struct State;

  static void Run(const std::shared_ptr<State>& state);

  // Shared with the thread, which may outlive this object while it loads.
  std::shared_ptr<State> state_;
  std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace zerelda
