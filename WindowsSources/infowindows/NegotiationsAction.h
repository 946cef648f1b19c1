#pragma once
// The negotiations dialog of action 17: a one-off deal of provinces, technologies and resources
// composed on two halves, the player's and the target's. Each half has a province, a
// technology and a resource tab; rows move between what a side could give and what it puts on
// the table.
#include <string>

#include "core/List.h"
#include "graphics/NewListBox.h"
#include "infowindows/IWAction.h"
#include "politics/TradeDeal.h"

class CIWTradeSide;
class CSlider;
class CVXBtn;

enum ENegEntryKind : int { NEG_PROVINCE = 0, NEG_TECHNOLOGY = 1 };

class CNegEntry : public CNewListBoxEntry {
 public:
  CNegEntry(const char* name, int id, ENegEntryKind kind, CNewListBox* current, CNewListBox* other,
            CIWTradeSide* side, bool group, bool onTable);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 10; }
  int GetWidth() override { return 90; }

  const char* GetName() const { return _Name; }
  int GetID() const { return _ID; }
  ENegEntryKind GetKind() const { return _Kind; }
  bool IsOnTable() const { return _OnTable; }

 private:
  CNewListBox* _pCurrent;
  CNewListBox* _pOther;
  char _Name[256];
  int _ID;
  ENegEntryKind _Kind;
  bool _Group;
  bool _OnTable;
  CIWTradeSide* _pSide;
};

class CIWTradeSide : public CSprite {
 public:
  CIWTradeSide(int own, int other, bool ours);
  ~CIWTradeSide() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void EnableButtons();
  void BuildSelection();
  CVXCountry* GetCountry() const;
  CVXCountry* GetOther() const;

  int GetTab() const { return _Tab; }
  CList<CNegEntry*>& GetStash() { return _Stash; }
  CNewListBox* GetAvailable() const { return _pAvailable; }
  CNewListBox* GetTable() const { return _pTable; }
  // Provinces, technologies, resources.
  CVXBtn* GetTabButton(int tab) const { return _pTabs[tab]; }
  // Supplies, oil, energy, rare materials, metal, money.
  CSlider* GetSlider(int n) const { return _pSliders[n]; }

 private:
  bool OnTable(ENegEntryKind kind, int id) const;
  void PressTab(int tab);

  int _Tab = 1;
  CList<CNegEntry*> _Stash;
  CSprite* _pShield;
  CNewListBox* _pAvailable;
  CNewListBox* _pTable;
  int _Own;
  int _Other;
  bool _Ours;
  CVXBtn* _pTabs[3];
  CSlider* _pSliders[6];
  CSprite* _pIcons[6];
};

class CIWNegotiationsAction : public CIWAction {
 public:
  CIWNegotiationsAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWNegotiationsAction() override;

  // Inserts a row by kind, then by name without regard to case, after its equals.
  static void SortInsert(CNegEntry* entry, CNewListBox* list);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  CTradeDeal* GetTradeDeal() override;

  CIWTradeSide* GetOurSide() const { return _pOurs; }
  CIWTradeSide* GetTheirSide() const { return _pTheirs; }
  int GetChance() const { return _Chance; }

 private:
  int _Chance = 0;
  CIWTradeSide* _pOurs;
  CIWTradeSide* _pTheirs;
  CTradeDeal _Deal;
};

// The estimated effectivity of a trade between the player and a country, in percent.
float TradeEffectivity(int country);
// The target's willingness, 0-100, to accept the player's deal; false without the two countries.
bool DealChance(int target, const CTradeDeal& deal, int* chance);
