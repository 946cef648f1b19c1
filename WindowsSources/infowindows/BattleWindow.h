#pragma once
// The window of one running combat: its province, a picture of its kind or of its special
// event, both sides' shield, commander and size, their divisions, the battle modifiers in force
// and the progress; for a naval combat the distance and the fleets' positions. The bombardment
// window is the same with its own entry.
#include "core/List.h"
#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "graphics/ProgressBar.h"
#include "infowindows/InformationWindow.h"

class CDivision;
class CIWProvSlot;
class CVXCombat;
class CVXUnitList;

// One modifier in force: its icon (the window's) and its text key.
struct CBattleModifier {
  CSprite* icon;
  const char* key;
  bool operator==(const CBattleModifier&) const = default;
};

// A division of one side of the battle.
class CIWBattleSlot : public CNewListBoxEntry {
 public:
  CIWBattleSlot(CDivision* division, CVXCombat* combat);
  ~CIWBattleSlot() override;

  int Update(CVXEvent*) override { return 0; }
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 48; }
  int GetWidth() override { return 200; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CDivision* GetDivision() const;
  CVXCombat* GetCombat() const;

 private:
  CSprite* _pPicture;
  CSprite* _pFireStatus;
  CSprite* _pBrigade;
  CVXBtn* _pPlate;
  DynamicID _Division;
  DynamicID _Combat;
  CSprite* _pOrg;
  CSprite* _pStrength;
};

class CBattleWindow : public CInformationWindow {
 public:
  static constexpr int kIcons = 49;

  explicit CBattleWindow(CVXPlayer* player);
  ~CBattleWindow() override;

  void InitState() override;
  void EndState() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CVXCombat* GetCombat() const;
  void BuildDivisionLists(CVXCombat* combat);
  void BuildDivisionList(CNewListBox* list, CVXUnitList* units, bool attacker);
  void AddModifiers(CVXCombat* combat);

  CNewListBox* GetAttackerList() const { return _pAttackers; }
  CNewListBox* GetDefenderList() const { return _pDefenders; }
  CList<CBattleModifier>& GetModifierLines() { return _Modifiers; }
  CSprite* GetAttackerShield() const { return _pAttackerShield; }
  CSprite* GetDefenderShield() const { return _pDefenderShield; }
  CVXProgressBar& GetProgressBar() { return _Progress; }

 private:
  // The attacking side's expected row count: its carriers in a combat of kind 7 or 8.
  static int ExpectedAttackers(CVXCombat& combat);

  CIWProvSlot* _pProvince = nullptr;
  DynamicID _Combat{};
  CVXProgressBar _Progress;
  CSprite* _pKind;
  CSprite* _pUnitBackground;
  CSprite* _pEvents[7];
  CSprite* _pAttackerShield;
  CSprite* _pDefenderShield;
  CNewListBox* _pAttackers;
  CNewListBox* _pDefenders;
  CSprite* _pIcons[kIcons];
  CSprite* _pEventBackground;
  CVXBtn* _pAttackerLeader = nullptr;
  CVXBtn* _pDefenderLeader = nullptr;
  CList<CBattleModifier> _Modifiers;
};

class CBombardmentWindow : public CBattleWindow {
 public:
  using CBattleWindow::CBattleWindow;
  void InitState() override;
  int Update(CVXEvent* event) override { return CBattleWindow::Update(event); }
  int Draw(CVXDrawType type) override { return CBattleWindow::Draw(type); }
  int HandleButtonPressed(int id) override { return CBattleWindow::HandleButtonPressed(id); }
};
