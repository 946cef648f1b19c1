#pragma once
// The screens tool's tour of the in-game helpers, after the government windows: the console
// opened by its key with a few commands typed, and the first tutorial chapter started from the
// main menu's Tutorial page, at its dark screen with the box text.
#include "tools/screens/GovernmentShots.h"

// One step of the tour per call; true once it is done (or failed).
bool DriveTutorial(const SScreensTool& tool);
// The pictures the tour writes.
constexpr int kTutorialPictures = 2;
