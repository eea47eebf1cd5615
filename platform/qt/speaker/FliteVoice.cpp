#include "qt/speaker/FliteVoice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The library's types only: its functions are looked up when the voice is
// first needed, so that a program that never speaks with flite never maps
// it (the voices alone are megabytes of relocated data).
extern "C" {
#include <cst_cg.h>
#include <flite.h>
}

#include "qt/alarm/SinkLife.h"
#include "qt/common/QtCommon.h"
#include "qt/speaker/VoiceOptionsDialog.h"

namespace zerelda {

namespace {

struct FliteVoiceRow {
  const char* name;
  const char* library;
  const char* registration;
};

// The order the voice list has always shown; the first is the voice used
// until the user chooses another.
constexpr FliteVoiceRow kFliteVoices[] = {
    {"slt", "libflite_cmu_us_slt.so.1", "register_cmu_us_slt"},
    {"rms", "libflite_cmu_us_rms.so.1", "register_cmu_us_rms"},
    {"kal16", "libflite_cmu_us_kal16.so.1", "register_cmu_us_kal16"},
    {"kal", "libflite_cmu_us_kal.so.1", "register_cmu_us_kal"},
    {"awb", "libflite_cmu_us_awb.so.1", "register_cmu_us_awb"},
};
constexpr int kFliteVoiceCount = static_cast<int>(std::size(kFliteVoices));

// The library itself first, then the language every voice speaks.
constexpr const char* kFliteCore[] = {"libflite.so.1", "libflite_usenglish.so.1", "libflite_cmulex.so.1"};

using RegisterVoice = cst_voice* (*)(const char* voxdir);

// The library's functions this voice calls, typed by its own header.
struct FliteCalls {
  decltype(&flite_init) init = nullptr;
  decltype(&flite_text_to_wave) textToWave = nullptr;
  decltype(&delete_wave) deleteWave = nullptr;
  decltype(&feat_present) featPresent = nullptr;
  decltype(&feat_val) featVal = nullptr;
  decltype(&get_param_float) getParamFloat = nullptr;
  decltype(&feat_set_float) featSetFloat = nullptr;
  decltype(&val_cg_db) valCgDb = nullptr;
};

// Opened for the life of the process: voices made from a library point
// into it, so it is never closed.
void* OpenLibrary(const char* soname, std::string& error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = why ? why : soname;
  }
  return library;
}

template <typename Function>
bool Find(void* library, const char* soname, const char* name, Function& function, std::string& error) {
  void* found = dlsym(library, name);
  if (!found) {
    error = std::string(soname) + " has no " + name;
    return false;
  }
  function = reinterpret_cast<Function>(found);
  return true;
}

bool FindCalls(void* library, FliteCalls& calls, std::string& error) {
  const char* const soname = kFliteCore[0];
  return Find(library, soname, "flite_init", calls.init, error) &&
         Find(library, soname, "flite_text_to_wave", calls.textToWave, error) &&
         Find(library, soname, "delete_wave", calls.deleteWave, error) &&
         Find(library, soname, "feat_present", calls.featPresent, error) &&
         Find(library, soname, "feat_val", calls.featVal, error) &&
         Find(library, soname, "get_param_float", calls.getParamFloat, error) &&
         Find(library, soname, "feat_set_float", calls.featSetFloat, error) &&
         Find(library, soname, "val_cg_db", calls.valCgDb, error);
}

// The mean pitch a voice speaks at by itself: the diphone voices say it in
// their features, the clustergen voices in their model. 0 when neither.
float OwnPitch(const FliteCalls& flite, const cst_voice& voice) {
  if (flite.featPresent(voice.features, "int_f0_target_mean")) {
    return flite.getParamFloat(voice.features, "int_f0_target_mean", 0.0F);
  }
  if (flite.featPresent(voice.features, "cg_db")) {
    return flite.valCgDb(flite.featVal(voice.features, "cg_db"))->f0_mean;
  }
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

  bool Loaded() const { return loaded_; }

  FliteSound Synthesise(const std::string& utf8, int index, const VoiceTuning& tuning) {
    const std::lock_guard<std::mutex> lock(mutex_);
    cst_voice* voice = VoiceAt(index);
    if (!voice) return {};
    // Qt's ranges: a rate of 1 speaks twice as fast, -1 half as fast; a
    // pitch of 1 lifts the voice by half an octave, -1 lowers it as much.
    const double rate = std::clamp(tuning.rate, -1.0, 1.0);
    const double pitch = std::clamp(tuning.pitch, -1.0, 1.0);
    flite_.featSetFloat(voice->features, "duration_stretch", static_cast<float>(std::pow(2.0, -rate)));
    const float ownPitch = ownPitch_[static_cast<std::size_t>(index)];
    if (ownPitch > 0) {
      flite_.featSetFloat(voice->features, "int_f0_target_mean",
                          static_cast<float>(ownPitch * std::pow(2.0, pitch / 2)));
    }
    cst_wave* wave = flite_.textToWave(utf8.c_str(), voice);
    if (!wave) return {};
    FliteSound sound;
    if (wave->num_samples > 0 && wave->num_channels == 1 && wave->sample_rate > 0) {
      sound.sampleRate = wave->sample_rate;
      sound.samples = QByteArray(reinterpret_cast<const char*>(wave->samples),
                                 static_cast<qsizetype>(wave->num_samples) * static_cast<qsizetype>(sizeof(short)));
    }
    flite_.deleteWave(wave);
    return sound;
  }

 private:
  FliteLibrary() {
    std::string error;
    loaded_ = Load(error);
    if (!loaded_) std::fprintf(stderr, "zerelda: no flite voice: %s\n", error.c_str());
  }

  bool Load(std::string& error) {
    void* library = nullptr;
    for (const char* soname : kFliteCore) {
      void* opened = OpenLibrary(soname, error);
      if (!opened) return false;
      if (!library) library = opened;
    }
    if (!FindCalls(library, flite_, error)) return false;
    flite_.init();
    return true;
  }

  // Made on first use: each voice takes a moment and some memory, and its
  // library is loaded only then.
  cst_voice* VoiceAt(int index) {
    if (!loaded_ || index < 0 || index >= kFliteVoiceCount) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    if (!made_[at]) {
      made_[at] = true;
      voices_[at] = MakeVoice(kFliteVoices[at]);
      if (voices_[at]) ownPitch_[at] = OwnPitch(flite_, *voices_[at]);
    }
    return voices_[at];
  }

  static cst_voice* MakeVoice(const FliteVoiceRow& row) {
    std::string error;
    RegisterVoice make = nullptr;
    void* library = OpenLibrary(row.library, error);
    if (library && Find(library, row.library, row.registration, make, error)) return make(nullptr);
    std::fprintf(stderr, "zerelda: the flite voice %s cannot be loaded: %s\n", row.name, error.c_str());
    return nullptr;
  }

  std::mutex mutex_;
  FliteCalls flite_;
  bool loaded_ = false;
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

bool FliteAvailable() { return FliteLibrary::Instance().Loaded(); }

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
