// The tutorial player's answers to the buttons and the map view while it is not built.
#include "mapview/Tutorial.h"

#include "core/NotBuilt.h"
#include "session/Game.h"

bool TutorialBlocksButton(int) {
  if (CVXGame::IsTutorial()) ReportNotBuilt("the tutorial's blocked buttons (CVXTutorial)");
  return false;
}

void TutorialRecordPress(int) {
  if (CVXGame::IsTutorial()) ReportNotBuilt("the tutorial's last pressed button (CVXTutorial)");
}

bool TutorialScrollLocked() {
  if (CVXGame::IsTutorial()) ReportNotBuilt("the tutorial's scroll lock (CVXTutorial)");
  return false;
}

void TutorialCountScroll() {
  if (CVXGame::IsTutorial()) ReportNotBuilt("the tutorial's scroll count (CVXTutorial)");
}
