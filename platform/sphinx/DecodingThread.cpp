/*
 * Hands audio from the capturing thread to a recogniser on a thread of its own. Begin, Push and
 * End only append Begin, Audio or End items to the queue in State under its mutex and wake the
 * thread. Run takes the items in order and converts audio with a SpeechConverter made at each
 * Begin. It passes each phrase the decoder finds to `heard` with the session of the last Begin.
 * Audio outside a Begin–End pair is dropped.
 */
#include "sphinx/DecodingThread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace zerelda {
namespace {

// A recogniser that falls this far behind (an overloaded machine) loses the
// oldest audio rather than memory without bound and replies minutes late.
constexpr int kBacklogSeconds = 20;

}  // namespace

// The owner and the thread share this through a shared_ptr, so a detached loading thread can still
// use it. queue, queuedBytes, backlogLimit, loading and stopping are only touched with `mutex`
// held.
struct DecodingThread::State {
  enum class Kind { Begin, Audio, End };
  struct Item {
    Kind kind;
    std::uint64_t session = 0;
    AudioFormat format;
    std::vector<std::byte> bytes;
  };

  // With the lock held.
  void DropAudio() {
    // Begin and End items stay, so session changes keep their order; with all audio gone the byte
    // count is exactly zero.
    std::erase_if(queue, [](const Item& item) { return item.kind == Kind::Audio; });
    queuedBytes = 0;
  }
  // The limit is 20 seconds of the current format: for 16 kHz mono 16-bit that is 16000 × 2 × 20 =
  // 640000 bytes. Before the first Begin the limit is 0, so a pushed block is dropped at once.
  void TrimBacklog() {
    while (queuedBytes > backlogLimit) {
      auto oldest = std::find_if(queue.begin(), queue.end(), [](const Item& item) { return item.kind == Kind::Audio; });
      if (oldest == queue.end()) return;
      queuedBytes -= oldest->bytes.size();
      queue.erase(oldest);
    }
  }

  std::unique_ptr<SphinxDecoder> decoder;
  DecodingThread::Open open;
  DecodingThread::Heard heard;
  DecodingThread::Failed failed;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Item> queue;
  std::size_t queuedBytes = 0;
  std::size_t backlogLimit = 0;
  bool loading = false;
  bool stopping = false;
};

DecodingThread::DecodingThread(std::unique_ptr<SphinxDecoder> decoder, Heard heard)
    : state_(std::make_shared<State>()) {
  state_->decoder = std::move(decoder);
  state_->heard = std::move(heard);
  thread_ = std::thread([state = state_] { Run(state); });
}

DecodingThread::DecodingThread(Open open, Heard heard, Failed failed) : state_(std::make_shared<State>()) {
  state_->open = std::move(open);
  state_->heard = std::move(heard);
  state_->failed = std::move(failed);
  state_->loading = true;
  thread_ = std::thread([state = state_] { Run(state); });
}

DecodingThread::~DecodingThread() {
  bool loading = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->queue.clear();
    loading = state_->loading;
  }
  state_->wake.notify_one();
  // A model cannot be interrupted while it loads; nobody waits for it.
  if (loading) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void DecodingThread::Begin(std::uint64_t session, AudioFormat format) {
  {
    std::lock_guard lock(state_->mutex);
    // Audio of the previous session is never fed to the new session's converter.
    state_->DropAudio();
    state_->backlogLimit = static_cast<std::size_t>(format.rate) * format.BytesPerFrame() * kBacklogSeconds;
    state_->queue.push_back(State::Item{State::Kind::Begin, session, format, {}});
  }
  state_->wake.notify_one();
}

void DecodingThread::Push(std::vector<std::byte> block) {
  if (block.empty()) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->queuedBytes += block.size();
    state_->queue.push_back(State::Item{State::Kind::Audio, 0, {}, std::move(block)});
    state_->TrimBacklog();
  }
  state_->wake.notify_one();
}

void DecodingThread::End() {
  {
    std::lock_guard lock(state_->mutex);
    state_->DropAudio();
    state_->queue.push_back(State::Item{State::Kind::End, 0, {}, {}});
  }
  state_->wake.notify_one();
}

void DecodingThread::Run(const std::shared_ptr<State>& state) {
  if (state->open) {
    std::string error;
    std::unique_ptr<SphinxDecoder> decoder = state->open(error);
    std::lock_guard lock(state->mutex);
    state->loading = false;
    // The owner is gone: the loaded decoder is destroyed with this frame and no callback runs.
    if (state->stopping) return;
    state->decoder = std::move(decoder);
    // Told with the lock held: the owner cannot go away meanwhile.
    if (!state->decoder && state->failed) state->failed(std::move(error));
  }
  std::optional<SpeechConverter> converter;
  std::uint64_t session = 0;
  std::vector<std::int16_t> samples;
  for (;;) {
    State::Item item;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
      if (state->stopping) return;
      item = std::move(state->queue.front());
      state->queue.pop_front();
      if (item.kind == State::Kind::Audio) state->queuedBytes -= item.bytes.size();
    }
    // A failed load still drains the queue, throwing every item away.
    if (!state->decoder) continue;
    switch (item.kind) {
      case State::Kind::Begin:
        state->decoder->Reset();
        // A fresh converter for each session keeps split frames and resampler history from
        // crossing formats.
        converter.emplace(item.format);
        session = item.session;
        break;
      case State::Kind::End:
        // Reset, not Finish, so the phrase being spoken is dropped; without a converter, audio
        // until the next Begin is ignored.
        state->decoder->Reset();
        converter.reset();
        break;
      case State::Kind::Audio:
        if (!converter) break;
        samples.clear();
        converter->Push(item.bytes, samples);
        for (std::string& phrase : state->decoder->Feed(samples)) state->heard(std::move(phrase), session);
        break;
    }
  }
}

}  // namespace zerelda
