#pragma once
// The window of one division, ship or air wing of the player's units: its pictures, name (which
// the player edits), type and model, province and unit, the statistics of its kind, and the
// buttons that disband it, attach or detach a brigade, list the ships it sank and load or unload
// a nuclear bomb. The paging buttons step through the divisions of its unit.
#include "core/VXID.h"
#include "infowindows/InformationWindow.h"

class CDivision;
class CEditBox;
class CIWProvSlot;
class CIWUnitInfoSlot;
class CNewListBox;
class CVXGenericButton;

// The box over the division window that lists the pool's free brigades fitting the division; a
// click on one attaches it.
class CBrigadeAttachmentWindow : public CSprite {
 public:
  CBrigadeAttachmentWindow();
  ~CBrigadeAttachmentWindow() override;

  // 1 when the box is to close, else the answer of what took the event.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y);
  const char* GetDelayedRollover(int x, int y);

  CNewListBox* GetList() const { return _pList; }
  CVXGenericButton* GetCloseButton() const { return _pClose; }

 private:
  CNewListBox* _pList;
  CVXGenericButton* _pClose;
};

class CDivisionWindow : public CInformationWindow {
 public:
  explicit CDivisionWindow(CVXPlayer* player);
  ~CDivisionWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  bool IsPrevNext() override { return true; }
  void OnNext() override { Step(1); }
  void OnPrev() override { Step(-1); }
  bool HasOpenEditBox() override;

  CDivision* GetDivision() const;
  CVXBtn* GetDisbandButton() const { return _pDisband; }
  CVXBtn* GetDetachButton() const { return _pDetach; }
  CVXBtn* GetAttachButton() const { return _pAttach; }
  CVXBtn* GetKillsButton() const { return _pKills; }
  CVXBtn* GetLoadButton() const { return _pLoad; }
  CVXBtn* GetUnloadButton() const { return _pUnload; }
  CEditBox* GetNameBox() const { return _pName; }
  CBrigadeAttachmentWindow* GetAttachmentBox() const { return _pBox; }

  // The manpower disbanding the division gives back: its strength's share of its model's and of
  // the country's latest model of its brigade's kind.
  static float DisbandManpower(const CDivision& division);

 private:
  void Step(int direction);
  void DrawStatistics(CDivision& division);
  // Whether attaching or detaching a brigade is refused by the division's unit and place.
  bool BrigadeChangeRefused(CDivision& division) const;

  CVXBtn* _pDisband;
  CVXBtn* _pDetach;
  CVXBtn* _pAttach;
  CVXBtn* _pKills;
  DynamicID _Division{};
  CVXBtn* _pLoad;
  CVXBtn* _pUnload;
  CSprite* _pBomb;
  CEditBox* _pName;
  CIWProvSlot* _pProvince = nullptr;
  CIWUnitInfoSlot* _pUnit = nullptr;
  CBrigadeAttachmentWindow* _pBox = nullptr;
  CSprite* _pModel;
  CSprite* _pBrigade;
  CSprite* _pBackground;
};
