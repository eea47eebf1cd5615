#include "qt/alarm/SinkLife.h"

#include <QAudioSink>
#include <QTimer>
#include <memory>

namespace zerelda {

namespace {

constexpr int kCheckMs = 250;
constexpr int kChecks = 20;

struct Ending {
  std::function<void()> ended;
  bool done = false;
  void Finish(QAudioSink* sink) {
    if (done) return;
    done = true;
    sink->stop();
    if (ended) ended();
  }
};

void CloseIfPlayedOut(QAudioSink* sink, qint64 soundUs, int triesLeft, const std::shared_ptr<Ending>& ending) {
  if (ending->done || sink->state() != QAudio::IdleState) return;
  if (sink->processedUSecs() >= soundUs || triesLeft == 0) {
    ending->Finish(sink);
    return;
  }
  QTimer::singleShot(kCheckMs, sink, [=] { CloseIfPlayedOut(sink, soundUs, triesLeft - 1, ending); });
}

}  // namespace

void CloseWhenPlayedOut(QAudioSink* sink, qint64 soundUs, std::function<void()> ended) {
  auto ending = std::make_shared<Ending>();
  ending->ended = std::move(ended);
  QObject::connect(sink, &QAudioSink::stateChanged, sink, [=](QAudio::State state) {
    if (state == QAudio::StoppedState && sink->error() != QAudio::NoError) {
      // The server is gone or refused the stream; not inside the sink's
      // own signal.
      QTimer::singleShot(0, sink, [=] { ending->Finish(sink); });
      return;
    }
    // Idle: the last data has gone to the server, which still has up to a
    // buffer's worth of it to play.
    if (state != QAudio::IdleState) return;
    const qint64 bufferUs = sink->format().durationForBytes(sink->bufferSize());
    QTimer::singleShot(static_cast<int>(bufferUs / 1000), sink,
                       [=] { CloseIfPlayedOut(sink, soundUs, kChecks, ending); });
  });
}

void StopAndRelease(QPointer<QAudioSink>& sink) {
  if (!sink) return;
  // Its own signals no longer reach anyone: what it says while it stops
  // belongs to a sound nobody waits for.
  sink->disconnect();
  sink->stop();
  sink->deleteLater();
  sink.clear();
}

}  // namespace zerelda
