#include "modules/window/WindowRecorder.h"

namespace zerelda {

void WindowRecorder::Set(TextView caption) {
  if (caption == caption_) return;
  caption_ = Text(caption);
  log_.Action("caption", {ActionField::Of("text", ToUtf8(caption))});
}

}  // namespace zerelda
