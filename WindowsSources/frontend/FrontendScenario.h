#pragma once
// The scenario panel of a chosen file (one shield per playable country, the name, a saved game's
// date, the country change menu) and the information panel of the chosen country.
#include <cstdint>

#include "graphics/Btn.h"
#include "graphics/NewListBox.h"

class CVXParser;
class CVXScenarioInformation;
class CFrontendScenario;
template <class T>
class CList;

constexpr int kShieldSlots = 32;
constexpr int kCurrentCountrySlots = 186;

// The country a nation's "playername" text ("<country name> : <player name>") gives the local
// player of the options record: the first country id from 1 to 185 of that name (either
// compared without regard to case); 0 when the text is empty, has no colon or names another.
int PlayerTextCountry(const char* text);

// The country now at each position of the header's playable list; 0 where the file's stays.
extern int32_t CurrentCountries[kCurrentCountrySlots];

class CFEShieldButton : public CVXBtn {
 public:
  CFEShieldButton(const char* picture, int country, const CFrontendScenario* panel);
  ~CFEShieldButton() override;
  int Draw(CVXDrawType type) override;

  int GetCountry() const { return _Country; }
  bool IsGreyed() const { return _Greyed; }
  void SetGreyed(bool greyed) { _Greyed = greyed; }

 private:
  bool _Greyed = false;
  int32_t _Country = 0;
  CSprite* _pDots = nullptr;
  const CFrontendScenario* _pPanel = nullptr;
};

class CVXNewCountryEntry : public CNewListBoxEntry {
 public:
  explicit CVXNewCountryEntry(int country);
  ~CVXNewCountryEntry() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 24; }
  int GetWidth() override { return 160; }
  bool IsSelectable() override { return true; }
  int GetCountry() const { return _Country; }

 private:
  int32_t _Country;
  const char* _pName;
  CSprite* _pFlag;
};

class CVXCountryChangeMenu {
 public:
  CVXCountryChangeMenu(int current, CList<int>& selectable, CFrontendScenario* panel);
  virtual ~CVXCountryChangeMenu();
  CVXCountryChangeMenu(const CVXCountryChangeMenu&) = delete;
  CVXCountryChangeMenu& operator=(const CVXCountryChangeMenu&) = delete;
  virtual int Update(CVXEvent* event);
  virtual int Draw(CVXDrawType type);
  void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }
  CNewListBox* GetList() const { return _pList; }

 private:
  int32_t _X = 0, _Y = 0;
  int32_t _Country;
  CFrontendScenario* _pPanel;
  CNewListBox* _pList = nullptr;
  CSprite* _pPlate = nullptr;
};

class CFrontendScenario : public CDrawable {
 public:
  explicit CFrontendScenario(const char* path);
  ~CFrontendScenario() override;

  int Update(CVXEvent* event) override;
  int UpdateButtons(CVXEvent* event);
  int Draw(CVXDrawType type) override;
  void SetSelected(int country);
  void SetDisabled(int index, bool greyed);
  void ChangeCountry(int newCountry, int oldCountry);
  void InitSettings();
  // Reads the file's first three statements into the world state's name and header; false when
  // the file cannot be read.
  bool CheckForCountries(const char* file);

  int GetSelected() const { return _Selected; }
  int GetCount() const { return _Count; }
  CVXScenarioInformation* GetHeader() const { return _pHeader; }
  CFEShieldButton* GetShield(int i) const {
    return i >= 0 && i < kShieldSlots ? _pShields[i] : nullptr;
  }
  CVXCountryChangeMenu* GetChangeMenu() const { return _pMenu; }
  CSprite* GetVersus() const { return _pVersus; }
  bool IsCrowded() const { return _Count > 10; }
  const char* GetPath() const { return _pPath; }

 private:
  CFEShieldButton* MakeShield(int country, int x, bool half);

  char* _pPath = nullptr;
  CFEShieldButton* _pShields[kShieldSlots] = {};
  int32_t _Selected = -1;
  CSprite* _pBorder = nullptr;
  CSprite* _pVersus = nullptr;
  int32_t _Count = 0;
  CVXScenarioInformation* _pHeader = nullptr;
  CVXParser* _pParser = nullptr;
  CVXCountryChangeMenu* _pMenu = nullptr;
};

class CFrontendInfo {
 public:
  CFrontendInfo(CVXScenarioInformation* header, int position, CVXBtn* switchButton);
  virtual ~CFrontendInfo();
  CFrontendInfo(const CFrontendInfo&) = delete;
  CFrontendInfo& operator=(const CFrontendInfo&) = delete;
  virtual int Update(CVXEvent* event);
  virtual int Draw(CVXDrawType type);

  CNewListBox* GetHistory() const { return _pHistory; }
  CNewListBox* GetStrategy() const { return _pStrategy; }
  int GetPosition() const { return _Position; }

 private:
  CNewListBox* _pHistory = nullptr;
  CNewListBox* _pStrategy = nullptr;
  CSprite* _pPicture = nullptr;
  CVXBtn* _pSwitch = nullptr;
  CVXScenarioInformation* _pHeader = nullptr;
  int32_t _Position = 0;
};
