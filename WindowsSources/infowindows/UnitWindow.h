#pragma once
// The window of one selected unit: its commander, name, size, mission, state symbols, supply,
// divisions, combats or province, and the controls that rename it, give it missions, start
// offensives, reorganise, load and unload it, give it back and mark its reinforcement priority.
#include <string>

#include "core/VXID.h"
#include "infowindows/InformationWindow.h"

class CEditBox;
class CNewListBox;
class CIWProvSlot;
class CIWUnitOrder;
class CVXLeader;
class CVXUnit;

class CUnitWindow : public CInformationWindow {
 public:
  explicit CUnitWindow(CVXPlayer* player);
  ~CUnitWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  bool IsPrevNext() override { return true; }
  void OnNext() override;
  void OnPrev() override;
  bool HasOpenEditBox() override;

  CVXUnit* GetUnit() const;
  bool IsOverOrderPlate(int x, int y);
  void InitOrderTowards(int province);
  void RefreshDivisionList();
  void RebuildCombatList();

  // What tests and the screens tool reach.
  CNewListBox* GetDivisionList() const { return _pDivisions; }
  CNewListBox* GetCombatList() const { return _pCombats; }
  CEditBox* GetNameBox() const { return _pName; }
  CIWUnitOrder* GetOrderPanel() const;
  CIWProvSlot* GetProvinceRow() const { return _pProvince; }
  CVXBtn* GetTaskPlate() const { return _pTaskPlate; }
  CVXBtn* GetPriorityBox() const { return _pPriority; }
  CVXBtn* GetOffensiveButton() const { return _pOffensive; }
  CVXBtn* GetReorgButton() const { return _pReorg; }
  CVXBtn* GetUnloadButton() const { return _pUnload; }
  CVXBtn* GetReturnButton() const { return _pReturn; }
  CVXBtn* GetLeaderButton() const { return _pLeader; }
  CVXBtn* GetLoadShipsButton() const { return _pLoadShips; }
  CVXBtn* GetLoadParaButton() const { return _pLoadPara; }
  CVXBtn* GetDropParaButton() const { return _pDropPara; }

 private:
  void DeletePanels();
  const char* OffensiveRollover();
  // The text of the size line: the division count (red past the commander's limit), strength
  // and organisation.
  std::string SizeLine(CVXUnit& unit) const;
  void Page(int step);

  int _SupplyArea[4] = {};
  int _TransportArea[4] = {-100, -100, -100, -100};
  int _CompositionArea[4] = {-100, -100, -100, -100};
  int _PanelX = 72;
  int _PanelY = 168;
  CVXLeader* _pCommander = nullptr;
  CNewListBox* _pDivisions;
  DynamicID _Unit{};
  CSprite* _pBackground;
  CSprite* _pExtraBackground;
  CIWProvSlot* _pProvince = nullptr;
  CVXBtn* _pTaskPlate;
  CVXBtn* _pPriority;
  CVXBtn* _pOffensive;
  CIWUnitOrder* _pAirOrder = nullptr;
  CIWUnitOrder* _pNavyOrder = nullptr;
  CIWUnitOrder* _pArmyOrder = nullptr;
  CVXBtn* _pUnload;
  CVXBtn* _pReorg;
  CVXBtn* _pReturn;
  CVXBtn* _pLeader = nullptr;
  CVXBtn* _pLoadPara;
  CVXBtn* _pDropPara;
  CVXBtn* _pLoadShips;
  CSprite* _pLocked;
  CSprite* _pHQ;
  CSprite* _pSupply;
  CSprite* _pDigIn;
  CSprite* _pTroopsAboard;
  CSprite* _pPlanesAboard;
  CSprite* _pFuel;
  CVXBtn* _pAttrition;
  CSprite* _pFlag;
  CSprite* _pPrioritized;
  CSprite* _pDisorganised;
  CEditBox* _pName;
  CNewListBox* _pCombats;
  char _Instant[256] = {};
  char _Delayed[8192] = {};
  std::string _Built;
};

// True when the local player's unit window has an order panel open over the screen point.
bool UnitWindowOverOrderPlate(CPoint point);
