#pragma once
// The interface's part of start-up and shut-down: the interface palettes, the generic buttons'
// tiles, the status bars' colours, the S-buffer, the three window tile sets, the display list
// and the interface manager. Start-up and the video layer reach them through the entries
// InstallInterfaceLinks fills.

// Builds them in start-up's order and makes the active cursor current.
void InitInterface();
// Deletes them in the reverse order.
void ShutDownInterface();
// Fills the session's interface, display-list and draw entries; the program calls it once
// before start-up.
void InstallInterfaceLinks();
