#pragma once
// The script tree every saved object builds its block as. It lives with the script reader and
// writer, below the world's folders, since both read and write it; saved-game code includes it
// from here as well.
#include "script/Script.h"
