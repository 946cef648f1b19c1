// The politics window's action list: which actions are offered toward the chosen country, their
// rows, the dialog of the chosen action with the OK and Cancel buttons, the country command a
// confirmed dialog becomes, and the explanation of each action.
#include <cstdio>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/MessageBox.h"
#include "graphics/NiceMsgBoxBase.h"
#include "graphics/font.h"
#include "infowindows/AllianceMenu.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/IWAction.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/PeaceOffer.h"
#include "politics/TradeDeal.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// The explanation texts share these two static buffers. The helpers below hand out pointers into
// them, so a returned text holds only until the next helper runs. There are two so that a line
// finished in gShortText can be an argument of the longer text built in gLongText, without source
// and target overlapping.
char gShortText[1024];
char gLongText[5120];

CVXCountry* Local() { return gpPlayer; }

// Null when the country has no diplomacy object. Callers also test the result before reading a
// flag from it.
const CVXDipRelation* Relation(const CVXCountry& from, int to) {
  return from.m_pDiplomacy ? from.m_pDiplomacy->GetRelation(to) : nullptr;
}

// A missing relation counts as peace.
bool AtWar(const CVXCountry& p, int t) {
  const CVXDipRelation* r = Relation(p, t);
  return r && r->m_bAtWar;
}

// 0 stands for no master, and a null country or one without diplomacy gives 0 too. Compare the
// result with a country's ID only where 0 cannot pass for a match.
int MasterOf(const CVXCountry* c) { return c && c->m_pDiplomacy ? c->m_pDiplomacy->m_Master : 0; }

const char* MonthName(const CDate& date) {
  // The double modulo keeps the index within 0 to 11 for negative months as well: -1 gives -1 + 12
  // = 11, and 14 gives 2.
  return iw::Text(pMonthIDs[((date.month % 12) + 12) % 12]);
}

// Form A: the key with the name, and the cost line.
const char* FormA(const char* key, const char* name, float cost) {
  // The name is put into gShortText first, then that line and the cost go into gLongText. The cost
  // prints without decimals, so 12.6 shows as 13.
  iw::Format(gShortText, sizeof gShortText, iw::Text(key), name);
  return iw::Format(gLongText, sizeof gLongText, "%s\n \n%s: %.f", gShortText,
                    iw::Text("RESOURCE_MONEY"), static_cast<double>(cost));
}
// Form B: the key with the name.
const char* FormB(const char* key, const char* name) {
  return iw::Format(gShortText, sizeof gShortText, iw::Text(key), name);
}
// Form C: the key through the formatter.
const char* FormC(const char* key) {
  // The result lies in gShortText, whereas FormE hands back the table's own text.
  return iw::Format(gShortText, sizeof gShortText, iw::Text(key));
}
// Form D: the key's text and the cost line.
const char* FormD(const char* key, float cost) {
  return iw::Format(gLongText, sizeof gLongText, "%s\n \n%s: %.f", iw::Text(key),
                    iw::Text("RESOURCE_MONEY"), static_cast<double>(cost));
}
// Form E: the key's text itself.
const char* FormE(const char* key) { return iw::Text(key); }

// The limit is exclusive: a democracy with interventionism 4 is held back, one with 5 is not.
bool DemocraticPeacenik(const CVXCountry& c) {
  return c.IsDemocratic() && c.GetPolicy(POLICY_INTERVENTIONISM) < 5;
}

// Looks the alliance up by ID. The cast gives null for an object of another type, so callers must
// test the result even after the diplomacy has reported an alliance.
CVXAlliance* MilitaryAlliance(const CVXCountry& c) {
  if (c.m_pDiplomacy == nullptr || !c.m_pDiplomacy->DoWeHaveAMilitaryAlliance()) return nullptr;
  return dynamic_cast<CVXAlliance*>(
      CVXDynamicObject::GetObjectFromID(c.m_pDiplomacy->GetMilitaryAllianceID()));
}

// The other members of the alliance, as the message boxes join them.
std::string Members(CVXAlliance* alliance, int leaveOut) {
  // Stays empty for a null alliance, so the result can go straight into a format.
  std::string text;
  if (alliance) CNiceMsgBoxBase::AddCountryList(text, &alliance->Participants(), leaveOut, 0);
  return text;
}

}  // namespace

