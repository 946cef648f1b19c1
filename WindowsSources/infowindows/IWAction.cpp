// The diplomatic action dialogs' base, their factory and the text dialogs: the confirmation
// lines, the five patterns of title and chance, and the declare-war and offer-alliance layouts.
#include "infowindows/IWAction.h"

#include <string>

#include "country/Country.h"
#include "graphics/NiceMsgBoxBase.h"
#include "graphics/font.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/NegotiationsAction.h"
#include "infowindows/PeaceAction.h"
#include "infowindows/SendForceAction.h"
#include "infowindows/TradeAgreementAction.h"
#include "infowindows/VassalAction.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "politics/Alliance.h"
#include "politics/Treaty.h"
#include "session/Global.h"

namespace {

// Builds and draws the dialogs for diplomatic actions. Create maps an action to its dialog class,
// and the action stored in that dialog later selects title, layout and chance through TextOf.
// Drawing goes from the base outwards: CIWAction paints the panel and the confirmation lines, then
// the derived Draw adds the title, text and chance over it. The target is held as a country ID and
// looked up again when needed, so a dialog whose country is gone still draws its panel but no
// text.
constexpr const char* kSmallPanel = "gfx\\interface\\bg_action_negotiations.bmp";

// How a text dialog lays itself out. TitleBox wraps the title in a box and Printed puts it on one
// centred line; the Chance variants add the target's willingness, Coup adds the player's own coup
// chance, and Own marks actions whose dialog class draws its own layout.
enum class Pattern { TitleBox, TitleBoxChance, PrintedChance, Printed, Coup, Own };

struct SActionText {
  const char* title;
  Pattern pattern;
};

// The table that ties an action to its title key and layout. An action that gets a chance line
// here also needs a case in ComputerWillingness, or the line stays hidden. Unlisted actions get an
// empty title key.
SActionText TextOf(VLTDiplomacyAction action) {
  switch (action) {
    case DIPLO_DECLARE_WAR: return {"DECLARE_WAR_TITLE", Pattern::Own};
    case DIPLO_OFFER_ALLIANCE: return {"NEW_ALLIANCE_TITLE", Pattern::Own};
    case DIPLO_BRING_TO_ALLIANCE: return {"INVITE_ALLIANCE_TITLE", Pattern::PrintedChance};
    case DIPLO_JOIN_ALLIANCE: return {"JOIN_ALLIANCE_TITLE", Pattern::PrintedChance};
    case DIPLO_LEAVE_ALLIANCE: return {"LEAVE_ALLIANCE_TITLE", Pattern::Printed};
    case DIPLO_INFLUENCE: return {"INFLUENCE_NATION_TITLE", Pattern::TitleBox};
    case DIPLO_COUP: return {"COUP_NATION_TITLE", Pattern::Coup};
    case DIPLO_ASK_FOR_MILITARY_ACCESS: return {"ASK_MILACC_TITLE", Pattern::TitleBoxChance};
    case DIPLO_CANCEL_MILITARY_ACCESS: return {"CANCEL_MILACC_TITLE", Pattern::TitleBox};
    case DIPLO_REVOKE_MILITARY_ACCESS: return {"REV_MILACC_TITLE", Pattern::TitleBox};
    case DIPLO_ASSUME_MILITARY_CONTROL: return {"ASSUME_CONTROL_TITLE", Pattern::TitleBox};
    case DIPLO_CANCEL_MILITARY_CONTROL: return {"CANCEL_CONTROL_TITLE", Pattern::TitleBox};
    case DIPLO_GUARANTEE_INDEPENDENCE: return {"GUARANTEE_INDE_TITLE", Pattern::TitleBox};
    case DIPLO_ANNEX_NATION: return {"ANNEX_NATION_TITLE", Pattern::TitleBox};
    case DIPLO_PUPPET_REGIME: return {"PUPPET_NATION_TITLE", Pattern::TitleBox};
    case DIPLO_DEMAND_TERRITORY: return {"DEMAND_TERRITORY_TITLE", Pattern::TitleBoxChance};
    case DIPLO_OFFER_NON_AGGRESSION: return {"OFFER_NAP_TITLE", Pattern::TitleBoxChance};
    case DIPLO_CANCEL_NA: return {"CANCEL_NAP_TITLE", Pattern::TitleBox};
    case DIPLO_RELEASE_PUPPET: return {"RELEASE_PUPPET_TITLE", Pattern::TitleBox};
    default: return {"", Pattern::TitleBox};
  }
}

// The range test comes first because the ID indexes the control array; an ID outside it counts as
// not computer-led.
bool ComputerLed(int country) {
  return country >= 0 && country < COUNTRY_COUNT && gCountryControl[country] == CONTROL_COMPUTER;
}

}  // namespace

