// A character package: a folder with a manifest, character.json, and the
// PNG or SVG pictures its frames are drawn from. The format is described
// in README.md under "Character packages".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerelda {

inline constexpr std::string_view kManifestName = "character.json";

// One picture layer, placed at an offset in the character's own pixels.
struct Layer {
  std::string file;  // full path
  int x = 0;
  int y = 0;
};

// A distinct picture of the character: its layers drawn in order, the whole
// optionally mirrored left to right.
struct Picture {
  std::vector<Layer> layers;
  bool mirror = false;
};

struct Frame {
  int picture = 0;  // index into CharacterPackage::pictures
  int duration = 0;  // ms
};

struct Animation {
  std::string name;
  std::vector<Frame> frames;
  int repeat = 1;  // passes through the frames
  bool loop = false;  // goes on until another request is waiting
  std::optional<Frame> returnFrame;  // shown once after the last pass
};

struct CharacterPackage {
  std::string folder;
  std::string name;
  int width = 0;
  int height = 0;
  int idleInterval = 0;  // ms at rest between plays of "Idle"; 0: never
  std::vector<Picture> pictures;
  std::vector<Animation> animations;

  // Ignores letter case; nullptr when there is none of that name.
  const Animation* Find(std::string_view animation) const;
};

// Reads and checks a package folder. On failure, nullopt and the reason.
std::optional<CharacterPackage> LoadCharacterPackage(const std::string& folder, std::string& error);

// The names the platform plays of its own accord. Only "Rest" is required.
inline constexpr std::string_view kRestAnimation = "Rest";
inline constexpr std::string_view kIdleAnimation = "Idle";
inline constexpr std::string_view kShowAnimation = "Show";
inline constexpr std::string_view kHideAnimation = "Hide";
inline constexpr std::string_view kSpeakAnimation = "Speak";
inline constexpr std::string_view kWalkLeftAnimation = "WalkLeft";
inline constexpr std::string_view kWalkRightAnimation = "WalkRight";

}  // namespace zerelda