// ---- A row ----

CDiplomaticAction::CDiplomaticAction(VLTDiplomacyAction action, const char* text, int country,
                                     bool enabled)
    : _Action(action),
      _Enabled(enabled),
      _pText(strdup(text ? text : "")),
      _Country(country),
      _pHighlight(new CSprite("gfx\\interface\\hl_diplomaticaction.bmp")) {
  SetSelectable(true);
}

CDiplomaticAction::~CDiplomaticAction() {
  // The text came from strdup, so it has to go back through free and not delete.
  std::free(_pText);
  delete _pHighlight;
}

int CDiplomaticAction::Draw(CVXDrawType) {
  if (IsSelected()) _pHighlight->DrawAt(_X, _Y);
  const CVXCountry* local = Local();
  // The permission is asked again at each draw, so a row greys out or comes back as the situation
  // changes without the list being rebuilt. UpdateActions reads this flag through IsEnabled and so
  // acts on the state last drawn.
  _Enabled = local != nullptr && local->CanPerformDiplomaticAction(_Action, 0, _Country, NOID);
  // Disabled is tested first, so a forbidden action stays grey even under the mouse.
  const uint16_t colour = !_Enabled         ? iw::Colour(128, 128, 128)
                          : IsHighlighted() ? iw::kWhite
                                            : iw::Colour(255, 198, 0);
  if (CFont* font = iw::Font(iw::kFont14))
    font->PrintDrop(_pText, _X, _Y, CVideo::pBackBuffer, colour);
  return 0;
}

// ---- The list ----

CDiplomaticAction* CPoliticsWindow::FindAction(VLTDiplomacyAction action) const {
  // Removed entries can still be met while walking the list and are skipped. The first row with
  // the action wins, and null means that it is not offered.
  for (auto it = _pActionList->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved())
      if (auto* row = dynamic_cast<CDiplomaticAction*>(it.Get()); row && row->GetAction() == action)
        return row;
  return nullptr;
}

// Refills the list from the current relations between the player and the chosen country. A row is
// added when the action makes sense for the pair; whether it may be used right now is a separate
// question, answered by the enabled flag. If either country is missing the list stays empty.
void CPoliticsWindow::RebuildActions() {
  iw::ClearList(_pActionList);
  CVXCountry* p = Local();
  CVXCountry* t = GetCurrent();
  const int id = _Chosen;
  auto add = [&](VLTDiplomacyAction action) {
    const bool enabled = p != nullptr && p->CanPerformDiplomaticAction(action, 0, id, NOID);
    _pActionList->AddEntry(
        new CDiplomaticAction(action, CVXDiplomacy::GetActionName(action, 0), id, enabled));
  };
  if (p != nullptr && t != nullptr) {
    // Liberating a nation is the one action aimed at the player's own country, so choosing oneself
    // offers nothing else.
    if (t == p) {
      add(DIPLO_LIBERATE_NATION);
    } else {
      // War decides between two sets: peace and annexation during a war, and declaring war, coups
      // and trade outside it.
      const bool war = AtWar(*p, id);
      if (war) {
        add(DIPLO_SUE_FOR_PEACE);
        add(DIPLO_ANNEX_NATION);
      } else {
        add(DIPLO_DECLARE_WAR);
        if (p->m_Claims[id]) add(DIPLO_DEMAND_TERRITORY);
        add(DIPLO_COUP);
      }
      add(DIPLO_INFLUENCE);
      if (!war) {
        add(DIPLO_OFFER_TA);
        add(DIPLO_TRADE);
      }
      if (p->m_pDiplomacy && !p->m_pDiplomacy->HaveNonAggressionPact(id))
        add(DIPLO_OFFER_NON_AGGRESSION);
      else
        add(DIPLO_CANCEL_NA);
      if (p->m_pAlliance != nullptr) {
        add(DIPLO_BRING_TO_ALLIANCE);
        // Leaving is offered only while looking at a fellow member of the alliance, not at an
        // outsider.
        if (p->m_pAlliance->IsParticipant(id)) add(DIPLO_LEAVE_ALLIANCE);
        if (!t->m_MilitaryControl[p->GetCountryID()]) add(DIPLO_ASSUME_MILITARY_CONTROL);
      } else {
        add(DIPLO_OFFER_ALLIANCE);
        if (t->m_pAlliance != nullptr) add(DIPLO_JOIN_ALLIANCE);
      }
      if (t->m_MilitaryControl[p->GetCountryID()]) add(DIPLO_CANCEL_MILITARY_CONTROL);
      add(DIPLO_SEND_EXPEDITIONARY_FORCE);
      // Access has two directions. This pair concerns the player's access to the chosen country;
      // the revoke row below concerns that country's access to the player.
      if (p->m_pDiplomacy && !p->m_pDiplomacy->HasAccessWith(id))
        add(DIPLO_ASK_FOR_MILITARY_ACCESS);
      else
        add(DIPLO_CANCEL_MILITARY_ACCESS);
      if (t->m_pDiplomacy && t->m_pDiplomacy->HasAccessWith(p->GetCountryID()))
        add(DIPLO_REVOKE_MILITARY_ACCESS);
      add(DIPLO_GUARANTEE_INDEPENDENCE);
      const CVXDipRelation* r = Relation(*p, id);
      if (r && r->m_bTrade) add(DIPLO_CANCEL_TA);
      // A country without a master yields 0 here, which differs from the player's ID, so only the
      // player's own puppets get this row.
      if (MasterOf(t) == p->GetCountryID()) add(DIPLO_RELEASE_PUPPET);
    }
  }
  // The former selection and any open dialog belong to rows that have just been cleared, so they
  // are dropped together with the scroll position.
  _pActionList->ResetPos();
  _pActionList->ClearSelection();
  CloseDialog();
}

