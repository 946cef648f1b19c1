#pragma once
// The end-of-year report: the window of 22 pages of statistics about the player's country and
// the world (21 tables and the history page) that the player opens during a game. It knows the
// page shown, turns pages with its back and forward buttons and its page chooser, and passes
// input, tool tips, double and right clicks to the page shown.
#include <cstdint>
#include <vector>

#include "core/List.h"
#include "core/Point.h"
#include "graphics/Drawable.h"

class CDropDown;
class CSprite;
class CVXBtn;
class CVXCountry;
class CVXMenuBtn;
class CVXPage;
class CVXEYRHistoryPage;

// The page numbers, in the report's order.
enum EYRPage : int32_t {
  EYR_COUNTRY_VP = 0,
  EYR_VP_PROVINCES,
  EYR_PROVINCES,
  EYR_RESOURCES,
  EYR_CONVOYS,
  EYR_LAND_VALUES,
  EYR_NAVY_VALUES,
  EYR_AIR_VALUES,
  EYR_ARMY_STATS,
  EYR_NAVY_STATS,
  EYR_AIR_STATS,
  EYR_ARMY_LEADERS,
  EYR_NAVY_LEADERS,
  EYR_AIR_LEADERS,
  EYR_ARMIES,
  EYR_NAVIES,
  EYR_AIR_FORCES,
  EYR_COMPARE_ARMIES,
  EYR_COMPARE_NAVIES,
  EYR_COMPARE_AIR,
  EYR_SUNK,
  EYR_HISTORY,
  EYR_PAGE_COUNT,
};

class CVXEndOfYearReport {
 public:
  CVXEndOfYearReport();
  virtual ~CVXEndOfYearReport();
  CVXEndOfYearReport(const CVXEndOfYearReport&) = delete;
  CVXEndOfYearReport& operator=(const CVXEndOfYearReport&) = delete;

  virtual int Update(CVXEvent* event);
  virtual int Draw(CVXDrawType type);

  // Makes the 22 pages and the chooser's entries; its callers call it once per report.
  void InitEYR();
  bool IsInitialised() const { return _Initialised; }
  CVXPage* GetPage(int page) const;
  int GetCurrentPage() const { return _Current; }
  void SetPage(int page);
  void Show();
  void Hide();
  const char* GetInstantRollover(int x, int y);
  const char* GetDelayedRollover(int x, int y);
  void OnDoubleClick(CPoint point);
  void BuildRCDM(CPoint point);
  // A line for the history page while a game runs with a local player.
  void AddHistory(const char* text);
  // No page keeps yearly values.
  void AddAnotherYear() {}
  void ChangeGraphs(int, int) {}

  CVXEYRHistoryPage* GetHistoryPage() const;
  CVXBtn* GetBackButton() const { return _pBack; }
  CVXBtn* GetForwardButton() const { return _pForward; }
  CDropDown* GetChooser() const { return _pChooser; }

  // The report is on screen.
  static bool _isShown;
  // The country the tables describe: the local player's.
  static CVXCountry* _pCountry;

 private:
  void ChangePage(int page);

  CList<CVXMenuBtn*> _ExtraButtons;
  std::vector<CVXPage*> _Pages;
  int32_t _Current = 0;
  CDropDown* _pChooser;
  CSprite* _pBackground;
  CVXBtn* _pBack;
  CVXBtn* _pForward;
  bool _Initialised = false;
};

// The local player's report; null without a local player.
CVXEndOfYearReport* PlayerReport();
