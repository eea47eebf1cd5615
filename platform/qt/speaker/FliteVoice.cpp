#include "qt/speaker/FliteVoice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

extern "C" {
#include <cst_cg.h>
#include <flite.h>

cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_kal(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
}

#include "qt/alarm/SinkLife.h"
#include "qt/common/QtCommon.h"
#include "qt/speaker/VoiceOptionsDialog.h"

namespace zerelda {

namespace {

struct FliteVoiceRow {
  const char* name;
  cst_voice* (*make)(const char* voxdir);
};

// The order the voice list has always shown; the first is the voice used
// until the user chooses another.
constexpr FliteVoiceRow kFliteVoices[] = {
    {"slt", register_cmu_us_slt}, {"rms", register_cmu_us_rms}, {"kal16", register_cmu_us_kal16},
    {"kal", register_cmu_us_kal}, {"awb", register_cmu_us_awb},
};
constexpr int kFliteVoiceCount = static_cast<int>(std::size(kFliteVoices));

// The mean pitch a voice speaks at by itself: the diphone voices say it in
// their features, the clustergen voices in their model. 0 when neither.
float OwnPitch(const cst_voice& voice) {
  if (feat_present(voice.features, "int_f0_target_mean")) {
    return get_param_float(voice.features, "int_f0_target_mean", 0.0F);
  }
  if (feat_present(voice.features, "cg_db")) return val_cg_db(feat_val(voice.features, "cg_db"))->f0_mean;
  return 0.0F;
}

// The library and its voices are one per process, whatever uses them: a
// voice's features are changed before each text, so one text is made at a
// time.
class FliteLibrary {
 public:
  static FliteLibrary& Instance() {
    static FliteLibrary library;
    return library;
  }

  FliteSound Synthesise(const std::string& utf8, int index, const VoiceTuning& tuning) {
    const std::lock_guard<std::mutex> lock(mutex_);
    cst_voice* voice = VoiceAt(index);
    if (!voice) return {};
    // Qt's ranges: a rate of 1 speaks twice as fast, -1 half as fast; a
    // pitch of 1 lifts the voice by half an octave, -1 lowers it as much.
    const double rate = std::clamp(tuning.rate, -1.0, 1.0);
    const double pitch = std::clamp(tuning.pitch, -1.0, 1.0);
    feat_set_float(voice->features, "duration_stretch", static_cast<float>(std::pow(2.0, -rate)));
    const float ownPitch = ownPitch_[static_cast<std::size_t>(index)];
    if (ownPitch > 0) {
      feat_set_float(voice->features, "int_f0_target_mean", static_cast<float>(ownPitch * std::pow(2.0, pitch / 2)));
    }
    cst_wave* wave = flite_text_to_wave(utf8.c_str(), voice);
    if (!wave) return {};
    FliteSound sound;
    if (wave->num_samples > 0 && wave->num_channels == 1 && wave->sample_rate > 0) {
      sound.sampleRate = wave->sample_rate;
      sound.samples = QByteArray(reinterpret_cast<const char*>(wave->samples),
                                 static_cast<qsizetype>(wave->num_samples) * static_cast<qsizetype>(sizeof(short)));
    }
    delete_wave(wave);
    return sound;
  }

 private:
  FliteLibrary() { flite_init(); }

  // Made on first use: each voice takes a moment and some memory.
  cst_voice* VoiceAt(int index) {
    if (index < 0 || index >= kFliteVoiceCount) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    if (!made_[at]) {
      made_[at] = true;
      voices_[at] = kFliteVoices[at].make(nullptr);
      if (voices_[at]) ownPitch_[at] = OwnPitch(*voices_[at]);
    }
    return voices_[at];
  }

  std::mutex mutex_;
  bool made_[kFliteVoiceCount] = {};
  cst_voice* voices_[kFliteVoiceCount] = {};
  float ownPitch_[kFliteVoiceCount] = {};
};

}  // namespace

std::vector<QString> FliteVoiceNames() {
  std::vector<QString> names;
  for (const FliteVoiceRow& row : kFliteVoices) names.push_back(QString::fromLatin1(row.name));
  return names;
}

FliteSound SynthesiseWithFlite(const std::string& utf8, int voice, const VoiceTuning& tuning) {
  return FliteLibrary::Instance().Synthesise(utf8, voice, tuning);
}

// Makes the latest piece asked for on a thread of its own; a piece asked
// for while another is being made replaces any that was still waiting.
class FliteSynthesiser {
 public:
  struct Job {
    quint64 piece = 0;
    std::string text;
    int voice = 0;
    VoiceTuning tuning;
  };
  using Deliver = std::function<void(quint64 piece, FliteSound sound)>;

  explicit FliteSynthesiser(Deliver deliver) : deliver_(std::move(deliver)), thread_([this] { Run(); }) {}

  // Waits for the piece being made, if any: flite cannot be interrupted.
  ~FliteSynthesiser() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
      waiting_.reset();
    }
    wake_.notify_one();
    thread_.join();
  }
  FliteSynthesiser(const FliteSynthesiser&) = delete;
  FliteSynthesiser& operator=(const FliteSynthesiser&) = delete;

  void Make(Job job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      waiting_ = std::move(job);
    }
    wake_.notify_one();
  }

  void Drop() {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.reset();
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || waiting_.has_value(); });
        if (quit_) return;
        job = std::move(*waiting_);
        waiting_.reset();
      }
      deliver_(job.piece, SynthesiseWithFlite(job.text, job.voice, job.tuning));
    }
  }

  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> waiting_;
  bool quit_ = false;
  // Last: it starts once everything it uses is there.
  std::thread thread_;
};