// Clearing the pointer makes a second call harmless, and it is what tells UpdateActions that a new
// dialog may be created.
void CPoliticsWindow::CloseDialog() {
  delete _pDialog;
  _pDialog = nullptr;
}

// ---- The dialog and its buttons ----

namespace {

// Puts the buttons where the dialog wants them, or far off the screen when there is no dialog or
// it does without them. The height picks the row: 350 still gives y 354, while 351 gives y 612 and
// always the wide position for OK.
void PlaceButtons(CIWAction* dialog, CVXGenericButton* ok, CVXGenericButton* cancel) {
  if (dialog == nullptr || !dialog->AllowOkCancel()) {
    ok->MoveTo(-1000, -1000);
    cancel->MoveTo(-1000, -1000);
    return;
  }
  if (dialog->GetHeight() <= 350) {
    ok->MoveTo(dialog->WantsWide() ? 844 : 660, 354);
    cancel->MoveTo(400, 354);
  } else {
    ok->MoveTo(844, 612);
    cancel->MoveTo(400, 612);
  }
}

bool MouseClickIn(CVXEvent* event, CSprite* sprite) {
  const int type = event->GetType();
  // The type must be tested before the cast below, because only an input event has the block with
  // the mouse position. Press and release both count.
  if (type != _CVXEVT_MOUSELBUP_ && type != _CVXEVT_MOUSELBDOWN_) return false;
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return sprite->Within(block->x, block->y);
}

}  // namespace

