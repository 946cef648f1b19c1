#pragma once
// The window of a land province selected on the map: its figures, buildings, owner and
// controller, its neighbours, and either the player's units and building queue there or what is
// known of its foreign controller; it starts the five province projects. Its neighbour rows are
// the sea window's too.
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"
#include "map/MapTypes.h"

class CProvince;
class CSprite;
class CVXBtn;
class CVXCountry;
class CVXGenericButton;

// One neighbour of the shown province: its name, the kind of the crossing and a battle there. A
// click selects it and opens its window.
class CIWAdjacencySlot : public CNewListBoxEntry {
 public:
  CIWAdjacencySlot(int province, int kind);
  ~CIWAdjacencySlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 14; }
  int GetWidth() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  int GetProvinceID() const { return _Province; }
  int GetKind() const { return _Kind; }

 private:
  int _Province;
  int _Kind;
  CSprite* _pAdjacency;
  CSprite* _pCombat;
};

class CHProvinceWindow : public CInformationWindow {
 public:
  static constexpr int kMostNeighbours = 9;

  explicit CHProvinceWindow(CVXPlayer* player);
  ~CHProvinceWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  bool IsPrevNext() override;
  void OnNext() override;
  void OnPrev() override;
  // Refills the player's units standing in the province, then those in its port.
  void Rebuild();
  // Refills the province's production lines.
  void RebuildBuildQueue();

  CNewListBox* GetUnitList() const { return _pUnits; }
  CNewListBox* GetBuildQueue() const { return _pQueue; }
  CNewListBox* GetAdjacencyList() const { return _pAdjacent; }
  // The project button of a kind 1 (industry) to 5 (infrastructure).
  CVXBtn* GetProjectButton(int kind) const { return _pProjects[kind - 1]; }
  CSprite* GetPointsSprite() const { return _pPoints; }
  CSprite* GetStockpileIcon() const { return _pStockpile; }
  CSprite* GetPartisansIcon() const { return _pPartisans; }
  CSprite* GetBuildingMarker(int kind) const { return _pBuildings[kind]; }
  CVXBtn* GetOwnerShield() const { return _pOwnerShield; }
  CVXBtn* GetControllerShield() const { return _pControllerShield; }
  CVXGenericButton* GetCapitalButton() const { return _pCapital; }

 private:
  CProvince* Selected() const;
  void Step(int direction);
  const char* CommonRollover(CProvince& p, int x, int y);

  CNewListBox* _pUnits;
  CNewListBox* _pQueue;
  CNewListBox* _pAdjacent;
  CSprite* _pPoints;
  CSprite* _pIllustration;
  CSprite* _pOverlay;
  CSprite* _pIndustry;
  CSprite* _pAntiAir;
  CSprite* _pLandFort;
  CSprite* _pCoastalFort;
  CSprite* _pManpower;
  CSprite* _pMetal;
  CSprite* _pOil;
  CSprite* _pRare;
  CSprite* _pEnergy;
  CSprite* _pStockpile;
  CSprite* _pBeach;
  CSprite* _pPartisans;
  CSprite* _pInfrastructure;
  CVXBtn* _pProjects[5];
  CSprite* _pBuildings[PROJECT_COUNT];
  CVXBtn* _pHeadOfState = nullptr;
  CVXBtn* _pHeadOfGovernment = nullptr;
  CVXBtn* _pShield = nullptr;
  CVXBtn* _pOwnerShield = nullptr;
  CVXBtn* _pControllerShield = nullptr;
  CVXGenericButton* _pCapital = nullptr;
  CVXCountry* _pRememberedController = nullptr;
  char _Text[2048] = {};
};
