#pragma once
// The rows of the production window's lists: a production line with its status, figures and
// priority buttons; a model to order; a province holding stockpiles; a trade agreement; and a
// convoy. Rows keep the ids of what they show and look it up at every use.
#include <cstddef>
#include <cstdint>

#include "core/VXID.h"
#include "graphics/NewListBox.h"

class CConvoy;
class CDevelopment;
class CProductionWindow;
class CSprite;
class CVXBtn;
class CVXTreaty;

class CIWProdDevelopmentSlot : public CNewListBoxEntry {
 public:
  CIWProdDevelopmentSlot(CDevelopment* line, CProductionWindow* window);
  ~CIWProdDevelopmentSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 48; }
  int GetWidth() override { return 480; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;

  CDevelopment* GetDevelopment() const;
  const DynamicID& GetID() const { return _Line; }
  // The buttons in the order to-bottom, down, up, to-top, cancel.
  CVXBtn* GetButton(int n) const { return _pButtons[n]; }
  CSprite* GetPicture() const { return _pPicture; }

 private:
  DynamicID _Line;
  CProductionWindow* _pWindow;
  CVXBtn* _pButtons[5];
  CSprite* _pPicture;
  CSprite* _pLights[3];
  CSprite* _pOrg;
  CSprite* _pStrength;
  CSprite* _pMorale;
  CSprite* _pUnitPlate;
  CSprite* _pBuildingPlate;
};

class CIWModelSlot : public CNewListBoxEntry {
 public:
  CIWModelSlot(int type, int model, bool brigade);
  ~CIWModelSlot() override;

  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 16; }
  int GetWidth() override { return 200; }

  int GetType() const { return _Type; }
  int GetModel() const { return _Model; }
  bool IsBrigade() const { return _Brigade; }

 private:
  int _Type;
  int _Model;
  bool _Brigade;
  CSprite* _pHighlight;
};

class CIWProvinceSlot : public CNewListBoxEntry {
 public:
  explicit CIWProvinceSlot(int province) : _Province(province) {}

  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 48; }
  int GetWidth() override { return 200; }

  int GetProvinceID() const { return _Province; }
  // An amount as "%.0fK" of a thousandth above 9,999, else "%.0f".
  static void GetStockPileInfo(char* text, size_t size, float amount);

 private:
  int _Province;
};

class CIWTreatyInfoSlot : public CNewListBoxEntry {
 public:
  explicit CIWTreatyInfoSlot(CVXTreaty* treaty);
  ~CIWTreatyInfoSlot() override;

  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 24; }
  int GetWidth() override { return 300; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CVXTreaty* GetTreaty() const;
  // The partner's id: the second country when the first is the local player's.
  int GetPartner() const;
  // The amount the local player gives of a resource (VLTResource), negative for received.
  float GivenByPlayer(int resource) const;
  void DrawSize(float amount, int x, int y);
  bool _Marked = false;

 private:
  DynamicID _Treaty;
  CSprite* _pArrow;
  CSprite* _pCross;
  CSprite* _pBar;
  CSprite* _pShield = nullptr;
  int _ShieldCountry = 0;
};

class CIWConvoyInfoSlot : public CNewListBoxEntry {
 public:
  explicit CIWConvoyInfoSlot(CConvoy* convoy);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 32; }
  int GetWidth() override { return 200; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CConvoy* GetConvoy() const;

 private:
  DynamicID _Convoy;
};

// The convoy rows' tool tip: the daily shipping of an active convoy, else why it is inactive.
const char* ConvoyRollover(char* buffer, size_t size, const CConvoy& convoy);
// A convoy row's route "start --> end" and its colour: blue when active, green when not needed,
// red otherwise, each lighter under the pointer.
const char* ConvoyRoute(char* buffer, size_t size, const CConvoy& convoy);
uint16_t ConvoyRouteColour(const CConvoy& convoy, bool highlighted);
// The icons of the goods a convoy carries, in the order oil, rare materials, energy, metal,
// supplies, from (x, y) in steps of 18.
void DrawConvoyGoods(const CConvoy& convoy, int x, int y);
