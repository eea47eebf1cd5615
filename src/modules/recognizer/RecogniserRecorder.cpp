/*
 * Records a "dictation" action only when listening actually changes, and passes a script's phrase
 * to heard only while listening and only when a handler is set.
 */
#include "modules/recognizer/RecogniserRecorder.h"

namespace zerelda {

bool RecogniserRecorder::SetDictation(bool on) {
  if (on == on_) return true;
  on_ = on;
  log_.Action("dictation", {ActionField::FlagOf("listening", on)});
  return true;
}

bool RecogniserRecorder::Hear(TextView phrase) {
  if (!on_ || !heard) return false;
  heard(phrase);
  return true;
}

}  // namespace zerelda
