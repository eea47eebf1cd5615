// What the user chose for the characters, kept in the characters folder of
// the program folder: default.txt names the default character's package
// folder, options.txt holds the options sheet's settings.
#pragma once

#include <string>
#include <vector>

namespace zerelda {

inline constexpr const char* kDefaultCharacter = "Zerelda";

struct CharacterOptions {
  bool balloon = true;
  bool voice = true;
  int size = 100;  // percent
};

inline constexpr int kCharacterSizes[] = {75, 100, 150};

CharacterOptions ReadCharacterOptions(const std::string& charactersFolder);
bool WriteCharacterOptions(const std::string& charactersFolder, const CharacterOptions& options);

// The package folder's name, or kDefaultCharacter when none was chosen.
std::string ReadDefaultCharacter(const std::string& charactersFolder);
bool WriteDefaultCharacter(const std::string& charactersFolder, const std::string& package);

struct InstalledCharacter {
  std::string package;  // the folder's name
  std::string name;  // the character's own
};

// The packages in the folder that load, in the order of their folder names.
std::vector<InstalledCharacter> InstalledCharacters(const std::string& charactersFolder);

// A package given by name stays inside the characters folder.
bool IsPackageName(const std::string& name);

}  // namespace zerelda
