// The memory window's module: the newest part of the memory text, opened
// only for the access code, and its refusals of a plain request.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "core/Bus.h"
#include "core/Module.h"
#include "core/Ports.h"
#include "modules/memorywindow/MemoryView.h"

namespace zerelda {

struct SharedState;

// The window shows this many characters from the end of the memory.
inline constexpr std::size_t kMemoryWindowLength = 10000;
inline constexpr TextView kDefaultAccessCode = U"QX472";
inline constexpr const char* kAccessCodeSetting = "MemoryAccessCode";

// The access code from Settings.cfg: two letters and three digits. A
// missing setting gives the default; any other value gives the default too,
// with one line on `notes`.
Text ReadAccessCode(FileStore& files, std::ostream& notes);
// A message that begins with the code, whatever follows, in any case.
bool OpensMemory(TextView message, TextView code);

// Directly above the main window when there is no room below it and room
// above; otherwise directly below it. Aligned with its left edge.
WindowRect PlaceMemory(const SideWindowGeometry& geometry);

class MemoryForm : public Module {
 public:
  // The code is read when the module first runs; a wrong one is noted on
  // `notes`.
  MemoryForm(SharedState& shared, MemoryView* view, std::ostream& notes);
  void Update() override;

  // The box: the newest kMemoryWindowLength characters of the memory.
  void ShowMemoryText();
  // Refills the box when the memory has changed since it was last filled.
  void UpdateMemoryWindow();

  int MemoryRequestCount() const { return requests_; }

 private:
  void Open();
  void Refuse();

  SharedState& shared_;
  MemoryView* view_;
  std::ostream& notes_;
  Mailbox mailbox_;
  std::optional<Text> code_;
  int requests_ = 0;
  // The memory as it was when the box was filled: it only grows, so its
  // length and the count of its replacements say whether it changed, where
  // its last characters would not when a statement is learned twice.
  std::optional<std::pair<std::size_t, std::uint64_t>> shown_;
};

}  // namespace zerelda
