#pragma once
// A unit's order panel in three pages: the missions the unit may take, the targets of the chosen
// mission, and the mission's share, time of day and dates confirmed with OK. Its army, fleet and
// air forms fill the pages for their kind; the mission goes out through CMission::AssignMission.
#include "core/Date.h"
#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"
#include "military/Mission.h"

class CVXBtn;
class CVXUnit;
class CNewRadioButton;
class CSlider;
class CVXOKButton;
class CVXCancelButton;

enum OrderMode : int { ORDER_MISSION = 1, ORDER_TARGET = 2, ORDER_DETAIL = 3 };

// Page 3: the share, the time of day and the dates of the mission.
class COrderDetail : public CSprite {
 public:
  COrderDetail();
  ~COrderDetail() override;

  void Init(CVXUnit* unit, VLTMissionType mission, int target);
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int, int) { return ""; }
  const char* GetDelayedRollover(int, int) { return ""; }

  CVXUnit* GetUnit() const;
  CVXOKButton* GetOK() const { return _pOK; }
  CVXCancelButton* GetCancel() const { return _pCancel; }
  CSlider* GetSlider() const { return _pSlider; }
  CNewRadioButton* GetTimeOfDay() const { return _pTimeOfDay; }
  CVXBtn* GetPlus(int date, int field) const { return _pPlus[date * 3 + field]; }
  CVXBtn* GetMinus(int date, int field) const { return _pMinus[date * 3 + field]; }
  CDate _Start{};
  CDate _End{};

 private:
  DynamicID _Unit{};
  VLTMissionType _Mission = MISSION_NONE;
  int _Target = 0;
  CNewRadioButton* _pTimeOfDay;
  CVXOKButton* _pOK;
  CVXCancelButton* _pCancel;
  CSlider* _pSlider;
  CVXBtn* _pPlus[6];
  CVXBtn* _pMinus[6];
};

// A row of the mission page.
class COrderMissionSlot : public CNewListBoxEntry {
 public:
  COrderMissionSlot(VLTMissionType type, bool naval);
  ~COrderMissionSlot() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override;
  int GetWidth() override;
  const char* GetInstantRollover(int, int) override;
  const char* GetDelayedRollover(int, int) override { return ""; }
  VLTMissionType GetMission() const { return _Type; }

 private:
  CVXBtn* _pPlate;
  bool _Naval;
  VLTMissionType _Type;
};

// A row of the target page: a province, an area (province field 0) or a region (field -1).
class COrderTargetSlot : public CNewListBoxEntry {
 public:
  explicit COrderTargetSlot(int province);
  static COrderTargetSlot* ForArea(int area);
  static COrderTargetSlot* ForRegion(int region);
  ~COrderTargetSlot() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override;
  int GetWidth() override;
  const char* GetInstantRollover(int, int) override { return ""; }
  const char* GetDelayedRollover(int, int) override { return ""; }
  int GetTarget() const;
  bool IsTarget(int province) const;
  int GetProvince() const { return _Province; }
  int GetArea() const { return _Area; }
  int GetRegion() const { return _Region; }

 private:
  CVXBtn* _pPlate;
  CSprite* _pSwatch;
  int _Province;
  int _Area = 0;
  int _Region = 0;
};

class CIWUnitOrder : public CSprite {
 public:
  CIWUnitOrder(CVXUnit* unit, OrderMode mode, int target);
  ~CIWUnitOrder() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  bool Within(int x, int y) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int x, int y);
  // Fill a page; 3 when the page is shown, 1 when the panel is done.
  virtual int InitMission() = 0;
  virtual int InitTarget() = 0;
  virtual int InitDetail() = 0;

  CVXUnit* GetUnit() const;
  void Init();
  void InsertSortedOnName(COrderTargetSlot* row);
  void DrawBackground();

  OrderMode GetPage() const { return _Page; }
  VLTMissionType GetChosenMission() const { return _Mission; }
  int GetTargetProvince() const { return _Target; }
  CNewListBox* GetList() const { return _pList; }
  COrderDetail& GetDetail() { return _Detail; }

 protected:
  // The mission rows every kind lists: types the unit may take, in type order.
  int FillMissions(bool naval, bool skipStratRedeploy);
  // Gives the mission at once with share 1.0, day and night and no dates; 1.
  int GiveAtOnce(int target);
  // Opens page 3 on the chosen mission and target; 3.
  int OpenDetail();
  // Ends the target page: scrolled to the top, no selection, page 2; 3.
  int ShowTargets();
  void MarkArea(int area);
  void MarkRegion(int region);

  bool _Initialised = false;
  CSprite* _pTop;
  CSprite* _pMiddle;
  CSprite* _pBottom;
  CNewListBox* _pList;
  VLTMissionType _Mission = MISSION_NONE;
  int _Target;
  OrderMode _Page;
  COrderDetail _Detail;
  DynamicID _Unit{};
};

class CIWArmyUnitOrder : public CIWUnitOrder {
 public:
  CIWArmyUnitOrder(CVXUnit* unit, OrderMode mode, int target) : CIWUnitOrder(unit, mode, target) {}
  int InitMission() override;
  int InitTarget() override;
  int InitDetail() override;
};

class CIWNavyUnitOrder : public CIWUnitOrder {
 public:
  CIWNavyUnitOrder(CVXUnit* unit, OrderMode mode, int target);
  ~CIWNavyUnitOrder() override;
  int InitMission() override;
  int InitTarget() override;
  int InitDetail() override;

 private:
  int BaseOrLocation() const;
};

class CIWAirUnitOrder : public CIWUnitOrder {
 public:
  CIWAirUnitOrder(CVXUnit* unit, OrderMode mode, int target);
  ~CIWAirUnitOrder() override;
  int InitMission() override;
  int InitTarget() override;
  int InitDetail() override;

 private:
  int BaseOrLocation() const;
};

// The panel of the unit's kind: air, fleet or army.
CIWUnitOrder* NewUnitOrder(CVXUnit* unit, OrderMode mode, int target);
