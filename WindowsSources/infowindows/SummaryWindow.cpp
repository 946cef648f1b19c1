// The summary window: the forced pause it raises and lowers once per visit, and the report it
// owns and hands its events and drawing to.
#include "infowindows/SummaryWindow.h"

#include "mapview/Player.h"
#include "reports/EndOfYearReport.h"
#include "session/Game.h"
#include "session/timer.h"

CSummaryWindow::CSummaryWindow(CVXPlayer* player)
    : CInformationWindow(player), _pReport(new CVXEndOfYearReport) {}

CSummaryWindow::~CSummaryWindow() { delete _pReport; }

void CSummaryWindow::InitState() {
  _NoPause = false;
  if (gpTimer && gpTimer->IsRunning() && !CVXGame::IsMultiPlayer() && _pPlayer)
    _pPlayer->SetForcedPause(true);
  else
    _NoPause = true;
  _pReport->Show();
}

void CSummaryWindow::EndState() {
  _pReport->Hide();
  if (!_NoPause && _pPlayer) _pPlayer->SetForcedPause(false);
}

int CSummaryWindow::Update(CVXEvent* event) { return _pReport->Update(event); }

int CSummaryWindow::Draw(CVXDrawType type) { return _pReport->Draw(type); }

const char* CSummaryWindow::GetInstantRollover(int x, int y) {
  return _pReport->GetInstantRollover(x, y);
}

const char* CSummaryWindow::GetDelayedRollover(int x, int y) {
  return _pReport->GetDelayedRollover(x, y);
}
