// Settings of the installation, in Settings.cfg in the program folder:
// lines of key=value. Missing keys take their built-in defaults.
#pragma once

#include <string>

#include "core/Ports.h"
#include "text/Text.h"

namespace zerelda {

inline constexpr const char* kSettingsFileName = "Settings.cfg";

// The value of `key`, or empty when the file or the key is missing.
// Lines starting with "#" are comments.
Text SettingValue(FileStore& files, std::string_view key);

}  // namespace zerelda
