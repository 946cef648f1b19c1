#pragma once
// The small menu that opens under the mouse after a right click: a list of commands, each
// enabled or grey, in a window of its own. Choosing an enabled command hands it to the player;
// moving the mouse out of the menu ends it.
#include "graphics/NewListBox.h"
#include "graphics/Window.h"

// The commands an entry carries.
enum RCDMType : int {
  RCDM_LOCATEARMIES = 0,
  RCDM_LOCATENAVIES = 1,
  RCDM_LOCATEAIRS = 2,
  RCDM_SELECTARMY = 3,
  RCDM_SELECTNAVY = 4,
  RCDM_SELECTAIR = 5,
  RCDM_CREATENEW = 6,
  RCDM_MERGE = 7,
  RCDM_UNLOAD = 8,
  RCDM_ENTERPROVINCE = 9,
  RCDM_VIEWPROVINCE = 10,
  RCDM_DIPLO = 11,
  RCDM_GAMESPEED = 12,
  RCDM_COUNTERS = 13,
  RCDM_SPRITES = 14,
  RCDM_BUILD_INDUSTRY = 15,  // to 24: province developments of kind value - 14
  RCDM_BUILD_ROCKET_TEST = 24,
  RCDM_CANCEL_TRADE_AGREEMENT = 25,
};

class CRightClickAction : public CSelectableListBoxString {
 public:
  CRightClickAction(RCDMType command, const char* text, bool enabled, int argument);

  int GetHeight() override { return 12; }
  int GetWidth() override { return _TextWidth; }

  RCDMType GetCommand() const { return static_cast<RCDMType>(_Value); }
  int GetArgument() const { return _Argument; }
  bool IsEnabled() const { return _Enabled; }

 private:
  int32_t _TextWidth;
  int32_t _Argument;
};

class CRightClickWindow : public CWindow {
 public:
  int Update(CVXEvent* event) override;
};

class CRightClickMenu : public CNewListBox {
 public:
  static constexpr int kMaxHeight = 570;

  CRightClickMenu();
  ~CRightClickMenu() override;

  // Measures the entries and opens the window under the mouse.
  void Init();
  // 1 once the mouse is outside the menu's window.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void OnSelected(CNewListBoxEntry* entry) override;

  CRightClickWindow* GetWindow() const { return _pWindow; }

 private:
  CRightClickWindow* _pWindow = nullptr;
};
