#pragma once
// The screens tool's session tour (--session): the game hosts a network session on the main
// menu, the headless runner joins it as a second machine, the host starts the 1936 scenario from
// the single-player page, sends a chat line with Tab and Return and opens the chat box again for
// the picture chat.bmp.
#include <string>

#include "tools/screens/GovernmentShots.h"

// The runner program the joiner is; the folder its log goes to.
void SetChatJoiner(const std::string& runner, const std::string& logFolder);
// One step of the tour per call; true once it is done (or failed).
bool DriveChat(const SScreensTool& tool);
// Ends the joiner if it still runs.
void StopChatJoiner();
constexpr int kChatPictures = 1;
