#include "system/SystemPorts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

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

std::optional<std::string> DiskFiles::Read(const std::string& path) {
  const std::string full = PathOf(path);
  std::error_code error;
  if (!fs::is_regular_file(full, error)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

bool DiskFiles::Replace(const std::string& path, const std::string& bytes) {
  const std::string full = PathOf(path);
  const std::string temporary = full + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  // Flushed to the disk before it takes the old file's place.
  const int fd = ::open(temporary.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  std::error_code error;
  fs::rename(temporary, full, error);
  if (error) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool DiskFiles::Append(const std::string& path, const std::string& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool DiskFiles::Backup(const std::string& path, const std::string& backup) {
  std::error_code error;
  fs::copy_file(PathOf(path), PathOf(backup), fs::copy_options::overwrite_existing, error);
  return !error;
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
  if (!fs::is_directory(defaults, error)) return {};
  for (const auto& entry : fs::recursive_directory_iterator(defaults, error)) {
    const fs::path relative = fs::relative(entry.path(), defaults, error);
    const fs::path target = fs::path(folder) / relative;
    if (entry.is_directory()) {
      fs::create_directories(target, error);
      continue;
    }
    // Never overwrite a file the user already has.
    if (fs::exists(target, error)) continue;
    if (!creating && relative == "Memory.dat") continue;
    fs::copy_file(entry.path(), target, error);
  }
  return {};
}

}  // namespace zerelda
