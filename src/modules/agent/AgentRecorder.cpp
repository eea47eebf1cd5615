/*
 * Implements the script-mode platform around a single in-memory Body, so that any successful
 * request changes that body's fields and appends one "agent" action to the log, with the op name
 * first. Connect gates Load, the options sheet and the dialog. Load gates every Body request
 * through the loaded flag. Because there is only the one body, every successful load overwrites
 * it, and Unload acts only when its identifier equals the one last loaded. A request refused by
 * either guard changes nothing and leaves the log untouched.
 */
#include "modules/agent/AgentRecorder.h"

namespace zerelda {

namespace {

// The only names Body::Play accepts; RecordedAnimations hands the same array to callers.
constexpr TextView kAnimations[] = {
    U"Rest",          U"Idle",          U"Show",          U"Hide",
    U"Speak",         U"WalkRight",     U"WalkLeft",      U"Acknowledge",
    U"Alert",         U"Announce",      U"Blink",         U"Confused",
    U"Congratulate",  U"Decline",       U"DoMagic1",      U"DoMagic2",
    U"DontRecognize", U"Explain",       U"GetAttention",  U"GetAttentionContinued",
    U"GetAttentionReturn", U"Greet",    U"Pleased",       U"Process",
    U"Read",          U"ReadContinued", U"ReadReturn",    U"Reading",
    U"Sad",           U"Search",        U"StartListening", U"Suggest",
    U"Surprised",     U"Think",         U"Uncertain",     U"Wave",
    U"Write",         U"WriteContinued", U"WriteReturn",  U"GestureRight",
    U"GestureLeft",   U"GestureUp",     U"GestureDown",   U"LookRight",
    U"LookLeft",      U"LookUp",        U"LookDown"};

// Linear, case-insensitive scan, so "greet" and "GREET" both count as "Greet".
bool Known(TextView animation) {
  for (TextView name : kAnimations) {
    if (EqualNoCase(name, animation)) return true;
  }
  return false;
}

// The default character's file, with or without an extension.
bool IsRecordedFile(TextView fileName) {
  // An empty name asks for the default character, which here is always the recorded one.
  if (fileName.empty()) return true;
  // With no dot, rfind gives npos and substr keeps the whole name, so "Zerelda" and "zerelda.acs"
  // both pass; "Zerelda.x.acs" leaves "Zerelda.x" and fails.
  const std::size_t dot = fileName.rfind(U'.');
  return EqualNoCase(fileName.substr(0, dot), kRecordedName);
}

}  // namespace

std::span<const TextView> RecordedAnimations() { return kAnimations; }

void AgentRecorder::Record(const char* op, std::vector<ActionField> fields) {
  // Putting op at the front makes it the first field of every logged action.
  fields.insert(fields.begin(), ActionField::Of("op", op));
  log_.Action("agent", fields);
}

bool AgentRecorder::Connect() {
  // A new control: nothing loaded, no dialog open.
  Disconnect();
  // Connecting cannot fail in script mode.
  connected_ = true;
  return true;
}

void AgentRecorder::Disconnect() {
  // Dropping the body records no Unload; only an open options sheet leaves a trace, as options
  // with visible false.
  body_.loaded = false;
  if (optionsVisible_) SetOptionsVisible(false);
  connected_ = false;
}

Character* AgentRecorder::Load(TextView id, TextView fileName) {
  // A refused load returns nullptr and records nothing.
  if (!connected_ || !IsRecordedFile(fileName)) return nullptr;
  // A load under the identifier in use replaces that character.
  body_.loaded = true;
  // A fresh load starts hidden at 0, 0, whatever the previous body's state was.
  body_.visible = false;
  body_.left = 0;
  body_.top = 0;
  body_.id = Text(id);
  std::vector<ActionField> fields = {ActionField::Of("id", ToUtf8(id))};
  // The file field appears only for a named file, not for the default character.
  if (!fileName.empty()) fields.push_back(ActionField::Of("file", ToUtf8(fileName)));
  Record("Load", std::move(fields));
  return &body_;
}

void AgentRecorder::Unload(TextView id) {
  // An unknown or stale identifier is ignored without a record.
  if (!body_.loaded || body_.id != id) return;
  body_.loaded = false;
  Record("Unload", {ActionField::Of("id", ToUtf8(id))});
}

void AgentRecorder::SetOptionsVisible(bool visible) {
  // Closing is allowed and recorded even when disconnected; only opening needs a connection.
  if (visible && !connected_) return;
  optionsVisible_ = visible;
  Record("options", {ActionField::FlagOf("visible", visible)});
}

bool AgentRecorder::ShowDefaultCharacterDialog() {
  if (!connected_) return false;
  Record("dialog");
  return true;
}

bool AgentRecorder::Body::Show() {
  if (!loaded) return false;
  visible = true;
  recorder_.Record("Show");
  return true;
}

bool AgentRecorder::Body::Hide() {
  if (!loaded) return false;
  visible = false;
  recorder_.Record("Hide");
  return true;
}

bool AgentRecorder::Body::Play(TextView animation) {
  if (!loaded || !Known(animation)) return false;
  recorder_.Record("Play", {ActionField::Of("arg", ToUtf8(animation))});
  return true;
}

bool AgentRecorder::Body::Speak(TextView text) {
  if (!loaded) return false;
  // Speaking also makes her visible, without a separate Show record.
  visible = true;
  recorder_.Record("Speak", {ActionField::Of("arg", ToUtf8(text))});
  return true;
}

bool AgentRecorder::Body::MoveTo(int x, int y, int speed) {
  if (!loaded) return false;
  // The walk is over at once.
  left = x;
  top = y;
  recorder_.Record("MoveTo", {ActionField::NumberOf("x", x), ActionField::NumberOf("y", y),
                              ActionField::NumberOf("speed", speed)});
  return true;
}

void AgentRecorder::Body::Stop() {
  // Nothing is queued here, so Stop only leaves its record, and only for a loaded body.
  if (loaded) recorder_.Record("Stop");
}

void AgentRecorder::Body::SetLeft(int x) {
  if (!loaded) return;
  left = x;
  recorder_.Record("Left", {ActionField::NumberOf("x", x)});
}

void AgentRecorder::Body::SetTop(int y) {
  if (!loaded) return;
  top = y;
  recorder_.Record("Top", {ActionField::NumberOf("y", y)});
}

}  // namespace zerelda
