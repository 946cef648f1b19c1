// The summary window: the forced pause it raises and lowers once per visit, and the report it
// hands its events and drawing to.
#include "infowindows/SummaryWindow.h"

#include "core/NotBuilt.h"
#include "mapview/Player.h"
#include "session/Game.h"
#include "session/timer.h"

// The end-of-year report the window holds is not built yet: each of its calls says so once.
CSummaryWindow::CSummaryWindow(CVXPlayer* player) : CInformationWindow(player) {}

void CSummaryWindow::InitState() {
  _NoPause = false;
  if (gpTimer && gpTimer->IsRunning() && !CVXGame::IsMultiPlayer() && _pPlayer)
    _pPlayer->SetForcedPause(true);
  else
    _NoPause = true;
  ReportNotBuilt("CVXEndOfYearReport::Show");
}

void CSummaryWindow::EndState() {
  ReportNotBuilt("CVXEndOfYearReport::Hide");
  if (!_NoPause && _pPlayer) _pPlayer->SetForcedPause(false);
}

int CSummaryWindow::Update(CVXEvent*) {
  ReportNotBuilt("CVXEndOfYearReport::Update");
  return 0;
}

int CSummaryWindow::Draw(CVXDrawType) {
  ReportNotBuilt("CVXEndOfYearReport::Draw");
  return 0;
}

const char* CSummaryWindow::GetInstantRollover(int, int) {
  ReportNotBuilt("CVXEndOfYearReport::GetInstantRollover");
  return nullptr;
}

const char* CSummaryWindow::GetDelayedRollover(int, int) {
  ReportNotBuilt("CVXEndOfYearReport::GetDelayedRollover");
  return nullptr;
}
