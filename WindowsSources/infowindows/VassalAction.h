#pragma once
// The vassal dialog of action 25: a country that does not exist now and that the player could
// release from the provinces it controls; pointing at one lists the provinces it would get.
#include "graphics/NewListBox.h"
#include "infowindows/IWAction.h"

class CPossibleVassal : public CNewListBoxEntry {
 public:
  explicit CPossibleVassal(int country);
  ~CPossibleVassal() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 22; }
  int GetWidth() override { return 224; }
  const char* GetInstantRollover(int x, int y) override;

  int GetCountry() const { return _Country; }

 private:
  CSprite* _pFlag;
  int _Country;
};

class CIWVassalAction : public CIWAction {
 public:
  CIWVassalAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWVassalAction() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  bool IsValid() override { return target != 0 && GetCountry() == nullptr; }

  CNewListBox* GetList() const { return _pList; }

 private:
  CNewListBox* _pList;
};
