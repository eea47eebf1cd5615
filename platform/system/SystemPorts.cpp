#include "system/SystemPorts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>

extern char** environ;

namespace zerelda {

namespace fs = std::filesystem;

DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec)
      .value_or(DateTime());
}

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {
  const auto wall = std::chrono::system_clock::now();
  const std::time_t now = std::chrono::system_clock::to_time_t(wall);
  std::tm local{};
  localtime_r(&now, &local);
  const auto fraction =
      std::chrono::duration<double>(wall - std::chrono::system_clock::from_time_t(now)).count();
  startSeconds_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double SystemClock::Seconds() {
  return startSeconds_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

DateTime SystemClock::Now() { return LocalNow(); }

std::string DiskFiles::PathOf(const std::string& path) const {
  if (!path.empty() && path.front() == '/') return path;
  return (fs::path(folder_) / path).string();
}

namespace {

// Where a path ends once its links are followed. A link to a file that
// does not exist yet still says where that file is to be.
fs::path Resolved(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A file that replaces another keeps its permissions and, where it can,
// its owner; a new file is its owner's only.
void TakeOverMode(int fd, const fs::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return;
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
  }
  ::fchmod(fd, old.st_mode & 07777);
}

// Writes a file's bytes into an open file; false when it could not.
using WriteBytes = std::function<bool(int fd)>;

// Writes the bytes to a new file beside `target` and flushes them to the
// disk. Returns its name, or nothing when it could not be written whole.
std::optional<fs::path> WriteBeside(const fs::path& target, const WriteBytes& write) {
  std::string name = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::nullopt;
  TakeOverMode(fd, target);
  bool written = write(fd) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written) return fs::path(name);
  ::unlink(name.c_str());
  return std::nullopt;
}

// The old file becomes the backup in one step: a second name for it,
// renamed over the backup, so that the file itself never goes missing.
// Where the disk has no hard links, the file itself is renamed; true when
// that happened.
bool KeepAsBackup(const fs::path& target, const fs::path& backup) {
  const std::string link = backup.string() + ".link";
  ::unlink(link.c_str());
  if (::link(target.c_str(), link.c_str()) == 0) {
    if (::rename(link.c_str(), backup.c_str()) != 0) ::unlink(link.c_str());
    return false;
  }
  return ::rename(target.c_str(), backup.c_str()) == 0;
}

bool ReplaceFile(const fs::path& path, const WriteBytes& write, const std::string& backupName) {
  const fs::path target = Resolved(path);
  std::error_code error;
  if (fs::exists(target, error) && !fs::is_regular_file(target, error)) return false;
  const std::optional<fs::path> written = WriteBeside(target, write);
  if (!written) return false;
  const fs::path backup = target.parent_path() / backupName;
  const bool movedAway = !backupName.empty() && fs::exists(target, error) && KeepAsBackup(target, backup);
  if (::rename(written->c_str(), target.c_str()) != 0) {
    ::unlink(written->c_str());
    if (movedAway) ::rename(backup.c_str(), target.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

bool ReplaceFile(const fs::path& path, std::string_view bytes, const std::string& backupName) {
  return ReplaceFile(path, [&](int fd) { return WriteAll(fd, bytes); }, backupName);
}

bool ReplaceFile(const fs::path& path, const FileStore::Pieces& next, const std::string& backupName) {
  return ReplaceFile(path, [&](int fd) {
    for (std::string piece; next(piece); piece.clear()) {
      if (!WriteAll(fd, piece)) return false;
    }
    return true;
  }, backupName);
}

}  // namespace

std::optional<bool> DiskFiles::ReadInPieces(const std::string& path, const PieceTaker& take) {
  const std::string full = PathOf(path);
  // Only a plain file: opening a pipe would wait for a writer.
  std::error_code error;
  if (!fs::is_regular_file(full, error)) return std::nullopt;
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::optional<bool> taken;
  try {
    const auto whole = static_cast<std::size_t>(info.st_size);
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got == 0) taken = true;
        break;
      }
      if (!take(std::string_view(buffer, static_cast<std::size_t>(got)), whole)) {
        taken = false;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    ReportUnreadable(path);
    taken.reset();
  }
  ::close(fd);
  return taken;
}

std::optional<std::string> DiskFiles::Read(const std::string& path) {
  std::string bytes;
  const auto taken = ReadInPieces(path, [&](std::string_view piece, std::size_t whole) {
    if (bytes.empty()) bytes.reserve(whole);
    bytes.append(piece);
    return true;
  });
  if (!taken) return std::nullopt;
  return bytes;
}

bool DiskFiles::Replace(const std::string& path, const std::string& bytes) {
  return ReplaceFile(PathOf(path), bytes, {});
}

bool DiskFiles::ReplaceKeeping(const std::string& path, const std::string& bytes, const std::string& backup) {
  return ReplaceFile(PathOf(path), bytes, backup);
}

bool DiskFiles::ReplaceInPieces(const std::string& path, const Pieces& next, const std::string& backup) {
  return ReplaceFile(PathOf(path), next, backup);
}

bool DiskFiles::Append(const std::string& path, const std::string& bytes) {
  const int fd = ::open(PathOf(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  return written;
}

bool DiskFiles::Remove(const std::string& path) { return ::unlink(PathOf(path).c_str()) == 0; }

std::optional<std::int64_t> DiskFiles::ModifiedAt(const std::string& path) {
  struct stat info {};
  if (::stat(PathOf(path).c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

void DiskFiles::ReportUnreadable(const std::string& path) {
  std::cerr << "zerelda: " << PathOf(path) << " is too large to read; left out\n";
}

namespace {

// Started through setsid --fork, so the program lives on by itself and
// leaves no child of ours behind to reap.
bool Spawn(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::vector<std::string> command = {"setsid", "--fork"};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The started program does not write into our terminal or transcript.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    ::waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program is run by setsid's child, too late for us to hear of a
// failure, so it is looked up first as posix_spawnp would: a name with a
// "/" as it is, any other in $PATH.
bool CanStart(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  const char* path = std::getenv("PATH");
  const std::string_view folders = path ? path : "/bin:/usr/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string_view::npos) end = folders.size();
    const std::string_view folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + program;
    if (IsExecutableFile(candidate)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string ExpandHome(const std::string& path) {
  if (path != "~" && !path.starts_with("~/")) return path;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return path;
  return std::string(home) + path.substr(1);
}

bool ProcessLauncher::Start(const std::vector<std::string>& args) {
  std::vector<std::string> expanded;
  for (const std::string& arg : args) expanded.push_back(ExpandHome(arg));
  if (expanded.empty() || !CanStart(expanded.front())) return false;
  return Spawn(expanded);
}

void ProcessLauncher::Open(const std::string& target) { Spawn({"xdg-open", ExpandHome(target)}); }

std::string DefaultProgramFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return (fs::path(data) / "zerelda").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home ? home : ".") / ".local" / "share" / "zerelda").string();
}

std::string DefaultDataFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path installed = self.parent_path().parent_path() / "share" / "zerelda";
    if (fs::is_directory(installed, error)) return installed.string();
  }
  return ZERELDA_DATA_DIR;
}

std::string PrepareProgramFolder(const std::string& folder, const std::string& defaults) {
  std::error_code error;
  // The starter memory goes only into a new folder: a memory missing from a
  // folder in use is reported, not quietly replaced by the starter one.
  const bool creating = !fs::exists(folder, error);
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) return "cannot create the program folder " + folder;
  // What she learns is her owner's only.
  constexpr fs::perms kPrivateFolder = fs::perms::owner_all;
  constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;
  if (creating) fs::permissions(folder, kPrivateFolder, error);
  if (!fs::is_directory(defaults, error)) return {};
  for (const auto& entry : fs::recursive_directory_iterator(defaults, error)) {
    const fs::path relative = fs::relative(entry.path(), defaults, error);
    const fs::path target = fs::path(folder) / relative;
    if (entry.is_directory()) {
      if (fs::create_directories(target, error)) fs::permissions(target, kPrivateFolder, error);
      continue;
    }
    // Never overwrite a file the user already has.
    if (fs::exists(target, error)) continue;
    if (!creating && relative == "Memory.dat") continue;
    if (fs::copy_file(entry.path(), target, error)) fs::permissions(target, kPrivateFile, error);
  }
  return {};
}

}  // namespace zerelda
