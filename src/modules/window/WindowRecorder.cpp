/*
 * Records caption changes and the first showing of each Help-menu window to the ActionLog,
 * skipping repeats.
 */
#include "modules/window/WindowRecorder.h"

namespace zerelda {

void WindowRecorder::Set(TextView caption) {
  // An unchanged caption logs nothing, so the log holds only real changes.
  if (caption == caption_) return;
  caption_ = Text(caption);
  log_.Action("caption", {ActionField::Of("text", ToUtf8(caption))});
}

void WindowRecorder::ShowHelpWindow() { ShowOnce(helpShown_, "Help1"); }

void WindowRecorder::ShowAboutBox() { ShowOnce(aboutShown_, "About1"); }

void WindowRecorder::ShowOnce(bool& shown, const char* name) {
  if (shown) return;
  shown = true;
  log_.Action("window", {ActionField::Of("name", name), ActionField::FlagOf("visible", true)});
}

}  // namespace zerelda
