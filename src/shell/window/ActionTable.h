#pragma once
// Every menu item of the main window in one table: its name, place, caption, shortcut and
// enabling rule. The menus, the shortcuts and the enabling pass are all built by walking
// it; the handlers are registered by name from the files of their topics
// (CommandRegistry.h). A row whose command is not registered is shown and stays disabled.
#include "shell/window/MenuState.h"

#include <vector>

namespace brevora {

enum ActionFlag : unsigned {
    kPlain = 0,
    kHidden = 1,     // present but not shown
    kCheckable = 2,  // shows a check mark when its rule says checked
    kSubmenu = 4,    // opens a sub-menu; the rows under it name it in their path
    kSeparator = 8,  // a separator line
};

struct ActionRow {
    const char* name;     // object name of the action ("FileNew1")
    const char* menu;     // the menu path it lives in: "&File" or "&File|Import"
    const char* caption;  // as stored: "&" marks the accelerator
    const char* shortcut; // portable text ("Ctrl+Shift+F"), empty for none
    Rule rule;
    unsigned flags = kPlain;
};

// The main window's menu items in menu order.
const std::vector<ActionRow>& mainActionTable();

// The path of a sub-menu row's own items: its menu path, "|" and its caption.
std::string submenuPath(const ActionRow& s);

} // namespace brevora
