/*
 * Turns "x keyword" commands into programs to start or targets to open. A fixed table pairs each
 * keyword with a match pattern, a kind, a built-in target and a confirmation text.
 * FindShortcutCommand tries the table in order and takes the first entry that matches; TargetOf
 * then looks for a setting named "shortcut." plus the keyword, which replaces the built-in target
 * when it is not empty. An Open target is kept whole, while a Start target is split into
 * arguments. Launch passes the result to the launcher port.
 */
#include "core/Shortcuts.h"

#include "core/Settings.h"
#include "text/Pattern.h"

namespace zerelda {

namespace {

// One table entry; the pattern's leading "*" is swapped for a stricter prefix when messages are
// matched.
struct Shortcut {
  TextView pattern;
  const char* keyword;
  ShortcutTarget::Kind kind;
  const char* target;  // the built-in default
  TextView confirmation;
};

// The desktop equivalents on this system of the classic targets.
constexpr Shortcut kShortcuts[] = {
    {U"*x Vantara*", "Vantara", ShortcutTarget::Open, "https://example.com/vantara", U"Ok. Vantara launched"},
    {U"*x myahoo*", "myahoo", ShortcutTarget::Open, "https://my.yahoo.com/", U"Ok. MyYahoo launched"},
    {U"*x winamp*", "winamp", ShortcutTarget::Start, "audacious", U"Ok. Winamp launched"},
    {U"*x cdopen*", "cdopen", ShortcutTarget::Start, "eject", U"Ok. CD Tray open."},
    {U"*x cdclose*", "cdclose", ShortcutTarget::Start, "eject -t", U"Ok. CD Tray closed."},
    {U"*x winshut*", "winshut", ShortcutTarget::Start, "loginctl terminate-session self", U""},
    {U"*x screen*", "screen", ShortcutTarget::Start, "xdg-screensaver activate", U"Ok. Screen saver launched."},
    {U"*x disp*", "disp", ShortcutTarget::Start, "gnome-control-center display", U"Ok. Display properties launched."},
    {U"*x desk*", "desk", ShortcutTarget::Start, "xdotool key super+d", U"Ok. Applications minimized."},
    {U"*x find*", "find", ShortcutTarget::Open, "/", U"Ok. File finder Launched."},
    {U"*x exp*", "exp", ShortcutTarget::Open, "~", U"Ok. Windows Explorer Launched."},
    {U"*x note*", "note", ShortcutTarget::Start, "gedit", U"Ok. Windows note pad Launched."},
    {U"*x calc*", "calc", ShortcutTarget::Start, "gnome-calculator", U"Ok. Windows calculator Launched."},
    {U"*x yahoo*", "yahoo", ShortcutTarget::Start, "pidgin", U"Ok. Yahoo Messenger Launched."},
    {U"*x msie*", "msie", ShortcutTarget::Start, "x-www-browser", U"Ok. Internet Explorer Launched."},
    {U"*x dict*", "dict", ShortcutTarget::Start, "gnome-dictionary", U"Ok. Dictionary Launched."},
    {U"*x photo*", "photo", ShortcutTarget::Start, "gimp", U"Ok. Photo shop Launched."},
    {U"*x homesite*", "homesite", ShortcutTarget::Start, "bluefish", U"Ok. Home site Launched."},
    {U"*x flash*", "flash", ShortcutTarget::Start, "synfigstudio", U"Ok. Macromedia Flash Launched."},
    {U"*x c4d*", "c4d", ShortcutTarget::Start, "blender", U"Ok. Cinema 4 D Launched."},
};

}  // namespace

// Splits on spaces outside double quotes, and the quotes themselves are dropped: `gedit "my
// notes.txt"` gives {"gedit", "my notes.txt"}. Runs of spaces give no empty parts, but "" gives an
// empty argument.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> parts;
  std::string current;
  bool quoted = false;
  bool any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) parts.push_back(current);
      current.clear();
      any = false;
    } else {
      current.push_back(c);
      any = true;
    }
  }
  if (any) parts.push_back(current);
  return parts;
}

ShortcutTarget TargetOf(FileStore& files, std::string_view keyword) {
  for (const Shortcut& s : kShortcuts) {
    if (keyword != s.keyword) continue;
    std::string line = ToUtf8(SettingValue(files, "shortcut." + std::string(keyword)));
    // A missing or empty setting falls back to the built-in target.
    if (line.empty()) line = s.target;
    if (s.kind == ShortcutTarget::Open) return {ShortcutTarget::Open, {line}};
    // A Start target becomes an argument list: "eject -t" gives {"eject", "-t"}.
    return {ShortcutTarget::Start, SplitCommandLine(line)};
  }
  // An unknown keyword gives Nothing with no arguments, and Launch then does nothing.
  return {ShortcutTarget::Nothing, {}};
}

std::optional<ShortcutCommand> FindShortcutCommand(FileStore& files, TextView message) {
  // A keyword counts only where its "x" starts a word: "tax expenses" and
  // "relax desk" ask for nothing.
  const Text spaced = U" " + Text(message);
  for (const Shortcut& s : kShortcuts) {
    // Swapping the pattern's leading "*" for "*[!a-z]" requires a character outside a-z just
    // before the "x"; the added space lets "x calc" at the start of a message match.
    if (!MatchesPattern(spaced, U"*[!a-z]" + Text(s.pattern.substr(1)))) continue;
    return ShortcutCommand{TargetOf(files, s.keyword), s.confirmation};
  }
  return std::nullopt;
}

void Launch(Launcher& launcher, const ShortcutTarget& target) {
  // No arguments means nothing to launch; this covers Nothing, and a setting made only of spaces,
  // which splits into an empty list.
  if (target.args.empty()) return;
  if (target.kind == ShortcutTarget::Open) launcher.Open(target.args.front());
  if (target.kind == ShortcutTarget::Start) launcher.Start(target.args);
}

}  // namespace zerelda
