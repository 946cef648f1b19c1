#pragma once
// The ministers of the politics window: the replacement panel that lists the candidates of the
// country's pool for a position, and its candidate rows, whose picture appoints the minister.
#include "core/VXID.h"
#include "country/CountryTypes.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"

class CMinister;
class CPoliticsWindow;
class CVXBtn;
class CVXGenericButton;

class CIWMinisterSlot : public CNewListBoxEntry {
 public:
  CIWMinisterSlot(CMinister* minister, VLTGovernmentPosition position);
  ~CIWMinisterSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 56; }
  int GetWidth() override { return 200; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CMinister* GetMinister() const;
  CVXBtn* GetPicture() const { return _pPicture; }

 private:
  DynamicID _Minister;
  CVXBtn* _pPicture = nullptr;
  VLTGovernmentPosition _Position;
  CNewListBox* _pEffects;
};

class CIWMinisterReplacement : public CSprite {
 public:
  CIWMinisterReplacement(CMinister* current, VLTGovernmentPosition position);
  ~CIWMinisterReplacement() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int x, int y);

  CNewListBox* GetCandidates() const { return _pCandidates; }
  CVXGenericButton* GetCancelButton() const { return _pCancel; }

 private:
  CVXBtn* _pPicture = nullptr;
  CVXGenericButton* _pCancel;
  CNewListBox* _pCandidates;
  DynamicID _Current;
  CNewListBox* _pEffects;
};

// Whether the minister may hold the position in the country now (the country's quick test).
bool MayHold(const class CVXCountry& country, const CMinister& minister, int position);
// The politics window's tool tip over a position's picture, or null.
const char* MinisterRollover(CPoliticsWindow& window, int x, int y);
