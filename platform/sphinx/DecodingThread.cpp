#include "sphinx/DecodingThread.h"

#include <algorithm>
#include <optional>

namespace zerelda {
namespace {

// A recogniser that falls this far behind (an overloaded machine) loses the
// oldest audio rather than memory without bound and replies minutes late.
constexpr int kBacklogSeconds = 20;

}  // namespace

DecodingThread::DecodingThread(std::unique_ptr<SphinxDecoder> decoder, Heard heard)
    : decoder_(std::move(decoder)), heard_(std::move(heard)), thread_([this] { Run(); }) {}

DecodingThread::~DecodingThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_one();
  thread_.join();
}

void DecodingThread::Begin(std::uint64_t session, AudioFormat format) {
  {
    std::lock_guard lock(mutex_);
    DropAudio();
    backlogLimit_ = static_cast<std::size_t>(format.rate) * format.BytesPerFrame() * kBacklogSeconds;
    queue_.push_back(Item{Kind::Begin, session, format, {}});
  }
  wake_.notify_one();
}

void DecodingThread::Push(std::vector<std::byte> block) {
  if (block.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queuedBytes_ += block.size();
    queue_.push_back(Item{Kind::Audio, 0, {}, std::move(block)});
    TrimBacklog();
  }
  wake_.notify_one();
}

void DecodingThread::End() {
  {
    std::lock_guard lock(mutex_);
    DropAudio();
    queue_.push_back(Item{Kind::End, 0, {}, {}});
  }
  wake_.notify_one();
}

// Called with the lock held.
void DecodingThread::DropAudio() {
  std::erase_if(queue_, [](const Item& item) { return item.kind == Kind::Audio; });
  queuedBytes_ = 0;
}

// Called with the lock held.
void DecodingThread::TrimBacklog() {
  while (queuedBytes_ > backlogLimit_) {
    auto oldest = std::find_if(queue_.begin(), queue_.end(), [](const Item& item) { return item.kind == Kind::Audio; });
    if (oldest == queue_.end()) return;
    queuedBytes_ -= oldest->bytes.size();
    queue_.erase(oldest);
  }
}

void DecodingThread::Run() {
  std::optional<SpeechConverter> converter;
  std::uint64_t session = 0;
  std::vector<std::int16_t> samples;
  for (;;) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      item = std::move(queue_.front());
      queue_.pop_front();
      if (item.kind == Kind::Audio) queuedBytes_ -= item.bytes.size();
    }
    switch (item.kind) {
      case Kind::Begin:
        decoder_->Reset();
        converter.emplace(item.format);
        session = item.session;
        break;
      case Kind::End:
        decoder_->Reset();
        converter.reset();
        break;
      case Kind::Audio:
        if (!converter) break;
        samples.clear();
        converter->Push(item.bytes, samples);
        for (std::string& phrase : decoder_->Feed(samples)) heard_(std::move(phrase), session);
        break;
    }
  }
}

}  // namespace zerelda
