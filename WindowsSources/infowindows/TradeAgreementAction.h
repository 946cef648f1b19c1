#pragma once
// The trade agreement dialogs: offering one, with a slider per resource bounded by the two
// countries' daily surpluses, and cancelling one chosen from the agreements with the target.
#include "graphics/NewListBox.h"
#include "infowindows/IWAction.h"
#include "politics/TradeDeal.h"

class CIWTreatyInfoSlot;
class CSlider;

class CIWOfferTradeAgreementAction : public CIWAction {
 public:
  CIWOfferTradeAgreementAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWOfferTradeAgreementAction() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  bool IsValid() override;
  CTradeDeal* GetTradeDeal() override;
  void SetSliders();

  // Oil, energy, metal, rare materials, money, supplies.
  CSlider* GetSlider(int resource) const { return _pSliders[resource]; }

 private:
  CTradeDeal _Deal;
  CSprite* _pPlayerShield;
  CSprite* _pTargetShield;
  CSlider* _pSliders[6];
  CSprite* _pIcons[6];
};

// The agreement list: one selection, marked on its row.
class CTAListBox : public CNewListBox {
 public:
  CTAListBox(int width, int height) : CNewListBox(width, height, LISTBOX_DEFAULT, 0) {}
  void OnSelected(CNewListBoxEntry* entry) override;
};

class CIWCancelTradeAgreementAction : public CIWAction {
 public:
  CIWCancelTradeAgreementAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWCancelTradeAgreementAction() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  bool IsValid() override { return GetAgreement() != nullptr; }
  CVXTreaty* GetAgreement() override;

  CTAListBox* GetList() const { return _pList; }

 private:
  CTAListBox* _pList;
};
