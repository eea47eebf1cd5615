/*
 * Exercises DiskFiles against a real temporary folder: whole and piecewise replacement with a
 * backup, appends, reads, writes through symlinks, and saves that fail on a full disk. The fixture
 * makes a fresh folder for each test with mkdtemp and removes it afterwards, unmounting a tmpfs
 * first if a test mounted one inside it. Helpers write a file with an exact mode, read it back,
 * read its permission bits, and check that a folder holds exactly the named files, which catches
 * temporary files left behind.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "knowledge/MemoryFile.h"
#include "system/SystemPorts.h"

namespace zerelda {
namespace {

namespace fs = std::filesystem;

class DiskFilesTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the X's of the array in place and returns it, and the assignment copies the
  // result into folder before the array goes out of scope.
  DiskFilesTest() {
    char name[] = "/tmp/zerelda-disk-XXXXXX";
    folder = ::mkdtemp(name);
  }
  ~DiskFilesTest() override {
    // The error_code form of remove_all keeps a failing cleanup from throwing out of the
    // destructor.
    if (!mounted.empty()) ::umount(mounted.c_str());
    std::error_code error;
    fs::remove_all(folder, error);
  }

  // chmod after writing sets the exact mode, because the umask may have narrowed the mode the file
  // was created with.
  void Put(const fs::path& path, const std::string& bytes, mode_t mode = 0600) {
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    return info.st_mode & 07777;
  }
  // Nothing but the named files: no temporary file stays behind.
  void ExpectOnly(std::initializer_list<const char*> names, const fs::path& in) {
    // Each entry must be one of the names, and the count must equal names.size(). With distinct
    // names, this means the folder holds those files and nothing else.
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(in)) {
      ++count;
      EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()), names.end())
          << entry.path();
    }
    EXPECT_EQ(count, names.size());
  }

  fs::path folder;
  fs::path mounted;
};

TEST_F(DiskFilesTest, ASaveKeepsTheOldFileAsBackupAndKeepsItsPermissions) {
  // Under umask 022, a new file made with the default mode would be 0644. The checks at the end
  // expect 0600, so DiskFiles must set the mode itself.
  const mode_t oldMask = ::umask(022);
  DiskFiles files(folder);
  const struct {
    mode_t before;
    mode_t after;
  } cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}};
  for (const auto& [before, after] : cases) {
    Put(folder / "Memory.dat", "old", before);
    ASSERT_TRUE(files.ReplaceKeeping("Memory.dat", "new", "Memory.bak"));
    EXPECT_EQ(Contents(folder / "Memory.dat"), "new");
    EXPECT_EQ(Contents(folder / "Memory.bak"), "old");
    EXPECT_EQ(ModeOf(folder / "Memory.dat"), after);
  }
  // After three saves only the file and one backup exist, since each save's backup overwrites the
  // last.
  ExpectOnly({"Memory.dat", "Memory.bak"}, folder);

  // Files it makes are its owner's only, whatever the umask.
  ASSERT_TRUE(files.Replace("Options.Cfg", "AutoReturnTime=80\r\n"));
  ASSERT_TRUE(files.Append("General.FCT", "Cats purr.\r\n"));
  EXPECT_EQ(ModeOf(folder / "Options.Cfg"), 0600u);
  EXPECT_EQ(ModeOf(folder / "General.FCT"), 0600u);
  ::umask(oldMask);
}

TEST_F(DiskFilesTest, ALinkIsWrittenWhereItPoints) {
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directory(elsewhere);
  Put(elsewhere / "memory", "old", 0600);
  // One link is relative and one absolute, and the options link points at a file that does not
  // exist yet.
  fs::create_symlink("elsewhere/memory", folder / "Memory.dat");
  fs::create_symlink(elsewhere / "options", folder / "Options.Cfg");
  DiskFiles files(folder);

  ASSERT_TRUE(files.ReplaceKeeping("Memory.dat", "new", "Memory.bak"));
  ASSERT_TRUE(files.Replace("Options.Cfg", "AutoReturnTime=4\r\n"));
  EXPECT_TRUE(fs::is_symlink(folder / "Memory.dat"));
  EXPECT_EQ(Contents(elsewhere / "memory"), "new");
  EXPECT_EQ(Contents(elsewhere / "Memory.bak"), "old") << "the backup beside the file itself";
  EXPECT_TRUE(fs::is_symlink(folder / "Options.Cfg"));
  EXPECT_EQ(Contents(elsewhere / "options"), "AutoReturnTime=4\r\n") << "a link to a file not made yet";
  EXPECT_EQ(*files.Read("Memory.dat"), "new");
}

TEST_F(DiskFilesTest, AFullDiskLeavesTheMemoryAndItsBackupWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  const fs::path disk = folder / "disk";
  fs::create_directory(disk);
  // A 400 KiB tmpfs gives a disk that really fills up. mounted is set only once the mount
  // succeeds, so the destructor unmounts only a real mount.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=400k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  mounted = disk;
  // A 60 KiB memory and a 40 KiB backup of different bytes, so any swap or truncation shows in the
  // checks below.
  const std::string old(60 * 1024, 'o');
  const std::string older(40 * 1024, 'b');
  Put(disk / "Memory.dat", old);
  Put(disk / "Memory.bak", older);
  DiskFiles files(disk);
  // Free space for all but a part of the new memory, then for nothing.
  for (const std::size_t left : {std::size_t{16 * 1024}, std::size_t{120 * 1024}}) {
    std::error_code error;
    fs::remove(disk / "filler", error);
    // The previous round's filler is removed first, so the free space is measured afresh. The
    // filler then takes all of it but left bytes.
    const std::size_t available = fs::space(disk).available;
    ASSERT_GT(available, left);
    const std::size_t fill = available - left;
    Put(disk / "filler", std::string(fill, 'f'));
    // Whole, and in pieces as the memory is saved.
    EXPECT_FALSE(files.ReplaceKeeping("Memory.dat", std::string(150 * 1024, 'n'), "Memory.bak")) << left;
    int given = 0;
    // Returns true for the first 15 calls and false on the 16th, giving fifteen 10 KiB pieces: 150
    // KiB, the same as the whole save above.
    const FileStore::Pieces pieces = [&](std::string& piece) {
      piece.assign(10 * 1024, 'p');
      return ++given <= 15;
    };
    EXPECT_FALSE(files.ReplaceInPieces("Memory.dat", pieces, "Memory.bak")) << left;
    // Both failed saves must leave the old memory and the older backup byte for byte as they were.
    EXPECT_EQ(Contents(disk / "Memory.dat"), old) << left;
    EXPECT_EQ(Contents(disk / "Memory.bak"), older) << left;
    ExpectOnly({"Memory.dat", "Memory.bak", "filler"}, disk);
  }
}

TEST_F(DiskFilesTest, PiecesMakeOneFileAsTheWholeWould) {
  DiskFiles files(folder);
  // An empty piece and a 100000-byte piece check that both are written like any other.
  const std::vector<std::string> parts = {"Cats ", "", "purr.", std::string(100000, 'z')};
  const auto pieces = [&] {
    // pieces() makes a fresh producer on each call, because next counts through parts and a used
    // producer would yield nothing.
    return FileStore::Pieces([&, next = std::size_t{0}](std::string& piece) mutable {
      if (next == parts.size()) return false;
      piece = parts[next++];
      return true;
    });
  };
  const std::string whole = parts[0] + parts[1] + parts[2] + parts[3];
  Put(folder / "Memory.dat", "old");
  ASSERT_TRUE(files.ReplaceInPieces("Memory.dat", pieces(), "Memory.bak"));
  EXPECT_EQ(Contents(folder / "Memory.dat"), whole);
  EXPECT_EQ(Contents(folder / "Memory.bak"), "old");
  // An empty backup name writes the file without a backup, which ExpectOnly then confirms.
  ASSERT_TRUE(files.ReplaceInPieces("Memory.recovery", pieces(), ""));
  EXPECT_EQ(Contents(folder / "Memory.recovery"), whole);
  ExpectOnly({"Memory.dat", "Memory.bak", "Memory.recovery"}, folder);

  // The memory saved in pieces is the file its bytes make.
  MemoryStore memory;
  Text statements;
  // 20000 copies of a statement holding characters outside ASCII make a large memory. Its saved
  // bytes must equal MemoryFileBytes exactly, and the earlier Memory.dat becomes the backup.
  for (int k = 0; k < 20000; ++k) statements += U"Zo\u00eb's list: tea, \u20ac1.\r\n\r\n";
  memory.SetMemoryText(statements);
  memory.WontSayText = U"Boring.";
  ASSERT_TRUE(WriteMemoryFile(files, nullptr, memory));
  EXPECT_EQ(Contents(folder / "Memory.dat"), MemoryFileBytes(memory));
  EXPECT_EQ(Contents(folder / "Memory.bak"), whole);
}

TEST_F(DiskFilesTest, OneStrayByteOrACutCharacterSpoilsNothingElse) {
  DiskFiles files(folder);
  MemoryStore memory;
  memory.AddToMemory(U"The blue sea is near Z\u00fcrich.");
  memory.SetMatchWordsText(U">sea=^ocean^\r\n");
  memory.WontSayText = U"Boring.";
  ASSERT_TRUE(WriteMemoryFile(files, nullptr, memory));
  const std::string saved = Contents(folder / "Memory.dat");
  // Finds the two UTF-8 bytes of ü. The second case drops the second of them, leaving a lone lead
  // byte.
  const std::size_t cut = saved.find("\xC3\xBC");
  ASSERT_NE(cut, std::string::npos);
  // A stray 0xFF at the end must leave the statements whole. A cut character costs only that
  // character, its lone byte being read as Ã. In both cases the match words and won't-say text
  // load unchanged.
  const std::pair<std::string, TextView> cases[] = {
      {saved + "\xFF", U"The blue sea is near Z\u00fcrich.\r\n\r\n"},
      {saved.substr(0, cut + 1) + saved.substr(cut + 2), U"The blue sea is near Z\u00c3rich.\r\n\r\n"},
  };
  for (const auto& [damaged, statements] : cases) {
    Put(folder / "Memory.dat", damaged);
    MemoryStore loaded;
    ASSERT_EQ(LoadMemory(files, loaded), LoadResult::Loaded);
    EXPECT_TRUE(loaded.MemoryText().starts_with(statements)) << ToUtf8(loaded.MemoryText());
    EXPECT_EQ(ToUtf8(loaded.MatchWordsText()), ToUtf8(memory.MatchWordsText()));
    EXPECT_EQ(ToUtf8(loaded.WontSayText), ToUtf8(memory.WontSayText));
  }
}

}  // namespace
}  // namespace zerelda
