// A recogniser that fails when told, and notes what it is asked.
#pragma once

#include "modules/recognizer/RecogniserPort.h"

namespace zerelda {

class FakeRecogniser : public Recogniser {
 public:
  bool Create() override {
    ++creates;
    return canCreate;
  }
  bool SetDictation(bool on) override {
    if (on && !canListen) return false;
    listening = on;
    return true;
  }
  // A phrase recognised while listening.
  void Recognise(TextView phrase) {
    if (listening && heard) heard(phrase);
  }

  bool canCreate = true;
  bool canListen = true;
  bool listening = false;
  int creates = 0;
};

}  // namespace zerelda
