#include "modules/window/MainMenu.h"

namespace zerelda {

const MenuTitle& TitleOf(MenuName menu) {
  for (const MenuTitle& title : kMenuTitles) {
    if (title.menu == menu) return title;
  }
  return kMenuTitles[0];
}

MenuEntry CommandsEntry(TextView caption) { return {MenuName::Commands, caption, MenuAction::PostCaption}; }

namespace {

TextView WithoutFullStop(TextView caption) {
  if (!caption.empty() && caption.back() == U'.') caption.remove_suffix(1);
  return caption;
}

// A caption typed into a script may differ from the menu's in letter case
// and in its closing full stop ("Save memory." for "Save memory"); the exact
// caption is always preferred.
bool SameCaption(TextView shown, TextView asked, bool loose) {
  if (!loose) return shown == asked;
  return EqualNoCase(WithoutFullStop(shown), WithoutFullStop(asked));
}

std::optional<MenuEntry> FindOffered(TextView caption, const CommandsMenuEntries& commands, bool loose) {
  for (const MenuEntry& entry : kFileMenu) {
    if (SameCaption(entry.caption, caption, loose)) return entry;
  }
  for (const Text& command : commands) {
    if (!command.empty() && SameCaption(command, caption, loose)) return CommandsEntry(command);
  }
  for (const MenuEntry& entry : kHelpMenu) {
    if (SameCaption(entry.caption, caption, loose)) return entry;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MenuEntry> OfferedMenuEntry(TextView caption, const CommandsMenuEntries& commands) {
  if (WithoutFullStop(caption).empty()) return std::nullopt;
  if (auto entry = FindOffered(caption, commands, false)) return entry;
  return FindOffered(caption, commands, true);
}

}  // namespace zerelda
