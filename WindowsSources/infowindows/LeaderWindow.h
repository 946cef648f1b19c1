#pragma once
// The window of a unit's commander: his picture, rank, skill, experience and trait, the leaders
// of his country who could take the unit over, and the buttons that promote him, remove him,
// give the command to a listed leader, sort the list and switch the automatic promotion and
// assignment of leaders.
#include <vector>

#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"

class CVXGenericButton;
class CVXLeader;
class CVXUnit;

// One candidate for the shown leader's unit; a click on his picture gives him the command.
class CIWLeaderSlot : public CNewListBoxEntry {
 public:
  CIWLeaderSlot(CVXLeader* leader, const DynamicID& unit);
  ~CIWLeaderSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 64; }
  int GetWidth() override { return 200; }
  const char* GetInstantRollover(int x, int y) override;

  CVXLeader* GetLeader() const;
  CVXBtn* GetPicture() const { return _pPicture; }

 private:
  CVXID _Leader;
  DynamicID _Unit;
  CVXBtn* _pPicture = nullptr;
  CSprite* _pBack;
};

class CLeaderWindow : public CInformationWindow {
 public:
  enum SortMode { SORT_RANK = 0, SORT_SKILL = 1, SORT_NAME = 2 };
  static constexpr int kMostLeaders = 16184;

  explicit CLeaderWindow(CVXPlayer* player);
  ~CLeaderWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override {}
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  void RefreshLeaderList();

  // The leader the end-of-year report's table shows here.
  void SetLeader(const CVXID& leader) { _Leader = leader; }
  CVXLeader* GetLeader() const;
  const DynamicID& GetUnitID() const { return _Unit; }
  int GetSortMode() const { return _Sort; }
  CNewListBox* GetList() const { return _pList; }
  CVXGenericButton* GetBackButton() const { return _pBackText; }
  CVXGenericButton* GetPromoteButton() const { return _pPromote; }
  CVXGenericButton* GetRemoveButton() const { return _pRemove; }
  CVXBtn* GetSortButton(int mode) const { return _pSort[mode]; }
  CVXBtn* GetAutoPromotionBox() const { return _pAutoPromote; }
  CVXBtn* GetAutoAssignmentBox() const { return _pAutoAssign; }

  // The sort orders of candidates, each a strict order of two leaders.
  static bool SortRankTable(const CVXLeader* a, const CVXLeader* b);
  static bool SortSkillTable(const CVXLeader* a, const CVXLeader* b);
  static bool SortNameTable(const CVXLeader* a, const CVXLeader* b);

 private:
  // Selects the unit and shows the window that fits the selection.
  void BackToUnit(CVXUnit* unit);

  CVXID _Leader{};
  DynamicID _Unit{};
  int _Sort = SORT_RANK;
  CNewListBox* _pList;
  CVXBtn* _pPicture = nullptr;
  CSprite* _pPictureBack;
  CVXGenericButton* _pBackText;
  CVXGenericButton* _pPromote;
  CVXGenericButton* _pRemove;
  CVXBtn* _pSort[3];
  CVXBtn* _pAutoPromote;
  CVXBtn* _pAutoAssign;
  CSprite* _pRule;
};

// The name of the trait with the highest number the leader has, empty for none.
const char* HighestTraitName(const CVXLeader& leader);
