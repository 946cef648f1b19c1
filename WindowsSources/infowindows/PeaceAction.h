/*
 * Declares the dialog and the province rows shown in its two list boxes, one for eligible and one
 * for chosen provinces. A private mode value splits the dialog into a choice page and a detail
 * page, and it also decides whether OK and Cancel are offered. The offer, the lists, the terms and
 * the war score are held here as shared state, and outside code reads them through the const
 * getters.
 */
#pragma once
// The peace dialog of action 23: tribute offered, a white peace or tribute demanded; the detail
// page picks provinces, each worth its share of war score, and, when demanding, the terms of
// disarmament, military access and a puppet regime, against the war score.
#include <map>

#include "graphics/NewListBox.h"
#include "infowindows/IWAction.h"

class CVXAlliance;
class CVXBtn;
class CVXGenericButton;
class CVXWar;

enum VXPeaceOfferMode : int { PEACE_CHOICE = 0, PEACE_DETAIL = 1 };

// Each row stores both names in its own arrays, so it does not depend on how long the caller's
// strings live. It also carries pointers to two list boxes, and its size is fixed at 90 by 10.
class CVXSpoil : public CNewListBoxEntry {
 public:
  CVXSpoil(const char* provinceName, const char* ownerName, int value, int provinceId,
           CNewListBox* current, CNewListBox* other);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 10; }
  int GetWidth() override { return 90; }

  int GetValue() const { return _Value; }
  int GetProvince() const { return _Province; }
  const char* GetProvinceName() const { return _ProvinceName; }

 private:
  int _Value;
  CNewListBox* _pCurrent;
  CNewListBox* _pOther;
  char _OwnerName[256];
  char _ProvinceName[256];
  int _Province;
};

class CIWPeaceAction : public CIWAction {
 public:
  CIWPeaceAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWPeaceAction() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  // False on the choice page, where the three choice buttons lead on and there is no offer to
  // confirm yet.
  bool AllowOkCancel() override { return _Mode == PEACE_DETAIL; }
  bool WantsWide() override { return true; }
  // Null until an offer has been built, so callers must be ready for that.
  CVXPeaceOffer* GetPeaceOffer() override { return _pOffer; }

  void ChangeMode(VXPeaceOfferMode mode);
  void RefreshSides();
  void RefreshListBoxes();
  void AddEligibleProvinces();
  // Static because it needs no dialog state: the list to insert into is passed in.
  static void SortInsert(CVXSpoil* spoil, CNewListBox* list);
  int GetFrom() const;
  int GetTo() const;
  void ShowWarScore(int from, int to);
  void ClearPeaceOffer();
  void RemoveProvince(int index);
  int GetUsedSpoils();
  void SetOfferValues();

  CVXWar* GetWar() const;
  VXPeaceOfferMode GetMode() const { return _Mode; }
  bool IsDemanding() const { return _Demanding; }
  int GetWarScore() const { return _WarScore; }
  bool IsSeparateFrom() const { return _SeparateFrom; }
  bool IsSeparateTo() const { return _SeparateTo; }
  CNewListBox* GetEligible() const { return _pEligible; }
  CNewListBox* GetChosen() const { return _pChosen; }
  // Offer tribute, no tribute, demand tribute.
  CVXGenericButton* GetChoiceButton(int n) const { return _pChoices[n]; }
  // Disarmament, access, puppet.
  CVXBtn* GetTermBox(int n) const { return _pTerms[n]; }
  CVXBtn* GetPlayerShield() const { return _pPlayerShield; }
  CVXBtn* GetTargetShield() const { return _pTargetShield; }

 private:
  void OpenDetail(bool demanding);

  CVXBtn* _pPlayerShield;
  CVXBtn* _pTargetShield;
  int _TargetID;
  int _WarScore = 0;
  // The war is kept as an id, while GetWar hands out a pointer, so no war pointer is stored here
  // that could outlive its war.
  DynamicID _War{};
  CVXAlliance* _pOwnSide = nullptr;
  CVXAlliance* _pEnemySide = nullptr;
  CVXPeaceOffer* _pOffer = nullptr;
  std::map<int, int> _PotentialOwners;
  CNewListBox* _pEligible;
  CNewListBox* _pChosen;
  VXPeaceOfferMode _Mode = PEACE_CHOICE;
  bool _Demanding = true;
  bool _SeparateFrom = false;
  bool _SeparateTo = false;
  CVXBtn* _pTerms[3];
  CVXGenericButton* _pChoices[3];
};
