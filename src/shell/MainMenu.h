#pragma once
// The main window's menu tree as data: one row per entry, in display order.
// The main window builds its menu bar from it, and the rights editor lists
// the same commands by name, so a command is named in one place only.

#include <QKeySequence>
#include <QString>
#include <vector>

namespace corvans {

struct MenuEntry {
    int level;         // 1 = menu bar
    const char* name;  // the command's name, also the action's objectName
    const char* caption;
    QKeyCombination shortcut;  // none when empty
    bool hidden = false;       // not visible from the start, never shown
    bool isSeparator() const { return caption[0] == '-' && caption[1] == '\0'; }
};

// The whole tree, in display order.
const std::vector<MenuEntry>& menuEntries();
// The entry of a name, or nullptr.
const MenuEntry* findMenuEntry(const QString& name);

struct PanelLabel {
    const char* name;     // lblAccount ...
    const char* caption;  // the text shown on the panel
    const char* command;  // the menu command it runs, or nullptr for none
};

// The left panel's labels, from the top down.
const std::vector<PanelLabel>& panelLabels();

}  // namespace corvans
