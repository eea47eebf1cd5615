/*
 * Logs a "window" action only when the visibility changes, so a repeated show or hide is recorded
 * once.
 */
#include "modules/factfiler/FactPickerRecorder.h"

namespace zerelda {

void FactPickerRecorder::Record(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  log_.Action("window", {ActionField::Of("name", "FactFiler"), ActionField::FlagOf("visible", visible)});
}

}  // namespace zerelda
