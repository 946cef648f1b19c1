#pragma once
// The dialogs of the diplomatic actions: the base that the politics window opens for a chosen
// action, asks whether it may be confirmed and reads the composed offer back from, its factory,
// and the nineteen dialogs that only show text (with, for some, the target's chance of saying
// yes). The dialogs that compose an offer have files of their own.
#include <cstddef>
#include <string>

#include "country/CountryTypes.h"
#include "graphics/Sprite.h"

class CTradeDeal;
class CVXCountry;
class CVXPeaceOffer;
class CVXTreaty;
class CVXUnit;

class CIWAction : public CSprite {
 public:
  CIWAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWAction() override = default;

  // A new dialog for the action, or null (action 22 and any value outside 0 to 25).
  static CIWAction* Create(VLTDiplomacyAction action, int country);

  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int, int) { return nullptr; }
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }
  virtual bool IsValid() { return true; }
  virtual bool AllowOkCancel() { return true; }
  virtual bool WantsWide() { return false; }
  virtual CVXUnit* GetSelectedUnit() { return nullptr; }
  virtual CTradeDeal* GetTradeDeal() { return nullptr; }
  virtual CVXPeaceOffer* GetPeaceOffer() { return nullptr; }
  virtual CVXTreaty* GetAgreement() { return nullptr; }

  CVXCountry* GetCountry() const;
  // The title: the key's text used as a format with the target's name.
  const char* Title(const char* key, char* buffer, size_t size) const;
  // The acceptance chance line at a row, in its colour.
  void DrawChance(int chance, int y) const;

  int target;
  VLTDiplomacyAction action;
};

// The text dialogs, drawn by their pattern (the title in a box or printed, the chance line of a
// computer-led target).
class CIWTextAction : public CIWAction {
 public:
  using CIWAction::CIWAction;
  int Draw(CVXDrawType type) override;
  // The target's willingness to agree, 0 to 100, for the patterns with a chance line; false when
  // the action shows none or its answer is not built yet.
  bool Willingness(int* chance) const;
};

#define VX_TEXT_ACTION(Name)            \
  class Name : public CIWTextAction {   \
   public:                              \
    using CIWTextAction::CIWTextAction; \
  };
VX_TEXT_ACTION(CIWBringToAllianceAction)
VX_TEXT_ACTION(CIWJoinAllianceAction)
VX_TEXT_ACTION(CIWLeaveAllianceAction)
VX_TEXT_ACTION(CIWInfluenceNationAction)
VX_TEXT_ACTION(CIWCoupNationAction)
VX_TEXT_ACTION(CIWPuppetNationAction)
VX_TEXT_ACTION(CIWReleasePuppetAction)
VX_TEXT_ACTION(CIWAnnexNationAction)
VX_TEXT_ACTION(CIWDemandTerritoryAction)
VX_TEXT_ACTION(CIWGuaranteeIndependenceAction)
VX_TEXT_ACTION(CIWAssumeMilitaryControlAction)
VX_TEXT_ACTION(CIWCancelMilitaryControlAction)
VX_TEXT_ACTION(CIWAskForMilitaryAccessAction)
VX_TEXT_ACTION(CIWRevokeMilitaryAccessAction)
VX_TEXT_ACTION(CIWCancelMilitaryAccessAction)
VX_TEXT_ACTION(CIWOfferNonAgressionAction)
VX_TEXT_ACTION(CIWCancelNonAgressionAction)
#undef VX_TEXT_ACTION

class CIWDeclareWarAction : public CIWAction {
 public:
  using CIWAction::CIWAction;
  int Draw(CVXDrawType type) override;
  // Whether a peace treaty binds the target and the player.
  bool HasTreaty() const;
  // The box's text: the treaty warning, the dissent the war costs and the target's allies.
  std::string BoxText() const;
};

class CIWOfferAllianceAction : public CIWTextAction {
 public:
  using CIWTextAction::CIWTextAction;
  int Draw(CVXDrawType type) override;
};

// The computer's willingness for the actions that show one; false (and reported once) while the
// computer players' answers are not built.
bool ComputerWillingness(VLTDiplomacyAction action, const CVXCountry& target, int asker,
                         int* chance);
