#pragma once
// The in-game menu: a panel with save, options, hints, quit and back, modal while it exists and
// stopping the clock of a game played alone; and its options box with the game speed, unit
// counters, autosave, effect and music volume rows, the message settings and OK and CANCEL.
#include <string>

#include "core/Date.h"
#include "core/Point.h"
#include "frontend/FrontendOptions.h"
#include "graphics/Drawable.h"
#include "graphics/Input.h"

class CFileDialog;
class CFont;
class CNewListBox;
class CSlider;
class CSprite;
class CVXBtn;
class CVXGenericButton;

// A choice row that keeps a setting equal to its selected choice.
class CSettingBtnEntry : public COptionEntry {
 public:
  CSettingBtnEntry(CFont* font, const char* label, int* setting, int count, const char* const* keys,
                   const CPoint& origin, int id);
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

 private:
  int* _pSetting;
};

// A slider row 0 to a maximum; the setting gives only its starting value.
class CSettingSliderEntry : public CFrontEndEntry {
 public:
  CSettingSliderEntry(CFont* font, const char* label, int* setting, int max, const CPoint& origin,
                      const CPoint& size, int id);
  ~CSettingSliderEntry() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetValue() const;
  CSlider* GetSlider() const { return _pSlider; }

 private:
  CSlider* _pSlider;
  std::string _Label;
};

class CGameSettings : public CDrawable {
 public:
  static constexpr int kRows = 5;
  explicit CGameSettings(CSprite* background);
  ~CGameSettings() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  bool IsDone() const { return _Done; }
  bool IsMessageScreenOpen() const { return _MessageScreen; }
  CNewListBox* GetRows() const { return _pRows; }
  CVXGenericButton* GetOK() const { return _pOK; }
  CVXGenericButton* GetCancel() const { return _pCancel; }
  CVXGenericButton* GetMessages() const { return _pMessages; }
  // The value row n shows (a choice's index or a slider's value).
  int RowValue(int n) const;

 private:
  CSprite* _pBackground;
  bool _MessageScreen = false;
  int _GameSpeed, _Counters, _SoundVolume, _MusicVolume, _Autosave;
  CNewListBox* _pRows;
  CFrontEndEntry* _pActive = nullptr;
  bool _Done = false;
  CVXGenericButton* _pOK;
  CVXGenericButton* _pCancel;
  CVXGenericButton* _pMessages;
};

class COptMain : public CDrawable, public CInputable {
 public:
  enum Button { SAVE, OPTIONS, HINTS, QUIT, BACK, BUTTONS };
  static constexpr int kPriority = 8999;

  COptMain();
  ~COptMain() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int HandleInput(CVXInputEvent* event) override;
  // Strictly inside the panel.
  bool IsOver(const CPoint& point) const;

  // The save name proposed for the player's country on the clock's date.
  static std::string ProposedSaveName(int country, const CDate& date);

  CVXBtn* GetButton(int n) const { return n >= 0 && n < BUTTONS ? _pButtons[n] : nullptr; }
  CFileDialog* GetFileDialog() const { return _pFileDialog; }
  CGameSettings* GetSettings() const { return _pSettings; }
  bool IsClosing() const { return _Closing; }

  static int _nXPos, _nYPos;

 private:
  CSprite* _pBackground;
  CVXBtn* _pButtons[BUTTONS] = {};
  bool _SaveOpen = false;
  bool _OptionsOpen = false;
  bool _Closing = false;
  CFileDialog* _pFileDialog = nullptr;
  CGameSettings* _pSettings = nullptr;
};

// The open in-game menu; null while none is open.
extern COptMain* gpOptions;

// The open menu's turn among the receivers of events for everybody (the world's table).
void InstallInGameMenuHook();
