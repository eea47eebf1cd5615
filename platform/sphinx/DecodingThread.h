// Live audio decoded on a thread of its own, so that the thread that captures
// it only hands blocks over and never waits for the recogniser.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

  DecodingThread(std::unique_ptr<SphinxDecoder> decoder, Heard heard);
  // Drops what is queued and joins the thread.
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
  enum class Kind { Begin, Audio, End };
  struct Item {
    Kind kind;
    std::uint64_t session = 0;
    AudioFormat format;
    std::vector<std::byte> bytes;
  };

  void Run();
  void DropAudio();
  void TrimBacklog();

  std::unique_ptr<SphinxDecoder> decoder_;
  Heard heard_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Item> queue_;
  std::size_t queuedBytes_ = 0;
  std::size_t backlogLimit_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace zerelda
