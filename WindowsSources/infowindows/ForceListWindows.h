#pragma once
// The lists of the player's forces, grouped by place under a header row: armies by the province
// they stand in, fleets by naval base and air units by air base (the bases that hold the
// player's units first, then the player's empty bases).
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"

class CVXBtn;

// The shell the three lists share: title, list, tool tips and the rebuild when a unit vanishes.
class CForceListWindow : public CInformationWindow {
 public:
  CForceListWindow(CVXPlayer* player, const char* titleKey);
  ~CForceListWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  // Empties and refills the list.
  void Rebuild();

  CNewListBox* GetList() const { return _pList; }

 protected:
  // Appends the window's groups to the emptied list.
  virtual void Fill() = 0;
  // A spacer before every group but the first.
  void Separate();

  CNewListBox* _pList;

 private:
  const char* _TitleKey;
};

class CArmyListWindow : public CForceListWindow {
 public:
  explicit CArmyListWindow(CVXPlayer* player) : CForceListWindow(player, "MIL_ARMYLIST") {}

 protected:
  void Fill() override;
};

// The header of a base: its province and the base's current and full size.
class CIWBaseSlot : public CNewListBoxEntry {
 public:
  CIWBaseSlot(int province, bool naval);
  ~CIWBaseSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 20; }
  int GetWidth() override { return 224; }

  int GetProvinceID() const { return _Province; }
  CVXBtn* GetPlate() const { return _pPlate; }

 private:
  int _Province;
  bool _Naval;
  CVXBtn* _pPlate;
};

class CIWNavyBaseSlot : public CIWBaseSlot {
 public:
  explicit CIWNavyBaseSlot(int province) : CIWBaseSlot(province, true) {}
};

class CIWAirBaseSlot : public CIWBaseSlot {
 public:
  explicit CIWAirBaseSlot(int province) : CIWBaseSlot(province, false) {}
};

class CNavyListWindow : public CForceListWindow {
 public:
  explicit CNavyListWindow(CVXPlayer* player) : CForceListWindow(player, "MIL_NAVYLIST") {}

 protected:
  void Fill() override;
};

class CAirListWindow : public CForceListWindow {
 public:
  explicit CAirListWindow(CVXPlayer* player) : CForceListWindow(player, "MIL_AIRLIST") {}

 protected:
  void Fill() override;
};