// The target's willingness, 0-100, to accept what the player proposes; false for an action
// it is not asked about.
bool ComputerWillingness(VLTDiplomacyAction action, CVXCountry& target, int player, int* chance) {
  // Offering an alliance and inviting into one put the same question to the target, while joining
  // asks it about a request to enter its own alliance. The default case returns false and leaves
  // the chance unwritten, so callers must test the result before using the number.
  switch (action) {
    case DIPLO_OFFER_ALLIANCE:
    case DIPLO_BRING_TO_ALLIANCE: *chance = target.ShouldWeAcceptAlliance(player); return true;
    case DIPLO_JOIN_ALLIANCE: *chance = target.ShouldWeAcceptJoinRequest(player); return true;
    case DIPLO_ASK_FOR_MILITARY_ACCESS:
      *chance = target.ShouldWeAcceptMilitaryAccess(player);
      return true;
    case DIPLO_DEMAND_TERRITORY: *chance = target.ShouldWeAcceptClaims(player); return true;
    case DIPLO_OFFER_NON_AGGRESSION:
      *chance = target.ShouldWeAcceptNonAggressionPact(player);
      return true;
    default: return false;
  }
}

// ---- The base ----

CIWAction::CIWAction(VLTDiplomacyAction kind, int country, const char* bitmap)
    : CSprite(bitmap), target(country), action(kind) {}

// Allocates a new dialog on each call for a handled action. Callers must be ready for null, which
// the default case returns. The trade and peace dialogs take their own bitmaps, while the others
// share the small panel.
CIWAction* CIWAction::Create(VLTDiplomacyAction action, int country) {
  switch (action) {
    case DIPLO_DECLARE_WAR: return new CIWDeclareWarAction(action, country, kSmallPanel);
    case DIPLO_OFFER_ALLIANCE: return new CIWOfferAllianceAction(action, country, kSmallPanel);
    case DIPLO_BRING_TO_ALLIANCE: return new CIWBringToAllianceAction(action, country, kSmallPanel);
    case DIPLO_JOIN_ALLIANCE: return new CIWJoinAllianceAction(action, country, kSmallPanel);
    case DIPLO_LEAVE_ALLIANCE: return new CIWLeaveAllianceAction(action, country, kSmallPanel);
    case DIPLO_INFLUENCE: return new CIWInfluenceNationAction(action, country, kSmallPanel);
    case DIPLO_COUP: return new CIWCoupNationAction(action, country, kSmallPanel);
    case DIPLO_ASK_FOR_MILITARY_ACCESS:
      return new CIWAskForMilitaryAccessAction(action, country, kSmallPanel);
    case DIPLO_CANCEL_MILITARY_ACCESS:
      return new CIWCancelMilitaryAccessAction(action, country, kSmallPanel);
    case DIPLO_REVOKE_MILITARY_ACCESS:
      return new CIWRevokeMilitaryAccessAction(action, country, kSmallPanel);
    case DIPLO_ASSUME_MILITARY_CONTROL:
      return new CIWAssumeMilitaryControlAction(action, country, kSmallPanel);
    case DIPLO_CANCEL_MILITARY_CONTROL:
      return new CIWCancelMilitaryControlAction(action, country, kSmallPanel);
    case DIPLO_SEND_EXPEDITIONARY_FORCE:
      return new CIWSendForceAction(action, country, kSmallPanel);
    case DIPLO_GUARANTEE_INDEPENDENCE:
      return new CIWGuaranteeIndependenceAction(action, country, kSmallPanel);
    case DIPLO_ANNEX_NATION: return new CIWAnnexNationAction(action, country, kSmallPanel);
    case DIPLO_PUPPET_REGIME: return new CIWPuppetNationAction(action, country, kSmallPanel);
    case DIPLO_DEMAND_TERRITORY: return new CIWDemandTerritoryAction(action, country, kSmallPanel);
    // The offer dialogs for trade, peace, agreements, forces and liberated nations come from their
    // own headers but are created here like the text ones.
    case DIPLO_TRADE:
      return new CIWNegotiationsAction(action, country,
                                       "gfx\\interface\\bg_action_big_negotiations.bmp");
    case DIPLO_OFFER_NON_AGGRESSION:
      return new CIWOfferNonAgressionAction(action, country, kSmallPanel);
    case DIPLO_CANCEL_NA: return new CIWCancelNonAgressionAction(action, country, kSmallPanel);
    case DIPLO_OFFER_TA: return new CIWOfferTradeAgreementAction(action, country, kSmallPanel);
    case DIPLO_CANCEL_TA: return new CIWCancelTradeAgreementAction(action, country, kSmallPanel);
    case DIPLO_SUE_FOR_PEACE:
      return new CIWPeaceAction(action, country, "gfx\\interface\\bg_peace.bmp");
    case DIPLO_RELEASE_PUPPET: return new CIWReleasePuppetAction(action, country, kSmallPanel);
    case DIPLO_LIBERATE_NATION: return new CIWVassalAction(action, country, kSmallPanel);
    default: return nullptr;
  }
}

