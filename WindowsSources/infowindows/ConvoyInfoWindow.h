#pragma once
// One convoy of the local player shown and edited: its ends, the sea areas it crosses, its ships
// with buttons that add or remove one, the goods it may carry with what it moved and what is
// available, and its Delete and Close buttons. Every edit is a request to the host.
#include "core/VXID.h"
#include "graphics/Sprite.h"

class CConvoy;
class CIWProvSlot;
class CVXBtn;
class CVXGenericButton;
class CVXPlayer;

class CConvoyInfoWindow : public CSprite {
 public:
  explicit CConvoyInfoWindow(CVXPlayer* player);
  ~CConvoyInfoWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }

  CConvoy* GetConvoy() const;
  void CalcPotential();
  float GetShipped(int column) const { return _Shipped[column]; }
  float GetAvailable(int column) const { return _Available[column]; }
  // Oil, rare materials, energy, metal, supplies.
  CVXBtn* GetCheckBox(int column) const { return _pChecks[column]; }
  // Escort plus, escort minus, transport plus, transport minus.
  CVXBtn* GetShipButton(int n) const { return _pShips[n]; }
  CVXGenericButton* GetDeleteButton() const { return _pDelete; }
  CVXGenericButton* GetCloseButton() const { return _pClose; }

 private:
  void Place();

  DynamicID _Convoy;
  CVXBtn* _pChecks[5];
  CVXBtn* _pShips[4];
  CIWProvSlot* _pStart;
  CIWProvSlot* _pEnd;
  CVXGenericButton* _pDelete;
  CVXGenericButton* _pClose;
  float _Shipped[5] = {};
  float _Available[5] = {};
};
