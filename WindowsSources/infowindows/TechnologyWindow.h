#pragma once
// The technology window of player state 15: the research slots on the left, a button per
// technology group and the overview button across the top, and in the main area a tree page
// with the detail of the picked technology, the overview, or the detail of the selected slot's
// project. Research is started and cancelled through the country's commands.
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"

class CIWProjectDetail;
class CIWTechDetail;
class CTechOverview;
class CTechTree;
class CTechnologyTeam;
class CVXGenericButton;

// The research-slot list: its selection is marked only while the row's team exists.
class CTTListBox : public CNewListBox {
 public:
  CTTListBox(int width, int height) : CNewListBox(width, height, LISTBOX_DEFAULT, 0) {}
  void OnSelected(CNewListBoxEntry* entry) override { SetSelection(entry); }
  void SetSelection(CNewListBoxEntry* entry) override;
};

class CTechnologyWindow : public CInformationWindow {
 public:
  explicit CTechnologyWindow(CVXPlayer* player);
  ~CTechnologyWindow() override;

  void InitState() override;
  void EndState() override {}
  int HandleButtonPressed(int id) override { return CInformationWindow::HandleButtonPressed(id); }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual CTTListBox* GetTechTeams() { return _pSlots; }

  void BuildTechTeams();
  void BuildReplacementFor(CTechnologyTeam* team, int slot);
  // A new tree page for the selected group in place of the shown one.
  void RefreshTreePage();
  // The research-slot rows are built afresh at the next event (the research list was reordered).
  void MarkForRefresh() { _RefreshMarked = true; }
  bool IsMarkedForRefresh() const { return _RefreshMarked; }

  int GetSelectedGroup() const { return _SelectedGroup; }
  CVXGenericButton* GetOverviewButton() const { return _pOverviewButton; }
  CVXGenericButton* GetGroupButton(int g) const { return _pGroups[g]; }
  CVXGenericButton* GetStartButton() const { return _pStart; }
  CVXGenericButton* GetCancelButton() const { return _pCancel; }
  CNewListBox* GetReplacementList() const { return _pReplacement; }
  bool IsReplacementOpen() const { return _ReplacementOpen; }
  CTechOverview* GetOverview() const { return _pOverview; }
  CTechTree* GetTreePage() const { return _pTree; }
  CIWTechDetail* GetTechDetail() const { return _pTechDetail; }
  CIWProjectDetail* GetProjectDetail() const { return _pProjectDetail; }

 private:
  void DeleteMainArea();
  CTechnologyTeam* SelectedTeam() const;

  int _SelectedGroup = -1;
  CVXGenericButton* _pOverviewButton;
  CTechOverview* _pOverview = nullptr;
  CSprite* _pOverlay;
  CSprite* _pBackground;
  CVXGenericButton* _pGroups[9];
  CTTListBox* _pSlots;
  CVXGenericButton* _pStart;
  CVXGenericButton* _pCancel;
  bool _ReplacementOpen = false;
  CSprite* _pReplacementBackground;
  CNewListBox* _pReplacement;
  CTechTree* _pTree = nullptr;
  CIWTechDetail* _pTechDetail = nullptr;
  CIWProjectDetail* _pProjectDetail = nullptr;
  int _ReplacedSlot = 0;
  bool _RefreshMarked = false;
};
