#pragma once
// The province row of the side bar, in a full and a compact form: the province's name, its
// owned or occupied mark, and in the full form its battle, production, industry, resources and
// land divisions. A click selects the province and opens its window.
#include "graphics/NewListBox.h"

class CVXBtn;
class CSprite;

class CIWProvSlot : public CNewListBoxEntry {
 public:
  CIWProvSlot(int province, bool compact);
  ~CIWProvSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return _Compact ? 20 : 24; }
  int GetWidth() override { return 224; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  int GetProvinceID() const { return _Province; }
  bool IsCompact() const { return _Compact; }
  CVXBtn* GetPlate() const { return _pPlate; }

 protected:
  int _Province;
  bool _Compact;
  CVXBtn* _pPlate;
  CSprite* _pProvinceIcon;
  CSprite* _pCombatIcon;
  CSprite* _pUpgradeIcon;
  CSprite* _pMetal;
  CSprite* _pEnergy;
  CSprite* _pOil;
  CSprite* _pRare;
};