CVXCountry* CIWAction::GetCountry() const { return CVXCountry::Get(target); }

// The returned text is written in the caller's buffer, so it lives as long as that buffer. A
// missing country or name becomes an empty string, which keeps a null out of the format.
const char* CIWAction::Title(const char* key, char* buffer, size_t size) const {
  const CVXCountry* c = GetCountry();
  return iw::Format(buffer, size, iw::Text(key), c && c->GetName() ? c->GetName() : "");
}

void CIWAction::DrawChance(int chance, int y) const {
  char text[128];
  iw::PrintDropCenter(iw::kFont24Bold, gov::ChanceText(text, sizeof text, chance),
                      GetX() + GetWidth() / 2, y, gov::ChanceColour(chance));
}

// The three confirmation lines sit at 220, 242 and 254 below the panel's top. Derived dialogs
// place their chance line at 200 and end their text boxes by 208 to stay above them.
int CIWAction::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  const int cx = GetX() + GetWidth() / 2, y = GetY();
  iw::PrintDropCenter(iw::kFont24Bold, iw::Text("DWMLORD"), cx, y + 220, iw::kWhite);
  iw::PrintDropCenter(iw::kFont14, iw::Text("DWAREYOUSURE1"), cx, y + 242, iw::kWhite);
  iw::PrintDropCenter(iw::kFont14, iw::Text("DWAREYOUSURE2"), cx, y + 254, iw::kWhite);
  return 0;
}

// ---- The text dialogs ----

bool CIWTextAction::Willingness(int* chance) const {
  CVXCountry* c = GetCountry();
  if (c == nullptr) return false;
  const Pattern pattern = TextOf(action).pattern;
  // A coup is the player's own attempt, so its chance comes from the player's country and is shown
  // whoever leads the target.
  if (pattern == Pattern::Coup) {
    *chance = gpPlayer ? gpPlayer->GetCoupChance(target) : 0;
    return gpPlayer != nullptr;
  }
  // The alliance offer has the Own pattern and so must be named here to get its chance. A target
  // led by a human gives no figure, since the answer is that person's to make.
  const bool asks = pattern == Pattern::TitleBoxChance || pattern == Pattern::PrintedChance ||
                    action == DIPLO_OFFER_ALLIANCE;
  if (!asks || !ComputerLed(target)) return false;
  return ComputerWillingness(action, *c, LocalPlayerCountry(), chance);
}

