// What the system needs from its surroundings, as small abstract ports. The
// adapters under platform/ implement them: a real desktop, a terminal, the
// scripted recorders and the test doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds, with fractions, since midnight of the day the program started;
  // it keeps counting past midnight, so comparisons stay sound across it.
  virtual double Seconds() = 0;
  // The local date and time.
  virtual DateTime Now() = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform draw in [0, 1).
  virtual double Next() = 0;
  virtual void Seed(std::uint64_t seed) = 0;
};

// The program folder and its files. Paths are plain file names inside the
// folder, or full paths for files the user chose.
class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual std::string Folder() = 0;
  // Nothing for a file that is missing or cannot be read whole.
  virtual std::optional<std::string> Read(const std::string& path) = 0;
  // Read for a file too large to be held twice over: `take` is given the
  // file's bytes a piece at a time, in order, each with the size of the
  // whole, and ends the reading by returning false. Nothing for a file that
  // is missing or cannot be read whole; else whether `take` took it all.
  using PieceTaker = std::function<bool(std::string_view piece, std::size_t whole)>;
  virtual std::optional<bool> ReadInPieces(const std::string& path, const PieceTaker& take) {
    const auto bytes = Read(path);
    if (!bytes) return std::nullopt;
    return bytes->empty() || take(*bytes, bytes->size());
  }
  // Replaces the file as a whole: whatever happens meanwhile, the old file
  // or the new one is there, complete. A link is followed, and the file
  // keeps its permissions; a new file is its owner's only. False on failure,
  // with the old file untouched.
  virtual bool Replace(const std::string& path, const std::string& bytes) = 0;
  // The same, keeping the old file as `backup` in its folder.
  virtual bool ReplaceKeeping(const std::string& path, const std::string& bytes, const std::string& backup) = 0;
  // Replace, or ReplaceKeeping when `backup` is not empty, for bytes that
  // come a piece at a time, so that a large file is never held whole:
  // `next` fills the empty string it is given with the next piece and is
  // false when there are no more.
  using Pieces = std::function<bool(std::string& piece)>;
  virtual bool ReplaceInPieces(const std::string& path, const Pieces& next, const std::string& backup) {
    std::string bytes;
    for (std::string piece; next(piece); piece.clear()) bytes += piece;
    return backup.empty() ? Replace(path, bytes) : ReplaceKeeping(path, bytes, backup);
  }
  virtual bool Append(const std::string& path, const std::string& bytes) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // When the file was last written, in nanoseconds of the system's clock;
  // nothing when it is missing.
  virtual std::optional<std::int64_t> ModifiedAt(const std::string& path) = 0;
  // Says, where the front end reports such things, that a file could not be
  // read whole and is left out.
  virtual void ReportUnreadable(const std::string& path) = 0;
};

enum class BoxIcon { Stop, Information };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // `defaultNo` makes No the default button of a Yes/No box.
  virtual BoxAnswer Show(TextView title, TextView text, BoxButtons buttons, BoxIcon icon, bool defaultNo) = 0;
};

// Starting programs and opening pages for the shortcut commands and the
// alarm clock's schedule. Arguments are passed as they are, never through a
// shell.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // False when the program cannot be found or run; once started it is not
  // waited for.
  virtual bool Start(const std::vector<std::string>& args) = 0;
  virtual void Open(const std::string& target) = 0;
};

// Lets pending window events run inside a long search; nothing in script mode.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void LetEventsRun() = 0;
};

// The main window's caption.
class Caption {
 public:
  virtual ~Caption() = default;
  virtual Text Get() = 0;
  virtual void Set(TextView caption) = 0;
};

// The splash window, shown while the program starts.
class Splash {
 public:
  virtual ~Splash() = default;
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual bool IsShown() = 0;
  virtual void SetStatus(TextView status) = 0;
  // Fills the progress bar to a fraction of its width.
  virtual void SetProgress(double fraction) = 0;
  virtual void EraseProgress() = 0;
};

// Watches the conversation as it is posted, for transcripts and the terminal.
class BusObserver {
 public:
  virtual ~BusObserver() = default;
  virtual void UserPosted(TextView text) = 0;
  virtual void BotPosted(TextView text) = 0;
  // Why the brain gave the reply it is about to post.
  virtual void Why(TextView in, TextView step, std::optional<double> score, std::optional<int> rank) = 0;
};

// Ends the program: the front end stops its ticks and its event loop.
class Application {
 public:
  virtual ~Application() = default;
  virtual void Quit() = 0;
};

// Every port a front end hands over. The clock, randomness and files are
// always there; a null one of the others is one the front end lacks.
struct Ports {
  Clock* clock = nullptr;
  RandomSource* random = nullptr;
  FileStore* files = nullptr;
  MessageBoxes* boxes = nullptr;
  Launcher* launcher = nullptr;
  EventPump* pump = nullptr;
  Caption* caption = nullptr;
  Splash* splash = nullptr;
  BusObserver* observer = nullptr;
  Application* app = nullptr;
};

}  // namespace zerelda
