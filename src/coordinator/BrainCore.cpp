#include "coordinator/BrainCore.h"

#include "knowledge/MemoryFile.h"
#include "text/Numbers.h"
#include "core/Random.h"

namespace zerelda {

namespace {

constexpr TextView kReadyLines[5] = {U"Shoot...", U"Fire away...", U"Ready for action...", U"I'm all yours..",
                                     U"Okay, lets do it..."};

void Run(Module* module) {
  if (module) module->Update();
}

}  // namespace

BrainCore::BrainCore(SharedState& shared, InterfaceView& view)
    : shared_(shared), view_(view), brain_(shared), interface_(shared, view), factFiler_(shared) {}

Text BrainCore::VersionText() {
  Text version = IntText(ZERELDA_VERSION_MAJOR) + U"." + IntText(ZERELDA_VERSION_MINOR);
  if (ZERELDA_VERSION_REVISION > 0) version += U"." + IntText(ZERELDA_VERSION_REVISION);
  return version;
}

bool BrainCore::Start(const DesktopModules& modules) {
  modules_ = modules;
  Splash* splash = shared_.ports.splash;
  if (splash) {
    splash->Show();
    splash->SetStatus(U"Initializing, please wait...");
  }
  const LoadResult loaded = LoadMemory(*shared_.ports.files, shared_.memory);
  if (loaded != LoadResult::Loaded) {
    if (shared_.ports.boxes) {
      shared_.ports.boxes->Show(U"Error!!", LoadFailureText(loaded, FromUtf8(shared_.ports.files->Folder())),
                                BoxButtons::Ok, BoxIcon::Stop, false);
    }
    End();
    return false;
  }
  ReadOptions(shared_, modules_.options);
  brain_.InitialiseBot();
  shared_.ports.random->Seed(static_cast<std::uint64_t>(shared_.Timer() * 1000.0));
  const Text ready(PickOne(shared_.Random(), kReadyLines));
  if (splash) splash->SetStatus(ready);
  running_ = true;
  interface_.Update();
  return true;
}

void BrainCore::Pump() {
  if (!running_ || ended_) return;
  pumpStartedAt_ = shared_.Timer();
  factFiler_.Update();
  interface_.Update();
  Run(modules_.commandsMenu);
  Run(modules_.speechRecognizer);
  const bool agentActive = shared_.desktop.AgentActive;
  if (!agentActive) Run(modules_.speaker);
  if (modules_.showReplyArea) modules_.showReplyArea(!agentActive);
  Run(modules_.agent);
  Run(modules_.easyInput);
  Run(modules_.historyForm);
  Run(modules_.memoryForm);
  StopCheck();
  if (ended_) return;
  if (shared_.desktop.AgentActive && shared_.desktop.EngineListVisible && modules_.hideEngineList) {
    modules_.hideEngineList();
  }
  if (!view_.IsVisible()) view_.Show();
  Splash* splash = shared_.ports.splash;
  if (splash && !view_.InputText().empty() && splash->IsShown()) splash->Close();
}

void BrainCore::BrainTick() {
  if (!running_ || ended_) return;
  // A line the main window posted during the last pump has not been seen
  // yet by the modules that run before it (the picker answers "Load
  // knowledge file."): they get one more pump before the brain takes it.
  const TimeValue posted = shared_.bus.UserMessageTime();
  if (posted && pumpStartedAt_ && *posted >= *pumpStartedAt_ && brain_.SeenUserTime() != posted) return;
  brain_.Update();
}

void BrainCore::ClockTick() {
  if (!running_ || ended_) return;
  Run(modules_.clockLine);
  Run(modules_.alarmClock);
}

void BrainCore::StopCheck() {
  const auto deadline = shared_.bus.ShutdownAt();
  if (!deadline) return;
  const double now = shared_.Timer();
  if (!(now > *deadline && now < *deadline + 30)) return;
  WriteOptions(shared_);
  if (shared_.bus.SaveMemoryOnExit()) WriteMemoryFile(*shared_.ports.files, shared_.ports.boxes, shared_.memory);
  SaveFactFiles(*shared_.ports.files, shared_.memory);
  End();
}

void BrainCore::End() {
  ended_ = true;
  running_ = false;
  if (shared_.ports.app) shared_.ports.app->Quit();
}

bool BrainCore::RequestClose() {
  if (ended_) return true;
  if (!interface_.RequestClose()) return false;
  // A close that is let through still leaves nothing behind unsaved.
  WriteOptions(shared_);
  if (shared_.bus.SaveMemoryOnExit()) WriteMemoryFile(*shared_.ports.files, shared_.ports.boxes, shared_.memory);
  SaveFactFiles(*shared_.ports.files, shared_.memory);
  End();
  return true;
}

void BrainCore::SaveMemoryAndExit() {
  shared_.bus.SetSaveMemoryOnExit(true);
  shared_.bus.PostUserMessage(U"Shutdown.");
}

void BrainCore::ExitWithoutSaving() {
  if (!shared_.ports.boxes) return;
  const BoxAnswer answer = shared_.ports.boxes->Show(U"Memory not saved..",
                                                     U"Do you really want to exit without saving my memory?",
                                                     BoxButtons::YesNo, BoxIcon::Stop, true);
  if (answer != BoxAnswer::Yes) return;
  shared_.bus.SetSaveMemoryOnExit(false);
  shared_.bus.PostUserMessage(U"Shutdown.");
}

}  // namespace zerelda
