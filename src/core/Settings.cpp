/*
 * Finds one key in the settings file by going through its lines, which may end in LF or CR LF.
 * Blank lines, lines starting with # and lines without = are skipped. The first line whose text
 * before its first = equals the key gives the value.
 */
#include "core/Settings.h"

namespace zerelda {

Text SettingValue(FileStore& files, std::string_view key) {
  const auto file = files.Read(kSettingsFileName);
  if (!file) return {};
  std::size_t from = 0;
  while (from < file->size()) {
    std::size_t end = file->find('\n', from);
    if (end == std::string::npos) end = file->size();
    std::string line = file->substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Equal sizes stop a key from matching a longer key that begins with it, so "shortcut.x" does
    // not match "shortcut.xy".
    if (line.compare(0, equals, key) == 0 && equals == key.size()) return DecodeFileText(line.substr(equals + 1));
  }
  return {};
}

}  // namespace zerelda
