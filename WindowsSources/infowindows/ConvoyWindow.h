#pragma once
// The convoy overview the production window opens as its child: every convoy of the player's
// country with buttons that add or remove ships one at a time, the buttons that found a supply
// or resource convoy, and the check boxes of the automatic convoy systems. Its children are the
// convoy info window and the convoy creation window.
#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"

class CConvoy;
class CConvoyCreationWindow;
class CConvoyInfoWindow;
class CConvoyWindow;
class CVXBtn;
class CVXGenericButton;
class CVXPlayer;

class CIWConvoySlot : public CNewListBoxEntry {
 public:
  CIWConvoySlot(CConvoy* convoy, CConvoyWindow* window);
  ~CIWConvoySlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 40; }
  int GetWidth() override { return 200; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CConvoy* GetConvoy() const;
  // Escort plus, escort minus, transport plus, transport minus.
  CVXBtn* GetButton(int n) const { return _pButtons[n]; }

 private:
  void Place();

  DynamicID _Convoy;
  CConvoyWindow* _pWindow;
  CVXBtn* _pButtons[4];
  CSprite* _pEscort;
  CSprite* _pTransport;
};

class CConvoyWindow : public CSprite {
 public:
  explicit CConvoyWindow(CVXPlayer* player);
  ~CConvoyWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int x, int y);

  void SetInfo(CConvoy* convoy);
  void RefreshConvoyList();
  // Whether the country needs a new supply or resource convoy somewhere.
  static bool NeedsSupplyConvoy(CVXPlayer& player);
  static bool NeedsResourceConvoy(CVXPlayer& player);

  CNewListBox* GetList() const { return _pList; }
  CVXGenericButton* GetCreateResource() const { return _pCreateResource; }
  CVXGenericButton* GetCreateSupply() const { return _pCreateSupply; }
  CVXGenericButton* GetCloseButton() const { return _pClose; }
  // Resource convoys, maintenance, supply convoys.
  CVXBtn* GetCheckBox(int n) const { return _pChecks[n]; }
  CConvoyInfoWindow* GetInfoWindow() const { return _pInfo; }
  CConvoyCreationWindow* GetCreationWindow() const { return _pCreation; }

 private:
  bool ListIsCurrent() const;
  void PlaceElements();

  CVXPlayer* _pPlayer;
  CNewListBox* _pList;
  CVXGenericButton* _pCreateResource;
  CVXGenericButton* _pCreateSupply;
  CVXGenericButton* _pClose;
  CVXBtn* _pChecks[3];
  CConvoyInfoWindow* _pInfo = nullptr;
  CConvoyCreationWindow* _pCreation = nullptr;
};
