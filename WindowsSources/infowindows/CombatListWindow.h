#pragma once
// The list of every combat that concerns the player, with buttons that bring one kind of combat
// to the top, and its row: the province, both sides' commander, flag, size, strength and
// organisation, the progress and whether a special combat event runs.
#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "graphics/ProgressBar.h"
#include "infowindows/InformationWindow.h"

class CVXCombat;
class CVXCombatant;

// One side of a combat row; it is handed its side at every use.
class CIWCombatInfoSide {
 public:
  CIWCombatInfoSide(CVXCombatant& side);
  virtual ~CIWCombatInfoSide();
  CIWCombatInfoSide(const CIWCombatInfoSide&) = delete;
  CIWCombatInfoSide& operator=(const CIWCombatInfoSide&) = delete;

  virtual const char* GetInstantRollover(CVXCombatant& side, int x, int y);
  virtual const char* GetDelayedRollover(CVXCombatant&, int, int) { return nullptr; }
  void Draw(CVXCombatant& side, CPoint position, bool attacker);

 private:
  CVXBtn* _pLeader = nullptr;
  CSprite* _pOrg;
  CSprite* _pStrength;
  CSprite* _pFlag;
};

class CIWCombatInfoSlot : public CNewListBoxEntry {
 public:
  static constexpr int kEntryType = 4712;

  explicit CIWCombatInfoSlot(CVXCombat* combat);
  ~CIWCombatInfoSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 52; }
  int GetWidth() override { return 224; }
  int GetEntryType() override { return kEntryType; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;

  CVXCombat* GetCombat() const;
  CVXBtn* GetPlate() const { return _pPlate; }

 private:
  DynamicID _Combat;
  CVXProgressBar _Progress;
  CVXBtn* _pPlate;
  CIWCombatInfoSide* _pAttacker;
  CIWCombatInfoSide* _pDefender;
  CSprite* _pEvent;
};

// The battle window's progress tool tip: the attacker's share when it leads, else the
// defender's.
const char* ProgressRollover(char* buffer, size_t size, float progress);

class CCombatListWindow : public CInformationWindow {
 public:
  explicit CCombatListWindow(CVXPlayer* player);
  ~CCombatListWindow() override;

  void InitState() override { Rebuild(); }
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  void Rebuild();

  // The combats the list shows, in finding order.
  static int CountListed();
  int GetOrder() const { return _Order; }
  CVXBtn* GetOrderButton(int order) const { return _pOrderButtons[order]; }
  CNewListBox* GetList() const { return _pList; }

 private:
  int _Order = 0;
  CVXBtn* _pOrderButtons[5];
  CNewListBox* _pList;
};
