// The alarm clock in script mode: the box holds what the script set
// ("@alarm TEXT"), and every sound is recorded as a "sound" action.
#pragma once

#include <string>

#include "core/ActionLog.h"
#include "modules/alarm/AlarmView.h"
#include "modules/alarm/SoundPort.h"

namespace zerelda {

class AlarmRecorder : public AlarmBox, public SoundPlayer {
 public:
  explicit AlarmRecorder(ActionLog& log) : log_(log) {}

  Text AlarmText() override { return text_; }
  void SetAlarmText(TextView text) { text_ = Text(text); }
  void Play(const std::string& fileName) override;

 private:
  ActionLog& log_;
  Text text_{kInitialAlarmText};
};

}  // namespace zerelda