// Passes one event down a chain: dialog, OK, Cancel, then the list. A nonzero code means that
// somebody has taken the event, and each later stage that sets the code runs only while it is 0.
// The result is true only when the dialog itself confirmed the action; a click on OK carries it
// out as well but returns false.
bool CPoliticsWindow::UpdateActions(CVXEvent* event, int* code) {
  auto* selected = dynamic_cast<CDiplomaticAction*>(_pActionList->GetSelection());
  bool listGets = false;
  if (selected != nullptr && selected->IsEnabled()) {
    // Another row was chosen while a dialog was open, so the old dialog goes before the new
    // action's dialog is made.
    if (_pDialog != nullptr && _pDialog->action != selected->GetAction()) CloseDialog();
    if (_pDialog == nullptr) {
      _pDialog = CIWAction::Create(selected->GetAction(), _Chosen);
      if (_pDialog != nullptr) _pDialog->MoveTo(376, 104);
    }
    // An action for which no dialog is created leaves the event to the list.
    if (_pDialog == nullptr) {
      listGets = *code == 0;
    } else {
      // The buttons are placed and their state settled before they see the event, so a click is
      // judged against the current dialog. OK is enabled first and then disabled if the dialog is
      // not valid, which lets it recover once the input becomes valid.
      PlaceButtons(_pDialog, _pOK, _pCancel);
      _pOK->Enable();
      if (!_pDialog->IsValid()) iw::DisableButton(_pOK);
      if (*code == 0) {
        *code = _pDialog->Update(event);
        // Code 1 from the dialog is a confirmation, handled like a click on OK.
        if (*code == 1 && _pDialog != nullptr) {
          DoDiplomaticAction(_pDialog->action);
          // The selection must go along with the dialog. If the enabled row stayed selected, the
          // next event would create the same dialog again.
          _pActionList->SetSelection(nullptr);
          CloseDialog();
          _pOK->Up();
          _pCancel->Up();
          return true;
        }
      }
      if (_pDialog != nullptr && _pDialog->AllowOkCancel()) {
        if (*code == 0) {
          *code = _pOK->Update(event);
          if (_pOK->IsClicked()) {
            // The action runs before the dialog is closed, because DoDiplomaticAction reads the
            // unit, deal, treaty or peace offer out of it.
            DoDiplomaticAction(_pDialog->action);
            _pActionList->SetSelection(nullptr);
            CloseDialog();
            _pOK->Up();
          }
        }
        // The dialog is tested again because the OK branch above may just have closed it; Cancel
        // must not act on the same event then.
        if (*code == 0 && _pDialog != nullptr) {
          *code = _pCancel->Update(event);
          if (_pCancel->IsClicked()) {
            _pActionList->SetSelection(nullptr);
            CloseDialog();
            _pCancel->Up();
          }
        }
      } else {
        // Buttons that are off the screen still see the event, but their answer is ignored.
        _pOK->Update(event);
        _pCancel->Update(event);
      }
      if (*code == 0) {
        // A click on the dialog's surface is marked as taken, so it does not also select a row of
        // the list. Other events go on to the list.
        if (_pDialog != nullptr && MouseClickIn(event, _pDialog))
          *code = 3;
        else
          listGets = true;
      }
    }
  } else if (selected != nullptr) {
    // A disabled row may be selected but opens no dialog. The list still gets the event so that
    // another row can be picked.
    CloseDialog();
    listGets = *code == 0;
  } else {
    CloseDialog();
    if (*code == 0 && _pInfoBox != nullptr) *code = _pInfoBox->Update(event);
    listGets = *code == 0;
  }
  // While the trade dialog is open the list gets no events from here, so the selection cannot move
  // to another row until that dialog is confirmed or cancelled.
  if (listGets && (_pDialog == nullptr || _pDialog->action != DIPLO_TRADE))
    _pActionList->Update(event);
  return false;
}

void CPoliticsWindow::DrawDialog() {
  if (_pDialog == nullptr) return;
  // The position has to match the one UpdateActions gives a new dialog, or drawing and mouse tests
  // would disagree.
  _pDialog->DrawAt(376, 104);
  PlaceButtons(_pDialog, _pOK, _pCancel);
  if (_pDialog->AllowOkCancel()) {
    _pOK->Draw(DRAW_NORMAL);
    _pCancel->Draw(DRAW_NORMAL);
  }
}

// ---- Carrying out a confirmed action ----

