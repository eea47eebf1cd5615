/*
 * Logs each change in a window's visibility and, while the window is shown, each new text; text
 * set while it is hidden waits until the window shows.
 */
#include "core/WindowLog.h"

namespace zerelda {

void WindowLog::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  log_.Action("window", {ActionField::Of("name", name_), ActionField::FlagOf("visible", visible)});
  if (visible_) RecordText();
}

void WindowLog::SetText(TextView text) {
  text_ = Text(text);
  if (visible_) RecordText();
}

void WindowLog::RecordText() {
  // Repeated text never logs again, and recorded_ starts empty, so an empty text logs nothing.
  if (text_ == recorded_) return;
  recorded_ = text_;
  log_.Action("window-text", {ActionField::Of("name", name_), ActionField::Of("text", ToUtf8(text_))});
}

}  // namespace zerelda
