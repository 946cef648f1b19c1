#pragma once
// What the buttons and the map view ask of the tutorial player (CVXTutorial) in a tutorial game:
// its blocked buttons, the button pressed last, its scroll lock and its count of scroll steps.
// The tutorial player is not built yet: outside a tutorial game each answer is the plain game's
// at once; in one, each question also reports once that the tutorial player is missing.

// The tutorial's list of blocked buttons holds the id.
bool TutorialBlocksButton(int id);
// Records the id as the player's last pressed button.
void TutorialRecordPress(int id);
// The scroll lock stops the keyboard and frame scrolling of the map.
bool TutorialScrollLocked();
// One scroll step of the map, counted for the step that waits for scrolling.
void TutorialCountScroll();
