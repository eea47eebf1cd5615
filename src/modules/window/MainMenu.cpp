#include "modules/window/MainMenu.h"

namespace zerelda {

const MenuTitle& TitleOf(MenuName menu) {
  for (const MenuTitle& title : kMenuTitles) {
    if (title.menu == menu) return title;
  }
  return kMenuTitles[0];
}

MenuEntry CommandsEntry(TextView caption) { return {MenuName::Commands, caption, MenuAction::PostCaption}; }

std::optional<MenuEntry> OfferedMenuEntry(TextView caption, const CommandsMenuEntries& commands) {
  if (caption.empty()) return std::nullopt;
  for (const MenuEntry& entry : kFileMenu) {
    if (entry.caption == caption) return entry;
  }
  for (const Text& command : commands) {
    if (command == caption) return CommandsEntry(command);
  }
  for (const MenuEntry& entry : kHelpMenu) {
    if (entry.caption == caption) return entry;
  }
  return std::nullopt;
}

}  // namespace zerelda
