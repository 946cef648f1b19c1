#pragma once
// The texts of the multiplayer session: its chat lines, the lag window and the file transfer.
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

std::vector<TextKey> SessionKeys();
std::vector<TextKey> MultiplayerPageKeys();

}  // namespace datagen
