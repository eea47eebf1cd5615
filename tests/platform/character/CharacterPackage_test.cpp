/*
 * Builds character packages in folders on disk and checks what LoadCharacterPackage makes of them
 * and what it refuses. PackageFolder makes a folder named by process id in the temporary directory
 * and deletes it both before use and on destruction, so no run sees files left by an earlier one.
 * One test reads a small made-up manifest. One feeds broken manifests and looks for part of each
 * error message. Two load the shipped Zerelda package and compare it with what the agent, the
 * platform and the recorder play.
 */
#include "character/CharacterPackage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "modules/agent/AgentRecorder.h"

namespace zerelda {
namespace {

namespace fs = std::filesystem;

// A minimal 8 by 8 SVG, used wherever a picture must load.
constexpr std::string_view kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

class PackageFolder {
 public:
  // Every PackageFolder in one process shares this path, so only one should live at a time.
  PackageFolder() : folder_(fs::temp_directory_path() / ("character_package_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PackageFolder() { fs::remove_all(folder_); }

  void Write(const std::string& file, std::string_view text) const { std::ofstream(folder_ / file) << text; }
  std::string Path() const { return folder_.string(); }

 private:
  fs::path folder_;
};

TEST(CharacterPackage, ReadsPosesFramesLoopsAndReturns) {
  PackageFolder folder;
  folder.Write("a.svg", kPicture);
  folder.Write("b.svg", kPicture);
  // A pose is a list of layers, each a file name or an object with an offset. A frame names a pose
  // or gives layers directly; its duration defaults to frameDuration, and mirror flips it.
  // "return" names the pose shown after the last repeat.
  folder.Write(std::string(kManifestName), R"({
    "name": "Tester", "width": 64, "height": 80, "frameDuration": 90,
    "poses": {"up": ["a.svg", {"file": "b.svg", "x": -3, "y": 4}], "down": ["a.svg"]},
    "animations": {
      "Rest": {"frames": ["down"]},
      "Wave": {"frames": ["up", {"pose": "down", "duration": 40}, {"pose": "up", "mirror": true}],
               "repeat": 2, "return": "down"},
      "Hold": {"frames": [{"layers": ["b.svg"], "duration": 500}], "loop": true}
    }
  })");
  std::string error;
  const auto package = LoadCharacterPackage(folder.Path(), error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->name, "Tester");
  EXPECT_EQ(package->width, 64);
  EXPECT_EQ(package->height, 80);
  // up, down, up mirrored and the lone b: frames that look alike share a picture.
  ASSERT_EQ(package->pictures.size(), 4u);
  const Animation* wave = package->Find("wave");
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->frames.size(), 3u);
  // frameDuration 90 fills in for a frame that gives no duration.
  EXPECT_EQ(wave->frames[0].duration, 90);
  EXPECT_EQ(wave->frames[1].duration, 40);
  EXPECT_EQ(wave->repeat, 2);
  EXPECT_FALSE(wave->loop);
  ASSERT_TRUE(wave->returnFrame);
  // The return pose "down" looks like the second frame, so both share one picture.
  EXPECT_EQ(wave->returnFrame->picture, wave->frames[1].picture);
  const Picture& up = package->pictures[static_cast<std::size_t>(wave->frames[0].picture)];
  ASSERT_EQ(up.layers.size(), 2u);
  // Layer files are stored as paths inside the package folder, not as written in the manifest.
  EXPECT_EQ(up.layers[1].file, (fs::path(folder.Path()) / "b.svg").string());
  EXPECT_EQ(up.layers[1].x, -3);
  EXPECT_EQ(up.layers[1].y, 4);
  // The mirrored "up" gets its own picture, with mirror set.
  EXPECT_TRUE(package->pictures[static_cast<std::size_t>(wave->frames[2].picture)].mirror);
  EXPECT_TRUE(package->Find("Hold")->loop);
  EXPECT_EQ(package->Find("Dance"), nullptr);
}

TEST(CharacterPackage, ABrokenPackageFailsWithItsReason) {
  // good is a valid header and rest a valid animations part, so most cases break just one thing.
  const std::string rest = R"("animations": {"Rest": {"frames": [{"layers": ["a.svg"]}]}})";
  const std::string good = R"("name": "N", "width": 8, "height": 8, )";
  // An empty manifest stands for none at all.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "cannot read character.json"},
      {"{\"name\": \"N\",", "is not valid JSON"},
      {"[1, 2]", "must hold one object"},
      {R"({"width": 8, "height": 8, )" + rest + "}", "\"name\" is missing or empty"},
      {R"({"name": "N", "width": 0, "height": 8, )" + rest + "}", "\"width\" must be a whole number from 1"},
      {R"({"name": "N", "width": 8, )" + rest + "}", "\"height\" is missing"},
      {"{" + good + R"("animations": {}})", "\"animations\" is missing or empty"},
      {"{" + good + R"("animations": {"Rest": {"frames": []}}})", "animation \"Rest\": \"frames\" is missing or empty"},
      {"{" + good + R"("animations": {"Rest": {"frames": ["nobody"]}}})", "there is no pose \"nobody\""},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["gone.svg"]}]}}})",
       "the picture \"gone.svg\" is missing"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["../a.svg"]}]}}})", "lies outside the package"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["/etc/passwd"]}]}}})",
       "lies outside the package"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["notes.txt"]}]}}})", "neither PNG nor SVG"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["torn.svg"]}]}}})", "cannot be drawn"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["torn.png"]}]}}})", "cannot be drawn"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["a.svg"]}], "repeat": 0}}})",
       "\"repeat\" must be a whole number from 1"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["a.svg"], "duration": 1.5}]}}})",
       "\"duration\" must be a whole number"},
      {"{" + good + R"("animations": {"Rest": {"frames": [{"layers": ["a.svg"]}], "loop": "yes"}}})",
       "\"loop\" must be true or false"},
      {"{" + good + R"("animations": {"Wave": {"frames": [{"layers": ["a.svg"]}]}}})", "it has no \"Rest\" animation"},
  };
  // Each case gets a fresh folder holding a good picture, a text file, a truncated SVG and a PNG
  // cut off after its opening bytes, so the bad-file cases can refer to them.
  for (const auto& [manifest, expected] : cases) {
    SCOPED_TRACE(manifest);
    PackageFolder folder;
    folder.Write("a.svg", kPicture);
    folder.Write("notes.txt", "hello");
    folder.Write("torn.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    folder.Write("torn.png", "\x89PNG\r\n\x1a\n but then nothing");
    if (!manifest.empty()) folder.Write(std::string(kManifestName), manifest);
    std::string error;
    EXPECT_FALSE(LoadCharacterPackage(folder.Path(), error));
    // Only part of the message is checked, so the full error may add context around it.
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(CharacterPackage, ZereldaHasEveryAnimationTheAgentAndThePlatformPlay) {
  constexpr std::string_view kNames[] = {
      "Acknowledge", "Alert", "Announce", "Blink", "Confused", "Congratulate", "Decline", "DoMagic1", "DoMagic2",
      "DontRecognize", "Explain", "GetAttention", "GetAttentionContinued", "GetAttentionReturn", "Greet", "Pleased",
      "Process", "Read", "ReadContinued", "ReadReturn", "Reading", "Sad", "Search", "StartListening", "Suggest",
      "Surprised", "Think", "Uncertain", "Wave", "Write", "WriteContinued", "WriteReturn", "GestureDown",
      "GestureUp", "GestureLeft", "GestureRight", "LookDown", "LookUp", "LookLeft", "LookRight",
      // The platform's own.
      "Rest", "Idle", "Show", "Hide", "Speak", "WalkLeft", "WalkRight"};
  std::string error;
  const auto package = LoadCharacterPackage(ZERELDA_DATA_DIR "/characters/Zerelda", error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->name, "Zerelda");
  EXPECT_EQ(package->width, 128);
  EXPECT_EQ(package->height, 160);
  EXPECT_GT(package->idleInterval, 0);
  for (const std::string_view name : kNames) {
    const Animation* animation = package->Find(name);
    EXPECT_TRUE(animation) << name;
    if (!animation) continue;
    // Every animation but her rest pose shows something other than the rest.
    const int rest = package->Find("Rest")->frames.front().picture;
    const bool moves = std::any_of(animation->frames.begin(), animation->frames.end(),
                                   [rest](const Frame& frame) { return frame.picture != rest; });
    EXPECT_TRUE(moves || name == "Rest") << name;
  }
}

// Script mode's character stands in for her: the same name, size and
// animations, no more and no fewer.
TEST(CharacterPackage, TheRecorderPlaysZereldaAsSheIs) {
  std::string error;
  const auto package = LoadCharacterPackage(ZERELDA_DATA_DIR "/characters/Zerelda", error);
  ASSERT_TRUE(package) << error;
  // The package name is UTF-8, so it is converted before comparing it with the recorder's text.
  EXPECT_EQ(FromUtf8(package->name), kRecordedName);
  EXPECT_EQ(package->width, kRecordedWidth);
  EXPECT_EQ(package->height, kRecordedHeight);
  // Equal counts, plus each recorded name being found, mean the package has exactly the recorded
  // animations, as long as no recorded name appears twice.
  EXPECT_EQ(package->animations.size(), RecordedAnimations().size());
  for (const TextView name : RecordedAnimations()) EXPECT_TRUE(package->Find(ToUtf8(name))) << ToUtf8(name);
}

}  // namespace
}  // namespace zerelda