void CPoliticsWindow::DoDiplomaticAction(VLTDiplomacyAction action) {
  // Turns the confirmed action into a command of the player's country. Several cases read their
  // details from the open dialog and do nothing without it, so the caller must close the dialog
  // only afterwards.
  CVXCountry* p = Local();
  CVXCountry* t = GetCurrent();
  // A copy, because the annexation case starts the window anew, and the last test of this method
  // must still concern the country that was acted on.
  const int id = _Chosen;
  if (p == nullptr) return;
  switch (action) {
    case DIPLO_DECLARE_WAR:
      // The permission is checked at the moment of the command, and a war that cannot be declared
      // is dropped without a message. The two alliance cases below tell the player instead.
      if (p->CanWeDeclareWar(id, false)) p->DeclareWar(id);
      break;
    case DIPLO_OFFER_ALLIANCE: p->OfferAlliance(id, false, 0); break;
    case DIPLO_BRING_TO_ALLIANCE:
      if (p->m_pAlliance && p->CanInviteToAlliance(p->m_pAlliance, id))
        p->InviteToJoinAlliance(p->m_pAlliance->GetID(), id);
      else
        new CMessageBox(iw::Text("DWCANTINVITE"), 666);
      break;
    case DIPLO_JOIN_ALLIANCE:
      if (t && t->m_pAlliance && p->CanJoinAlliance(t->m_pAlliance))
        p->AskToJoinAlliance(t->m_pAlliance->GetID());
      else
        new CMessageBox(iw::Text("DWCANTJOIN"), 666);
      break;
    case DIPLO_ASK_FOR_MILITARY_ACCESS: p->AskForMilitaryAccess(id); break;
    case DIPLO_CANCEL_MILITARY_ACCESS: p->CancelMilitaryAccess(id); break;
    case DIPLO_REVOKE_MILITARY_ACCESS: p->RevokeMilitaryAccess(id); break;
    case DIPLO_SEND_EXPEDITIONARY_FORCE:
      if (_pDialog && t) p->GiveControl(_pDialog->GetSelectedUnit(), t);
      break;
    case DIPLO_GUARANTEE_INDEPENDENCE: p->Guarantee(id); break;
    case DIPLO_ANNEX_NATION:
      p->PerformDiplomaticAction(action, 0, id, false, 0, NOID);
      // The annexed country can no longer be shown, so the map selection moves to the player's
      // capital and the window starts again without a given country.
      CGameMap::nSelected = p->GetCapital();
      InitCountry(nullptr);
      break;
    case DIPLO_DEMAND_TERRITORY: p->PerformDiplomaticAction(action, 0, id, false, 0, NOID); break;
    case DIPLO_TRADE:
    case DIPLO_OFFER_TA:
      // The deal is passed as a copy, independent of the dialog that is deleted right after. The
      // action goes along because both kinds of trade share this path.
      if (_pDialog && t)
        if (CTradeDeal* deal = _pDialog->GetTradeDeal()) p->OfferDeal(t, CTradeDeal(*deal), action);
      break;
    case DIPLO_CANCEL_TA:
      // Cancelling needs the ID of the particular treaty, so nothing is sent when the dialog has
      // no agreement chosen.
      if (_pDialog)
        if (CVXTreaty* agreement = _pDialog->GetAgreement())
          p->PerformDiplomaticAction(action, 0, id, false, id, agreement->GetID());
      break;
    case DIPLO_SUE_FOR_PEACE:
      if (_pDialog) p->OfferPeace(_pDialog->GetPeaceOffer());
      break;
    case DIPLO_LIBERATE_NATION:
      // The target comes from the dialog and not from the chosen country, which is the player's
      // own when this action is offered.
      if (_pDialog) p->LiberateVassal(_pDialog->target, false, false, false);
      break;
    default: p->PerformDiplomaticAction(action, 0, id, false, 0, NOID); break;
  }
  // Any action may have ended the chosen country's existence. The window then starts afresh
  // instead of showing a country that is gone.
  if (CVXCountry::Get(id) == nullptr) InitState();
}

// ---- The explanations ----