// The base draws first because its panel would otherwise cover the text. With the country gone,
// drawing stops after the confirmation lines.
int CIWTextAction::Draw(CVXDrawType type) {
  CIWAction::Draw(type);
  if (GetCountry() == nullptr) return 0;
  const SActionText text = TextOf(action);
  char title[512];
  Title(text.title, title, sizeof title);
  const int x = GetX(), y = GetY(), cx = x + GetWidth() / 2;
  switch (text.pattern) {
    case Pattern::TitleBox:
    case Pattern::TitleBoxChance:
    case Pattern::Coup:
      gov::DrawTextBox(title, x + 16, y + 36, 320, 140, iw::kWhite, iw::kFont24Bold);
      break;
    // Printed, PrintedChance and Own titles are centred on one line without wrapping, so they need
    // to fit the panel's width.
    default: iw::PrintDropCenter(iw::kFont24Bold, title, cx, y + 36, iw::kWhite); break;
  }
  int chance = 0;
  // The two patterns without a chance are ruled out before Willingness is asked, and its false
  // result also hides the line. A chance of 0 is still drawn, in red.
  if (text.pattern != Pattern::TitleBox && text.pattern != Pattern::Printed && Willingness(&chance))
    DrawChance(chance, y + 200);
  return 0;
}

// Leaves out the text dialog's Draw and calls the base directly, since the title here is followed
// by an explanation box. Willingness is still the inherited one.
int CIWOfferAllianceAction::Draw(CVXDrawType type) {
  CIWAction::Draw(type);
  if (GetCountry() == nullptr) return 0;
  char title[512];
  const int x = GetX(), y = GetY();
  iw::PrintDropCenter(iw::kFont24Bold, Title("NEW_ALLIANCE_TITLE", title, sizeof title),
                      x + GetWidth() / 2, y + 36, iw::kWhite);
  int chance = 0;
  if (Willingness(&chance)) DrawChance(chance, y + 200);
  // The box spans 68 to 208 below the panel's top, so a long explanation would reach the chance
  // line at 200.
  gov::DrawTextBox(iw::Text("NEWALL_EXPL"), x + 16, y + 68, 320, 140, gov::Orange(), iw::kFont14);
  return 0;
}

// ---- Declare war ----

bool CIWDeclareWarAction::HasTreaty() const {
  const int player = LocalPlayerCountry();
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    const auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty == nullptr || treaty->m_Kind != TREATY_PEACE) continue;
    // Either side may have been stored first, so both orders are tested. A treaty between target 5
    // and player 9 matches as (5, 9) or (9, 5).
    if ((treaty->m_First == target && treaty->m_Second == player) ||
        (treaty->m_First == player && treaty->m_Second == target))
      return true;
  }
  return false;
}

// Puts the text together line by line: the treaty warning if there is one, the dissent cost in all
// cases, then the allies if the target is in an alliance. It is empty when the target no longer
// exists.
std::string CIWDeclareWarAction::BoxText() const {
  const CVXCountry* c = GetCountry();
  std::string text;
  if (c == nullptr) return text;
  if (HasTreaty()) {
    text += iw::Text("DW_HAVETREATY");
    text += "\n";
  }
  char line[512];
  // The cost is passed as a double, so the database text must hold a matching floating-point
  // placeholder.
  text += iw::Format(line, sizeof line, iw::Text("DW_DISSENT"),
                     static_cast<double>(c->GetDissentCostFor(gpPlayer)));
  text += "\n";
  if (c->m_pAlliance != nullptr) {
    text += iw::Text("DW_ALLIES");
    text += "\n";
    // The target is among its alliance's participants, so its ID is passed to keep it out of its
    // own list of allies.
    CNiceMsgBoxBase::AddCountryList(text, &c->m_pAlliance->Participants(), target, 0);
    text += "\n";
  }
  return text;
}

// Prints the title on one line and wraps the warning text in a box below. There is no chance line,
// as a declaration of war asks for no consent.
int CIWDeclareWarAction::Draw(CVXDrawType type) {
  CIWAction::Draw(type);
  if (GetCountry() == nullptr) return 0;
  char title[512];
  const int x = GetX(), y = GetY();
  iw::PrintDropCenter(iw::kFont24Bold, Title("DECLARE_WAR_TITLE", title, sizeof title),
                      x + GetWidth() / 2, y + 36, iw::kWhite);
  gov::DrawTextBox(BoxText().c_str(), x + 16, y + 68, 320, 140, gov::Orange(), iw::kFont14);
  return 0;
}
