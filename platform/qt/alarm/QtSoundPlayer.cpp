/*
 * Plays one WAV file at a time. Play stops any sound still running, opens the named file in the
 * folder and reads its layout with ReadWaveLayout. It then builds a QAudioFormat from that layout
 * and, if the default output accepts the format, starts a QAudioSink. The sink pulls the data
 * chunk through WaveData, which seeks into the file on every read. WaveData is the sink's child,
 * and CloseWhenPlayedOut closes the sink once its sound has played. sink_ is a QPointer, so Qt
 * clears it when the sink is deleted.
 */
#include "qt/alarm/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QMediaDevices>

#include <memory>
#include <optional>

#include "qt/alarm/SinkLife.h"
#include "qt/alarm/WaveLayout.h"

namespace zerelda {

namespace {

// One second, in microseconds, turned into the sink's buffer size in bytes.
constexpr qint64 kBufferUs = 1'000'000;

// The data chunk of a WAV file and nothing else, read as the sink asks.
class WaveData : public QIODevice {
 public:
  WaveData(std::unique_ptr<QFile> file, const WaveLayout& layout, QObject* parent)
      : QIODevice(parent),
        file_(std::move(file)),
        offset_(static_cast<qint64>(layout.dataOffset)),
        length_(static_cast<qint64>(layout.dataBytes)) {}
  // Not sequential: pos() is an index into the data chunk, and readData seeks to offset_ + pos()
  // each time.
  bool isSequential() const override { return false; }
  qint64 size() const override { return length_; }

 protected:
  // Reads never go past length_. For example, with length_ 1000, pos 900 and maxSize 4096, 100
  // bytes are read. The result is 0 at the end and -1 if the seek fails.
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 left = length_ - pos();
    if (left <= 0) return 0;
    if (!file_->seek(offset_ + pos())) return -1;
    return file_->read(data, std::min(maxSize, left));
  }
  // The device is read-only, so every write fails.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::unique_ptr<QFile> file_;
  qint64 offset_;
  qint64 length_;
};

// Unknown is returned only for a value outside the four cases, and isFormatSupported then rejects
// the format.
QAudioFormat::SampleFormat SampleFormatOf(WaveSample sample) {
  switch (sample) {
    case WaveSample::UInt8: return QAudioFormat::UInt8;
    case WaveSample::Int16: return QAudioFormat::Int16;
    case WaveSample::Int32: return QAudioFormat::Int32;
    case WaveSample::Float32: return QAudioFormat::Float;
  }
  return QAudioFormat::Unknown;
}

std::optional<WaveLayout> LayoutOf(QFile& file) {
  // A failed seek gives an empty string, which ReadWaveLayout takes as a short read.
  const auto readAt = [&file](std::uint64_t offset, std::size_t count) {
    if (!file.seek(static_cast<qint64>(offset))) return std::string();
    return file.read(static_cast<qint64>(count)).toStdString();
  };
  return ReadWaveLayout(readAt, static_cast<std::uint64_t>(file.size()));
}

}  // namespace

QtSoundPlayer::QtSoundPlayer(std::string folder) : folder_(std::move(folder)) {}

QtSoundPlayer::~QtSoundPlayer() { Stop(); }

void QtSoundPlayer::Play(const std::string& fileName) {
  Stop();
  auto file = std::make_unique<QFile>(QDir(QString::fromStdString(folder_)).filePath(QString::fromStdString(fileName)));
  // Never a default sound in place of a missing one.
  if (!file->open(QIODevice::ReadOnly)) return;
  const std::optional<WaveLayout> layout = LayoutOf(*file);
  if (!layout) return;
  QAudioFormat format;
  format.setSampleRate(layout->sampleRate);
  format.setChannelCount(layout->channels);
  format.setSampleFormat(SampleFormatOf(layout->sample));
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || !device.isFormatSupported(format)) return;
  auto* sink = new QAudioSink(device, format);
  // Fed from the GUI thread's timers: a second in hand rides out a busy
  // moment of the brain without a gap in the sound.
  sink->setBufferSize(format.bytesForDuration(kBufferUs));
  // The file's ownership moves into WaveData, which is parented to the sink and so deleted with
  // it.
  auto* data = new WaveData(std::move(file), *layout, sink);
  data->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  // For 16-bit stereo at 44100 Hz there are 4 bytes per frame. A 176400-byte chunk holds 44100
  // frames, so soundUs is 44100 * 1000000 / 44100 = 1000000.
  const auto frames = static_cast<qint64>(layout->dataBytes) / format.bytesPerFrame();
  CloseWhenPlayedOut(sink, frames * 1'000'000 / layout->sampleRate);
  sink->start(data);
  sink_ = sink;
}

void QtSoundPlayer::Stop() { StopAndRelease(sink_); }

}  // namespace zerelda
