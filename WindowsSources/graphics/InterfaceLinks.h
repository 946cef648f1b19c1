#pragma once
// What the interface manager asks of the multiplayer session, which is built later: its owner
// fills the entry when it starts; an empty entry means no session runs, and the manager reports
// it once in the log and goes on without it.
#include "core/NotBuilt.h"

struct CInterfaceLinks {
  // The chat-recipient flag of a player slot.
  bool (*ChatRecipient)(int slot) = nullptr;
};

extern CInterfaceLinks gInterfaceLinks;
// The folder that fills every entry of the table.
inline constexpr const char* kInterfaceLinksFolder = "multiplayer";
