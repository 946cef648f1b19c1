#pragma once
// The window of the player's own end-of-year report, shown in place of the map; in a single-
// player game whose clock runs it keeps the game paused while it is open.
#include "infowindows/InformationWindow.h"

class CVXEndOfYearReport;

class CSummaryWindow : public CInformationWindow {
 public:
  explicit CSummaryWindow(CVXPlayer* player);
  ~CSummaryWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;

  // Set when opening the window raised no forced pause, so that leaving it lowers none.
  bool IsNoPause() const { return _NoPause; }
  // The player's end-of-year report, which the window owns.
  CVXEndOfYearReport* GetReport() const { return _pReport; }

 private:
  bool _NoPause = false;
  CVXEndOfYearReport* _pReport;
};
