#pragma once
// Gives the main window's menu commands their handlers. Each command has one
// handler here; the menu entry and the left-panel label both run it. A
// command not listed stays switched off until its form exists.

namespace corvans {

class frmMDICorvans;

void registerCommands(frmMDICorvans& window);

}  // namespace corvans
