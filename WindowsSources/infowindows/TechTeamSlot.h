#pragma once
// The research team rows of the technology window: a research slot with its team, project and
// salary, or the button that chooses a team; and a team offered for a slot in the replacement
// list, whose click puts it there.
#include "core/List.h"
#include "core/VXID.h"
#include "graphics/NewListBox.h"

class CSprite;
class CTechIcon;
class CTechnologyTeam;
class CTechnologyWindow;
class CVXBtn;
class CVXGenericButton;

class CIWTechTeamSlot : public CNewListBoxEntry {
 public:
  CIWTechTeamSlot(CTechnologyTeam* team, CTechnologyWindow* window, int slot);
  ~CIWTechTeamSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 112; }
  int GetWidth() override { return 256; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CTechnologyTeam* GetTechTeam() const;
  const DynamicID& GetTeamID() const { return _Team; }
  int GetSlot() const { return _Slot; }
  CVXBtn* GetNoTeamButton() const { return _pNoTeam; }
  CVXGenericButton* GetReplaceButton() const { return _pReplace; }
  CSprite* GetSalaryMark() const { return _pSalary; }
  bool IsRefreshPending() const { return _RefreshPending; }
  bool _Marked = false;

 private:
  DynamicID _Team;
  CSprite* _pSelection;
  CSprite* _pPicture;
  CVXBtn* _pNoTeam;
  CVXGenericButton* _pReplace;
  CList<CTechIcon*> _Specialities;
  CSprite* _pSalary;
  int _Slot;
  CTechnologyWindow* _pWindow;
  bool _RefreshPending = true;
};

class CIWReplaceTechTeamSlot : public CNewListBoxEntry {
 public:
  CIWReplaceTechTeamSlot(CTechnologyTeam* team, CTechnologyTeam* replaced, int slot);
  ~CIWReplaceTechTeamSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 60; }
  int GetWidth() override { return 256; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CTechnologyTeam* GetTechTeam() const;
  CTechnologyTeam* GetOtherTechTeam() const;

 private:
  CList<CTechIcon*> _Specialities;
  DynamicID _Team;
  DynamicID _Replaced;
  CSprite* _pPicture;
  int _Slot;
};

// Loads a research team's picture into the sprite when the file exists (the mod folder's first).
void LoadTeamPicture(CSprite* picture, const CTechnologyTeam& team);