const char* CPoliticsWindow::GetCurrentRollover(VLTDiplomacyAction action) {
  // Explains an action toward the chosen country. Each case tests its conditions in order and
  // returns the first text that fits, so moving a test changes the reason the player reads. Null
  // means no explanation, and other results may point into the shared buffers.
  gShortText[0] = 0;
  gLongText[0] = 0;
  CVXCountry* p = Local();
  CVXCountry* t = GetCurrent();
  if (p == nullptr || t == nullptr) return nullptr;
  const int id = _Chosen;
  const float cost =
      p->m_pDiplomacy ? static_cast<float>(p->m_pDiplomacy->GetCost(action, 0, id)) : 0.0f;
  // Lack of money outranks every other reason. With a cost of 50 and 40 in hand this text appears;
  // with exactly 50 in hand the tests go on.
  if (cost > 0.0f && cost > p->m_Money)
    return iw::Format(gLongText, sizeof gLongText, iw::Text("DIPROL_COST"),
                      static_cast<double>(cost));
  if (action > DIPLO_RELEASE_PUPPET) return nullptr;
  const char* name = t->GetName() ? t->GetName() : "";
  const int pid = p->GetCountryID();
  const int tMaster = MasterOf(t), pMaster = MasterOf(p);
  // True when either side is the puppet of an outsider. If the chosen country's master is 7 and
  // the player is 3 it is true; if one of the two is the other's master, that bond does not count.
  const bool thirdPuppet = (tMaster != 0 && tMaster != pid) || (pMaster != 0 && pMaster != id);
  const CVXDipRelation* relation = Relation(*p, id);
  const CDate& sendDate = p->m_DiplomaticSendDates[id];
  switch (action) {
    case DIPLO_DECLARE_WAR: {
      if (p->CanWeDeclareWar(id, false)) return FormD("DIPROL_WAR0", cost);
      if (relation && relation->m_bAllied) return FormB("DIPROL_WAR2", name);
      if (p->m_pDiplomacy && p->m_pDiplomacy->HasAccessWith(id)) return FormC("DIPROL_WAR3");
      if (p->IsDemocratic() && p->m_pDomesticPolicy &&
          t->m_Belligerence < p->m_pDomesticPolicy->GetBelligerenceNeeded(0))
        return FormC("DIPROL_WAR4");
      if (p->m_pDiplomacy && p->m_pDiplomacy->HaveNonAggressionPact(id))
        return FormB("DIPROL_WAR5", name);
      if (tMaster == pid) return FormB("DIPROL_WAR6", name);
      // None of the reasons above applied, so the text names the month and year kept for this
      // country in the player's send dates.
      return iw::Format(gShortText, sizeof gShortText, iw::Text("DIPROL_WAR1"), name,
                        MonthName(sendDate), static_cast<int>(sendDate.year));
    }
    case DIPLO_OFFER_ALLIANCE:
    case DIPLO_BRING_TO_ALLIANCE: {
      if (p->CanInviteToOneOfOurAlliances(id))
        return FormA(action == DIPLO_BRING_TO_ALLIANCE ? "DIPROL_INV0" : "DIPROL_INV2", name, cost);
      if (t->m_pDiplomacy && t->m_pDiplomacy->DoWeHaveAMilitaryAlliance()) {
        CVXAlliance* alliance = MilitaryAlliance(*t);
        std::string others;
        // The chosen country is left out of the list because the text already gets its name
        // separately.
        if (alliance) CNiceMsgBoxBase::AddCountryList(others, &alliance->Participants(), id, 0);
        return iw::Format(gLongText, sizeof gLongText, iw::Text("DIPROL_INV1"), name,
                          others.c_str());
      }
      if (AtWar(*p, id)) return FormB("DIPROL_INV3", name);
      if (DemocraticPeacenik(*p)) return FormC("DIPROL_INV4");
      if (t->IsDemocratic() && !t->AmIAtWar() && t->GetPolicy(POLICY_INTERVENTIONISM) < 5)
        return FormB("DIPROL_INV5", name);
      if (p->m_pAlliance && p->m_pAlliance->GetLeader() != pid) return FormE("DIPROL_INV99");
      if (pMaster != 0) return FormE("DIPROL_INV77");
      return FormB("DIPROL_INV2", name);
    }
    case DIPLO_JOIN_ALLIANCE: {
      CVXAlliance* theirs = MilitaryAlliance(*t);
      // The roles are reversed here: the other country must be able to invite the player, so its
      // method is asked with the player's ID.
      if (t->CanInviteToOneOfOurAlliances(pid) && p->CanWeSendDiplomats(id) && theirs) {
        iw::Format(gShortText, sizeof gShortText, iw::Text("DIPROL_JOIN0"), name,
                   Members(theirs, id).c_str());
        return iw::Format(gLongText, sizeof gLongText, "%s\n \n%s: %.f", gShortText,
                          iw::Text("RESOURCE_MONEY"), static_cast<double>(cost));
      }
      if (p->m_pDiplomacy && p->m_pDiplomacy->DoWeHaveAMilitaryAlliance())
        return FormE("DIPROL_JOIN1");
      // A reluctant democracy is refused unless it is at war and has no alliance of its own. With
      // interventionism 4, at war and alone, it passes on to the tests below.
      if (DemocraticPeacenik(*p) && !(p->AmIAtWar() && p->m_pAlliance == nullptr))
        return FormE("DIPROL_JOIN5");
      if (theirs == nullptr) return nullptr;
      // The first member the player is at war with is named as the obstacle.
      for (auto it = theirs->Participants().Head(); !it.IsNone(); it = it.Next())
        if (AtWar(*p, it.Get())) return FormB("DIPROL_JOIN2", gov::CountryName(it.Get()));
      const char* leader = gov::CountryName(theirs->GetLeader());
      return iw::Format(gShortText, sizeof gShortText, iw::Text("DIPROL_JOIN3"), leader, leader);
    }
    case DIPLO_LEAVE_ALLIANCE:
      if (p->m_pAlliance == nullptr) return FormE("DIPROL_LA_0");
      if (!p->CanLeaveAlliance(p->m_pAlliance)) return FormE("DIPROL_LA_1");
      return FormA("DIPROL_LA_2", name, cost);
    case DIPLO_INFLUENCE: return FormA("DIPROL_IN_0", name, cost);
    case DIPLO_COUP: return FormA("DIPROL_CN_0", name, cost);
    case DIPLO_ASK_FOR_MILITARY_ACCESS: return FormA("DIPROL_ASKACC", name, cost);
    case DIPLO_CANCEL_MILITARY_ACCESS: return FormA("DIPROL_CANACC", name, cost);
    case DIPLO_REVOKE_MILITARY_ACCESS: return FormA("DIPROL_REVACC", name, cost);
    case DIPLO_ASSUME_MILITARY_CONTROL: return FormA("DIPROL_AMC_0", name, cost);
    case DIPLO_CANCEL_MILITARY_CONTROL: return FormA("DIPROL_CMC_0", name, cost);
    case DIPLO_SEND_EXPEDITIONARY_FORCE:
      if (!p->CanSendExpForceTo(id)) return FormC("DIPROL_SE_1");
      // The null test comes first because two countries without an alliance would otherwise
      // compare as equal and pass for allies.
      if (t->m_pAlliance == nullptr || t->m_pAlliance != p->m_pAlliance)
        return FormC("DIPROL_SE_2");
      return FormA("DIPROL_SE_0", name, cost);
    case DIPLO_GUARANTEE_INDEPENDENCE:
      if (DemocraticPeacenik(*p)) return FormE("DIPROL_GUARANTEE_NOGO");
      return FormA("DIPROL_GUARANTEE", name, cost);
    case DIPLO_ANNEX_NATION:
      if (!p->CanWeAnnexFromWar(id)) return FormE("DIPROL_ANNEX1");
      return FormD("DIPROL_ANNEX0", cost);
    case DIPLO_PUPPET_REGIME: return FormA("DIPROL_PUP_0", name, cost);
    case DIPLO_DEMAND_TERRITORY: return FormA("DIPROL_DEMT_0", name, cost);
    case DIPLO_TRADE:
      return thirdPuppet ? FormB("DIPROL_SAT", name) : FormA("DIPROL_NEGOT", name, cost);
    case DIPLO_OFFER_NON_AGGRESSION: return FormA("DIPROL_NONAGG", name, cost);
    case DIPLO_OFFER_TA:
      return thirdPuppet ? FormB("DIPROL_SAT", name) : FormA("DIPROL_TRADE", name, cost);
    case DIPLO_SUE_FOR_PEACE: {
      if (p->CanWeOfferPeace(id)) return FormD("DIPROL_PEACE0", cost);
      CVXWar* war = p->m_pDiplomacy ? p->m_pDiplomacy->GetWarWith(id) : nullptr;
      if (war == nullptr) return nullptr;
      // Finds the player's side of the war: the attackers if the player is among them, otherwise
      // the defenders. The other side follows from it.
      CVXAlliance* withP = war->m_pAttackers && war->m_pAttackers->IsParticipant(pid)
                               ? war->m_pAttackers
                               : war->m_pDefenders;
      CVXAlliance* withoutP = withP == war->m_pAttackers ? war->m_pDefenders : war->m_pAttackers;
      if (p->IsPeaceOfferBetween(pid, id, withoutP, withP, war->GetID()))
        return FormE("DIPROL_PEACE2");
      return iw::Format(gShortText, sizeof gShortText, iw::Text("DIPROL_PEACE1"),
                        MonthName(sendDate), static_cast<int>(sendDate.year));
    }
    case DIPLO_RELEASE_PUPPET: return FormA("DIPROL_RPUP_0", name, cost);
    // Liberation and the cancelling of a trade agreement or non-aggression pact have no case above
    // and end here.
    default: return nullptr;
  }
}
