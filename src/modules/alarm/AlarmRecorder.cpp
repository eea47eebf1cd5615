/*
 * Records each sound as a "sound" action naming its file.
 */
#include "modules/alarm/AlarmRecorder.h"

namespace zerelda {

void AlarmRecorder::Play(const std::string& fileName) { log_.Action("sound", {ActionField::Of("file", fileName)}); }

}  // namespace zerelda
