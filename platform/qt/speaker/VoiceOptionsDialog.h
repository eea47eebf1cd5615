// The flite voice's own options: rate, pitch and volume, applied to the
// engine when the user presses OK.
#pragma once

#include <QDialog>
#include <functional>

#include "qt/speaker/QtVoice.h"

class QSlider;

namespace zerelda {

class VoiceOptionsDialog : public QDialog {
 public:
  VoiceOptionsDialog(QWidget* owner, std::function<void(const VoiceTuning&)> apply);

  // Shows the values the voice has now.
  void Load(const VoiceTuning& tuning);
  // What the sliders say.
  VoiceTuning Chosen() const;

  QSlider* RateSlider() const { return rate_; }
  QSlider* PitchSlider() const { return pitch_; }
  QSlider* VolumeSlider() const { return volume_; }

  void accept() override;

 private:
  std::function<void(const VoiceTuning&)> apply_;
  QSlider* rate_;
  QSlider* pitch_;
  QSlider* volume_;
};

}  // namespace zerelda
