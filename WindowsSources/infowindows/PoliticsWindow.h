#pragma once
// The politics window of player state 21: one chosen country at a time with its shield, its box
// of alliances, wars, treaties and claims, the diplomatic actions toward it, its ministers and
// its domestic-policy sliders; a filtered list of all countries chooses it. Its rows: a country
// of the list, the shield button and a diplomatic action.
#include "country/CountryTypes.h"
#include "graphics/Btn.h"
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"

class CAllianceMenu;
class CIWAction;
class CIWMinisterReplacement;
class CSlider;
class CSprite;
class CVXCountry;
class CVXGenericButton;
class CVXPlayer;

enum VLTCountryFilter : int {
  FILTER_ALL = 0,
  FILTER_AXIS,
  FILTER_ALLIES,
  FILTER_COMMIES,
  FILTER_AFRICA,
  FILTER_AMERICA,
  FILTER_ASIA,
  FILTER_EUROPE,
  FILTER_COUNT
};

// A country of the politics window's list: its waving flag, name and surplus resources.
class CIWCountryInfoSlot : public CNewListBoxEntry {
 public:
  explicit CIWCountryInfoSlot(int country);
  ~CIWCountryInfoSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 24; }
  int GetWidth() override { return 224; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  int GetCountry() const { return _Country; }

 private:
  int _Country;
  CSprite* _pFlag;
  CSprite* _pHighlight;
};

// A country's shield with its name, ideology, relation and belligerence beside it.
class CIWCountryDetailedInformation : public CVXBtn {
 public:
  explicit CIWCountryDetailedInformation(int country);
  int Draw(CVXDrawType type) override;
  int GetCountry() const { return _Country; }

 private:
  int _Country;
};

// A row of the action list.
class CDiplomaticAction : public CNewListBoxEntry {
 public:
  CDiplomaticAction(VLTDiplomacyAction action, const char* text, int country, bool enabled);
  ~CDiplomaticAction() override;

  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 24; }
  int GetWidth() override { return 148; }

  VLTDiplomacyAction GetAction() const { return _Action; }
  bool IsEnabled() const { return _Enabled; }
  const char* GetText() const { return _pText; }

 private:
  VLTDiplomacyAction _Action;
  bool _Enabled;
  char* _pText;
  int _Country;
  CSprite* _pHighlight;
};

class CPoliticsWindow : public CInformationWindow {
 public:
  explicit CPoliticsWindow(CVXPlayer* player);
  ~CPoliticsWindow() override;

  void InitState() override;
  int HandleButtonPressed(int id) override { return CInformationWindow::HandleButtonPressed(id); }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  void InitCountry(CVXCountry* country);
  void RebuildCountries(VLTCountryFilter filter);
  CVXCountry* GetCurrent() const;
  int GetChosenID() const { return _Chosen; }

  // The info box (AllianceMenu.cpp).
  void RefreshInfoBox();
  // The action list (DiplomaticActionList.cpp).
  void RebuildActions();
  void DoDiplomaticAction(VLTDiplomacyAction action);
  const char* GetCurrentRollover(VLTDiplomacyAction action);
  // The ministers (MinisterPanel.cpp).
  void ShowMinister(VLTGovernmentPosition position, CPoint where);
  bool CanReplaceMinister(VLTGovernmentPosition position) const;

  CNewListBox* GetCountryList() const { return _pCountryList; }
  CNewListBox* GetActionList() const { return _pActionList; }
  CVXBtn* GetTab(int filter) const { return _pTabs[filter]; }
  CIWCountryDetailedInformation* GetOwnShield() const { return _pOwnShield; }
  CIWAction* GetDialog() const { return _pDialog; }
  CVXGenericButton* GetOKButton() const { return _pOK; }
  CVXGenericButton* GetCancelButton() const { return _pCancel; }
  CAllianceMenu* GetInfoBox() const { return _pInfoBox; }
  CIWMinisterReplacement* GetReplacementPanel() const { return _pReplacement; }
  CVXBtn* GetMinisterButton(int position) const { return _pMinisters[position]; }
  CSlider* GetPolicySlider(int policy) const { return _pSliders[policy]; }
  CVXBtn* GetPolicyMinus(int policy) const { return _pMinus[policy]; }
  CVXBtn* GetPolicyPlus(int policy) const { return _pPlus[policy]; }
  // A row of the action list for the action, null when it is not listed.
  CDiplomaticAction* FindAction(VLTDiplomacyAction action) const;

 private:
  // Step 6 of the update: the chosen action, its dialog and the OK and Cancel buttons. True
  // when a confirmed action ends the update.
  bool UpdateActions(CVXEvent* event, int* code);
  void UpdateMinisters(CVXEvent* event, int* code);
  void UpdatePolicies(CVXEvent* event, int* code);
  void LoadMinisterPictures();
  void DrawDialog();
  void CloseDialog();
  const char* PolicyRollover(int x, int y);

  int _Chosen = 0;
  CSprite* _pBackground;
  CSprite* _pDiplomacyFrame;
  CSprite* _pPoliticsFrame;
  CIWCountryDetailedInformation* _pChosenShield = nullptr;
  CIWCountryDetailedInformation* _pOwnShield = nullptr;
  CNewListBox* _pCountryList;
  CVXBtn* _pTabs[FILTER_COUNT];
  CNewListBox* _pActionList;
  CIWAction* _pDialog = nullptr;
  CVXGenericButton* _pOK;
  CVXGenericButton* _pCancel;
  CAllianceMenu* _pInfoBox = nullptr;
  CIWMinisterReplacement* _pReplacement = nullptr;
  CSlider* _pSliders[7];
  CVXBtn* _pMinus[7];
  CVXBtn* _pPlus[7];
  CVXBtn* _pMinisters[10] = {};
};
