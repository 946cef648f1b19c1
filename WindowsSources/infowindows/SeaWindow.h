#pragma once
// The window of a province without owner selected on the map (a sea zone, or a land province
// nobody owns): its name and picture, the player's units there, its water neighbours and, for
// the five straits, whether the strait is closed to the player and who holds its guard.
#include "infowindows/InformationWindow.h"

class CNewListBox;

class CSeaWindow : public CInformationWindow {
 public:
  static constexpr int kMostNeighbours = 9;

  explicit CSeaWindow(CVXPlayer* player);
  ~CSeaWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  // Refills the player's units in the zone.
  void Rebuild();
  // The province that guards the selected strait, 0 for any other zone.
  int GetBlocker() const;
  static int GetBlocker(int zone);

  CNewListBox* GetUnitList() const { return _pUnits; }
  CNewListBox* GetAdjacencyList() const { return _pAdjacent; }
  CSprite* GetIndicator() const { return _pIndicator; }
  CSprite* GetPicture() const { return _pPicture; }

 private:
  CSprite* _pPicture;
  CSprite* _pOverlay;
  CNewListBox* _pUnits;
  CNewListBox* _pAdjacent;
  CSprite* _pIndicator;
  CSprite* _pGuardShield;
  char _Text[2048] = {};
};