FliteVoice::FliteVoice(QWidget* dialogOwner) : voices_(FliteVoiceNames()), dialogOwner_(dialogOwner) {
  synthesiser_ = std::make_unique<FliteSynthesiser>([this](quint64 piece, FliteSound sound) {
    QMetaObject::invokeMethod(
        &receiver_, [this, piece, sound = std::move(sound)]() mutable { Made(piece, std::move(sound)); },
        Qt::QueuedConnection);
  });
}

FliteVoice::~FliteVoice() {
  synthesiser_.reset();
  StopAndRelease(sink_);
  delete dialog_.data();
}

std::vector<Text> FliteVoice::Voices() {
  std::vector<Text> names;
  names.reserve(voices_.size());
  for (const QString& name : voices_) names.push_back(FromQString(name));
  return names;
}

bool FliteVoice::SelectVoice(int index) {
  if (index < 0 || index >= static_cast<int>(voices_.size())) return false;
  voice_ = index;
  return true;
}

QString FliteVoice::VoiceName() const { return voices_.at(static_cast<std::size_t>(voice_)); }

void FliteVoice::Speak(TextView text) {
  StopAndRelease(sink_);
  ++piece_;
  const QString said = ToQString(text);
  if (said.trimmed().isEmpty()) {
    synthesiser_->Drop();
    phase_ = Phase::Idle;
    return;
  }
  phase_ = Phase::Making;
  synthesiser_->Make({piece_, said.toStdString(), voice_, tuning_});
}

void FliteVoice::Made(quint64 piece, FliteSound sound) {
  if (piece != piece_ || phase_ != Phase::Making) return;
  if (sound.samples.isEmpty()) {
    phase_ = Phase::Idle;
    return;
  }
  Play(sound);
}

void FliteVoice::Play(const FliteSound& sound) {
  QAudioFormat format;
  format.setSampleRate(sound.sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || !device.isFormatSupported(format)) {
    phase_ = Phase::Idle;
    return;
  }
  auto* sink = new QAudioSink(device, format);
  sink->setVolume(tuning_.volume);
  auto* data = new QBuffer(sink);
  data->setData(sound.samples);
  data->open(QIODevice::ReadOnly);
  const QPointer<QObject> alive(&receiver_);
  CloseWhenPlayedOut(sink, format.durationForBytes(static_cast<qint32>(sound.samples.size())), [this, alive, sink] {
    if (alive && sink_ == sink) phase_ = Phase::Idle;
  });
  sink_ = sink;
  phase_ = Phase::Playing;
  sink->start(data);
  if (sink->error() == QAudio::NoError) return;
  StopAndRelease(sink_);
  phase_ = Phase::Idle;
}

bool FliteVoice::OpenOptions() {
  if (!dialog_) {
    dialog_ = new VoiceOptionsDialog(dialogOwner_, [this](const VoiceTuning& tuning) { SetTuning(tuning); });
  }
  dialog_->Load(tuning_);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  return true;
}

VoiceOptionsDialog* FliteVoice::OptionsDialog() const { return dialog_; }

void FliteVoice::SetTuning(const VoiceTuning& tuning) {
  tuning_ = {std::clamp(tuning.rate, -1.0, 1.0), std::clamp(tuning.pitch, -1.0, 1.0),
             std::clamp(tuning.volume, 0.0, 1.0)};
  // The rate and pitch are the next piece's; the volume is heard at once.
  if (sink_) sink_->setVolume(tuning_.volume);
}

}  // namespace zerelda
