#include "coordinator/BrainCore.h"

#include "coordinator/Options.h"
#include "core/Random.h"
#include "knowledge/MemoryFile.h"
#include "knowledge/MemoryRecovery.h"
#include "modules/agent/MSAgent.h"
#include "modules/recognizer/SpeechRecognizer.h"
#include "modules/speaker/Speaker.h"
#include "modules/window/StartWindows.h"
#include "text/Numbers.h"

namespace zerelda {

namespace {

constexpr TextView kReadyLines[5] = {U"Shoot...", U"Fire away...", U"Ready for action...", U"I'm all yours..",
                                     U"Okay, lets do it..."};

}  // namespace

BrainCore::BrainCore(SharedState& shared, const FrontEndViews& views)
    : shared_(shared), views_(views), brain_(shared) {
  const ModuleContext context{shared_, views_};
  for (const ModuleRow& row : Table()) modules_.push_back(row.build ? row.build(context) : nullptr);
}

Text BrainCore::VersionText() {
  Text version = IntText(ZERELDA_VERSION_MAJOR) + U"." + IntText(ZERELDA_VERSION_MINOR);
  if (ZERELDA_VERSION_REVISION > 0) version += U"." + IntText(ZERELDA_VERSION_REVISION);
  return version;
}

bool BrainCore::Start() {
  Splash* splash = shared_.ports.splash;
  if (splash) {
    splash->Show();
    splash->SetStatus(kSplashStartingStatus);
  }
  const LoadResult loaded = LoadWhatSheLearned();
  if (loaded != LoadResult::Loaded) {
    if (shared_.ports.boxes) {
      shared_.ports.boxes->Show(U"Error!!", LoadFailureText(loaded, FromUtf8(shared_.ports.files->Folder())),
                                BoxButtons::Ok, BoxIcon::Stop, false);
    }
    End();
    return false;
  }
  // The options switch on the agent and speech input, or prepare the voice.
  OptionsActions actions;
  actions.enableAgent = [this] { Find<MSAgent>().EnableMSAgent({}); };
  actions.prepareVoice = [this] { Find<Speaker>().Update(); };
  actions.enableSpeechInput = [this] { Find<SpeechRecognizer>().EnableEngine(); };
  ReadOptions(shared_, actions);
  brain_.InitialiseBot();
  shared_.ports.random->Seed(static_cast<std::uint64_t>(shared_.Timer() * 1000.0));
  const Text ready(PickOne(shared_.Random(), kReadyLines));
  if (splash) splash->SetStatus(ready);
  running_ = true;
  interface().Update();
  if (closeBeforeStart_) RequestClose();
  return true;
}

LoadResult BrainCore::LoadWhatSheLearned() {
  FileStore& files = *shared_.ports.files;
  if (RecoveryWaiting(files)) {
    const BoxAnswer answer =
        shared_.ports.boxes ? shared_.ports.boxes->Show(kRecoveryTitle, kRecoveryQuestion, BoxButtons::YesNo,
                                                        BoxIcon::Information, false)
                            : BoxAnswer::Yes;
    // A recovery file that cannot be read leaves the memory file to load.
    if (answer == BoxAnswer::Yes && LoadMemory(files, shared_.memory, kRecoveryFileName) == LoadResult::Loaded) {
      recovery_.Baseline(shared_.memory);
      return LoadResult::Loaded;
    }
    if (answer == BoxAnswer::No) files.Remove(kRecoveryFileName);
  }
  const LoadResult loaded = LoadMemory(files, shared_.memory);
  recovery_.Baseline(shared_.memory);
  return loaded;
}

void BrainCore::Pump() {
  if (!running_ || ended_) return;
  pumpStartedAt_ = shared_.Timer();
  const auto& table = Table();
  for (std::size_t k = 0; k < table.size() && !ended_; ++k) {
    const ModuleRow& row = table[k];
    if (row.tick == Tick::Clock) continue;
    if (row.runsWhile && !row.runsWhile(shared_)) continue;
    if (row.own) {
      (this->*row.own)();
    } else {
      modules_[k]->Update();
    }
  }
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
  const auto& table = Table();
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (table[k].tick != Tick::Pump && modules_[k]) modules_[k]->ClockTick();
  }
  recovery_.Keep(*shared_.ports.files, shared_.memory, shared_.Timer());
}

void BrainCore::ShowReplyArea() { interface().ShowReplyArea(!shared_.desktop.AgentActive); }

void BrainCore::StopCheck() {
  const auto deadline = shared_.bus.ShutdownAt();
  if (!deadline) return;
  // However late the check comes (the program stopped, or busy with a long
  // line), a deadline that has passed stops it.
  if (shared_.Timer() <= *deadline) return;
  WriteFilesAndEnd();
}

void BrainCore::HideEngineList() {
  if (shared_.desktop.AgentActive && shared_.desktop.EngineListVisible) Find<Speaker>().HideEngineList();
}

void BrainCore::ShowWindow() {
  if (!views_.window->IsVisible()) views_.window->Show();
}

void BrainCore::CloseSplash() {
  Splash* splash = shared_.ports.splash;
  if (splash && !views_.window->InputText().empty() && splash->IsShown()) splash->Close();
}

bool BrainCore::WriteFiles() {
  FileStore& files = *shared_.ports.files;
  WriteOptions(shared_);
  const bool saving = shared_.bus.SaveMemoryOnExit();
  const bool saved = saving && WriteMemoryFile(files, shared_.ports.boxes, shared_.memory);
  SaveFactFiles(files, shared_.memory, factsWritten_);
  return !saving || saved;
}

void BrainCore::WriteFilesAndEnd() {
  FileStore& files = *shared_.ports.files;
  // A memory that could not be saved stays in the recovery file for the
  // next start; one saved, or given up by choice, needs it no more.
  if (WriteFiles()) recovery_.Discard(files);
  else recovery_.Write(files, shared_.memory);
  End();
}

void BrainCore::CommitData() {
  // Before the memory and the options are read, writing would put
  // nothing over them.
  if (ended_ || !running_) return;
  WriteFiles();
}

void BrainCore::End() {
  ended_ = true;
  running_ = false;
  if (shared_.ports.app) shared_.ports.app->Quit();
}

void BrainCore::StopNow() {
  if (!RequestClose()) RequestClose();
}

bool BrainCore::RequestClose() {
  if (ended_) return true;
  // A close asked for while a box of the start waits (a stop signal) is
  // the stop that follows the start: the files are read before any is
  // written.
  if (!running_) {
    closeBeforeStart_ = true;
    return false;
  }
  if (!interface().RequestClose()) return false;
  // A close that is let through still leaves nothing behind unsaved.
  WriteFilesAndEnd();
  return true;
}

}  // namespace zerelda
