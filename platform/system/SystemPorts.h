// The ports on the operating system itself: the real clock, the program
// folder on disk, processes, and randomness with an optional fixed seed.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/Ports.h"
#include "core/Random.h"

namespace zerelda {

// The local wall clock. Seconds() counts from midnight of the day the
// program started and keeps counting past midnight.
class SystemClock : public Clock {
 public:
  SystemClock();
  double Seconds() override;
  DateTime Now() override;

 private:
  std::chrono::steady_clock::time_point start_;
  double startSeconds_ = 0;
};

// The local date and time now, from the system's time zone.
DateTime LocalNow();

// A generator that ignores the clock's seeds when a fixed seed was asked for.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::optional<std::uint64_t> fixed) : fixed_(fixed) {
    if (fixed_) inner_.Seed(*fixed_);
  }
  double Next() override { return inner_.Next(); }
  void Seed(std::uint64_t seed) override { inner_.Seed(fixed_ ? *fixed_ : seed); }

 private:
  std::optional<std::uint64_t> fixed_;
  StandardRandom inner_;
};

// Files of the program folder; absolute paths reach outside it (a fact file
// the user chose).
class DiskFiles : public FileStore {
 public:
  explicit DiskFiles(std::string folder) : folder_(std::move(folder)) {}
  std::string Folder() override { return folder_; }
  std::optional<std::string> Read(const std::string& path) override;
  std::optional<bool> ReadInPieces(const std::string& path, const PieceTaker& take) override;
  bool Replace(const std::string& path, const std::string& bytes) override;
  bool ReplaceKeeping(const std::string& path, const std::string& bytes, const std::string& backup) override;
  bool ReplaceInPieces(const std::string& path, const Pieces& next, const std::string& backup) override;
  bool Append(const std::string& path, const std::string& bytes) override;
  bool Remove(const std::string& path) override;
  std::optional<std::int64_t> ModifiedAt(const std::string& path) override;
  // A line on standard error.
  void ReportUnreadable(const std::string& path) override;
  std::string PathOf(const std::string& path) const;

 private:
  std::string folder_;
};

// Starts programs detached, never through a shell; opens pages and folders
// with xdg-open.
class ProcessLauncher : public Launcher {
 public:
  bool Start(const std::vector<std::string>& args) override;
  void Open(const std::string& target) override;
};

// "~" and "~/..." in the user's home folder; anything else as it is.
std::string ExpandHome(const std::string& path);

// The program folder: --home, else $XDG_DATA_HOME/zerelda, else
// ~/.local/share/zerelda.
std::string DefaultProgramFolder();
// Creates the folder and copies in the installed defaults that the user
// does not have yet. Returns an error text, or empty.
std::string PrepareProgramFolder(const std::string& folder, const std::string& defaults);
// Where the installed defaults are.
std::string DefaultDataFolder();

}  // namespace zerelda
