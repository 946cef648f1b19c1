#pragma once
// The timed-attack window: the missions that fit the selected units, a start date and hour (or
// the arrival of a strategic redeployment) and, for an attack by units all next to the target,
// a synchronised arrival. OK gives every selected unit the mission or redeploys it.
#include <vector>

#include "core/Date.h"
#include "graphics/Window.h"

class CNewRadioButton;
class CSprite;
class CVXBtn;
class CVXGenericButton;
class CVXUnit;

class CTimeMenu : public CWindow {
 public:
  static constexpr int kWidth = 176;
  static constexpr int kHeight = 248;
  static constexpr int kTopBar = 68;
  enum DateButton { HOUR, DAY, MONTH, DATE_BUTTONS };

  explicit CTimeMenu(int province);
  ~CTimeMenu() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // The slowest selected unit's time to the target: redeployment days with mission 3 chosen,
  // else movement hours of the units that are not garrisons; 0 for no selection.
  int GetWorstCost() const;
  void Go();

  int GetChosenMission() const;
  bool IsSynchronised() const { return _Synchronised; }
  CNewRadioButton* GetMissions() const { return _pMissions; }
  CVXGenericButton* GetOK() const { return _pOK; }
  CVXGenericButton* GetCancel() const { return _pCancel; }
  CVXBtn* GetArrivalBox() const { return _pArrival; }
  CVXBtn* GetPlus(int n) const { return _pPlus[n]; }
  CVXBtn* GetMinus(int n) const { return _pMinus[n]; }

  // The date shown, kept from one window to the next; zero again when a game ends.
  static CDate _LastDate;
  static void ClearLastDate() { _LastDate = CDate{}; }

  // The player's one arrival-time window: whether it is open, opening it towards a province
  // (nothing while one is open) and closing it.
  static bool IsOpen() { return _pOpen != nullptr; }
  static void Open(int province);
  static void Close();

 private:
  // The selected units that still exist, in selection order.
  static std::vector<CVXUnit*> Selection();
  // Every selected unit stands next to the target.
  bool AllAdjacent() const;
  void PlaceButtons(int dx, int dy);
  void EnableDateButtons(bool enable);

  int32_t _Province;
  CVXGenericButton* _pOK;
  CVXGenericButton* _pCancel;
  CNewRadioButton* _pMissions;
  CVXBtn* _pArrival;
  CSprite* _pBackground;
  CSprite* _pDay;
  CSprite* _pNight;
  CVXBtn* _pPlus[DATE_BUTTONS];
  CVXBtn* _pMinus[DATE_BUTTONS];
  std::vector<int> _Offered;
  // The missions of the radio buttons, top to bottom.
  std::vector<int> _Buttons;
  bool _Synchronised = false;

  static CTimeMenu* _pOpen;
};
