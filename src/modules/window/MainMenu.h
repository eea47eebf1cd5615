// The menu bar of the main window: File, Commands and Help, each entry with
// what choosing it does. The window's menus and script mode choose through
// this one table, so that a scripted choice does what a click does.
#pragma once

#include <optional>

#include "modules/window/CommandsMenu.h"
#include "text/Text.h"

namespace zerelda {

enum class MenuName { File, Commands, Help };

enum class MenuAction {
  PostMessage,        // posts the entry's message as a user message
  SaveMemoryAndExit,  // the memory is written at the stop; posts "Shutdown."
  ExitWithoutSaving,  // asks first; on Yes, posts "Shutdown." without saving
  PostCaption,        // a Commands entry: posts its caption and "."
  ShowHelp,           // the help window
  ShowAbout,          // the about box
};

struct MenuEntry {
  MenuName menu;
  TextView caption;
  MenuAction action;
  TextView message = {};  // what PostMessage posts
};

struct MenuTitle {
  MenuName menu;
  TextView title;
  // Opening the menu counts as the user's activity.
  bool openingIsActivity;
};

inline constexpr MenuTitle kMenuTitles[] = {
    {MenuName::File, U"&File", true},
    {MenuName::Commands, U"Commands", true},
    {MenuName::Help, U"Help", false},
};

inline constexpr MenuEntry kFileMenu[] = {
    {MenuName::File, U"Read Facts.", MenuAction::PostMessage, U"Load knowledge file."},
    {MenuName::File, U"Save memory", MenuAction::PostMessage, U"Save memory."},
    {MenuName::File, U"Save memory and exit.", MenuAction::SaveMemoryAndExit},
    {MenuName::File, U"Exit without saving memory.", MenuAction::ExitWithoutSaving},
};

// The Commands menu's entries are the live captions of CommandsMenu.

inline constexpr MenuEntry kHelpMenu[] = {
    {MenuName::Help, U"Quick Guide", MenuAction::ShowHelp},
    {MenuName::Help, U"About", MenuAction::ShowAbout},
};

const MenuTitle& TitleOf(MenuName menu);

// The Commands entry with this caption.
MenuEntry CommandsEntry(TextView caption);

// The entry with this caption among those offered now: every File and Help
// entry, and the Commands entries that have a caption. The caption as the
// menus show it comes first; failing that, one that differs only in letter
// case or a closing full stop. Nothing for a hidden or unknown entry.
std::optional<MenuEntry> OfferedMenuEntry(TextView caption, const CommandsMenuEntries& commands);

}  // namespace zerelda
