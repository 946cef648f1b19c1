// The end of the game (victory points at the end date, forced victories, quitting), the end
// pages, the answer popups and the diplomatic and leader events the player answers or is told.
#include <cstdio>
#include <vector>

#include "frontend/FrontEndWinner.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Interface.h"
#include "graphics/SpriteList.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "messages/BlitzWindow.h"
#include "messages/MessageHandler.h"
#include "messages/PopupDialog.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "script/NewText.h"
#include "session/Client.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/event.h"
#include "session/timer.h"

namespace {

// Ends the game and shows its outcome, and puts before the player the offers and news that reach
// the country. On the host CheckWinner settles the result, from the alliances' scores or from a
// victory forced on it, and sends it out as an event; AreYouTheWinner reads the victory kind from
// the client, shows the end page and clears away the windows. The event handlers add windows or
// messages for the player and leave the country's own handling to CVXCountry. The m_Quitting flag
// links two of the steps: QuestionHandler sets it and CheckWinner answers it with a local event.
constexpr int kQuitQuestion = 0;

// The alliance of a faction's victory kinds: 3 and 4 Axis, 5 and 6 Allies, 7 and 8 Comintern.
CVXAlliance* FactionOf(int kind) {
  switch (kind) {
    case VICTORY_AXIS:
    case VICTORY_AXIS_TOTAL: return gGlobal.m_pAxis;
    case VICTORY_ALLIES:
    case VICTORY_ALLIES_TOTAL: return gGlobal.m_pAllies;
    case VICTORY_COMINTERN:
    case VICTORY_COMINTERN_TOTAL: return gGlobal.m_pComintern;
    // The remaining kinds have no faction. IsMember takes null as no membership, so they make
    // nobody a winner.
    default: return nullptr;
  }
}

// The kind is the index into the table. Kind 2 and kinds outside 0 to 8 give null, which tells the
// caller that there is no text to load.
const char* EndTextKey(int kind) {
  static constexpr const char* kKeys[] = {
      "GAME_END_QUIT",         "GAME_END_ELIMINATED",      nullptr,
      "GAME_END_AXIS_VICTORY", "GAME_END_AXIS_TOTAL",      "GAME_END_ALLIES_VICTORY",
      "GAME_END_ALLIES_TOTAL", "GAME_END_COMMIES_VICTORY", "GAME_END_COMMIES_TOTAL"};
  return kind >= 0 && kind <= 8 ? kKeys[kind] : nullptr;
}

// The end page's text, kept for the run.
char gEndText[1024] = {};

bool IsMember(const CVXAlliance* faction, int country) {
  return faction != nullptr && faction->IsParticipant(country);
}

}  // namespace

// ---- Who won ----

int CVXPlayer::GetAllianceScore(int faction) {
  // Adds the points of the provinces that members control, whoever owns them, to the members' own
  // points. The order Axis, Allies, Comintern must match CountVictoryPoints, which asks for 0, 1
  // and 2. A faction that is out of range or missing scores 0.
  CVXAlliance* factions[3] = {gGlobal.m_pAxis, gGlobal.m_pAllies, gGlobal.m_pComintern};
  if (faction < 0 || faction > 2 || factions[faction] == nullptr) return 0;
  const CVXAlliance* alliance = factions[faction];
  int total = 0;
  for (int id = 1; id <= CGameMap::kLastProvince; ++id) {
    const CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr || province->GetVictoryPoints() <= 0) continue;
    const CVXCountry* controller = province->GetController();
    if (controller != nullptr && IsMember(alliance, controller->GetCountryID()))
      total += province->GetVictoryPoints();
  }
  for (auto it = alliance->Participants().Head(); !it.IsNone(); it = it.Next()) {
    const CVXCountry* member = CVXCountry::Get(it.Get());
    // The sum goes back to a whole number after each member, so fractions do not add up: 15 and
    // two members with 0.6 each stay at 15.
    if (member) total = static_cast<int>(static_cast<float>(total) + member->m_VictoryPoints);
  }
  return total;
}

VLTVictory CVXPlayer::CountVictoryPoints(int* winnerCountry) {
  CVXAlliance* factions[3] = {gGlobal.m_pAxis, gGlobal.m_pAllies, gGlobal.m_pComintern};
  int totals[3] = {0, 0, 0};
  for (int f = 0; f < 3; ++f) totals[f] = GetAllianceScore(f);
  const int axis = totals[0], allies = totals[1], comintern = totals[2];
  VLTVictory victory = VICTORY_ALLIES;
  int winning = 1;
  // Ties go to the Axis first and then to the Comintern; the Allies win only when strictly ahead
  // of both. With 40, 40, 40 the Axis wins, and with 30, 40, 40 the Comintern does.
  if (axis >= comintern && axis >= allies) {
    victory = VICTORY_AXIS;
    winning = 0;
  } else if (comintern > axis && comintern >= allies) {
    victory = VICTORY_COMINTERN;
    winning = 2;
  }
  *winnerCountry = 0;
  // The first country in the winning alliance's list stands for it; an alliance that is missing or
  // empty leaves 0.
  if (factions[winning] && !factions[winning]->Participants().IsEmpty())
    *winnerCountry = *factions[winning]->Participants().Head();
  return victory;
}

void CVXPlayer::CheckWinner(bool force, VLTVictory kind, const DynamicID& event) {
  if (gpGame == nullptr || !gpGame->m_Started) return;
  // Quitting is handled before the host test, so a client gets its local event too. It depends
  // neither on the end date nor on whether a winner was announced.
  if (gpGame->m_Quitting) {
    auto* winner = new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID);
    winner->GetBlock()->country = static_cast<uint32_t>(GetCountryID());
    PostLocalEvent(winner);
    return;
  }
  // From here on the host alone decides, once per game, and not in the tutorial.
  if (!CVXGame::IsHost() || _WinnerAnnounced || CVXGame::IsTutorial()) return;
  int winnerCountry = 0;
  int victory = kind;
  const bool ended = gpTimer && gpTimer->GetDate() >= CVXGame::GetEndDate();
  // The points are counted only when the end date is reached without force. A forced call keeps
  // the kind it was given and sends 0 as the country; with neither, nothing happens.
  if (ended && !force) {
    victory = CountVictoryPoints(&winnerCountry);
  } else if (!force) {
    return;
  }
  // Set before the event is processed, so a call of CheckWinner from within that processing does
  // not announce a second time.
  _WinnerAnnounced = true;
  auto* announcement = new CVXVictoryEvent(_CVXEVT_WE_HAVE_A_WINNER_, BASIC_CLIENT);
  announcement->GetBlock()->value = winnerCountry;
  announcement->GetBlock()->victory = static_cast<uint32_t>(victory);
  announcement->GetBlock()->object = event;
  ProcessGlobalEvent(announcement);
  gEventScheduler.EmptyExternalList();
}

void CVXPlayer::AreYouTheWinner() {
  // Without a client the game counts as quit, which leads to the loser's page.
  const int kind = gpClient ? gpClient->GetVictoryKind() : VICTORY_QUIT;
  if (const char* key = EndTextKey(kind))
    std::snprintf(gEndText, sizeof gEndText, "%s", TextStrings.GetString(key));
  // A winner needs both a faction's victory and membership of that faction; after an Axis victory,
  // a country outside the Axis sees the loser's page.
  const bool winner = kind >= VICTORY_AXIS && kind <= VICTORY_COMINTERN_TOTAL &&
                      IsMember(FactionOf(kind), GetCountryID());
  gFrontEnd.Activate(winner ? PAGE_WINNER : PAGE_LOSER);
  // The text is set only if the active page really is an end page; the cast gives null for another
  // kind.
  if (auto* page = dynamic_cast<CFrontEndEndPage*>(gFrontEnd.GetPage())) {
    page->SetText(gEndText);
    page->Init(GetCountryID());
    page->Draw(DRAW_NORMAL);
  }
  CVideo::Update();
  CVideo::Update();
  if (gpInterface == nullptr) return;
  // Each window once, however often it is listed.
  CWindowList& windows = gpInterface->GetWindowList();
  // A window listed twice would be deleted twice, so the pointers are gathered without repeats and
  // null entries are dropped.
  std::vector<CDrawable*> unique;
  for (auto it = windows.Head(); !it.IsNone(); it = it.Next()) {
    CDrawable* window = it.Get();
    bool seen = false;
    for (CDrawable* other : unique) seen = seen || other == window;
    if (!seen && window) unique.push_back(window);
  }
  // The list is emptied before the first delete, so it no longer holds pointers to windows that
  // are being destroyed.
  windows.RemoveAll();
  for (CDrawable* window : unique) delete window;
}

// Acts on the confirmed quit question and returns 3 in every case. The type is tested before the
// cast, because the block belongs to that kind of event.
int CVXPlayer::QuestionHandler(CVXEvent* event) {
  if (event->GetType() != _CVXEVT_QUESTIONBOX_OK_) return 3;
  if (static_cast<CVXQuestionEvent*>(event)->GetBlock()->value != kQuitQuestion) return 3;
  SwitchState(PS_NONE);
  // Set before the end event goes out, so a CheckWinner call during its processing takes the
  // quitting branch.
  if (gpGame) gpGame->m_Quitting = true;
  auto* end = new CVXGenericEvent(_CVXEVT_GAME_END_, ALLID);
  // Only the host of a multiplayer game ends it through a global event; in the other cases the
  // event is processed locally.
  if (CVXGame::IsHost() && CVXGame::IsMultiPlayer())
    ProcessGlobalEvent(end);
  else
    ProcessLocalEvent(end);
  return 3;
}

// ---- Popups ----

void CVXPlayer::AddPopup(CPopupDialog* popup) {
  // Null is ignored. The popups added here are the ones DrawTopBar paints in its column.
  if (popup) _Popups.AddTail(popup);
}

void CVXPlayer::RemovePopup(CPopupDialog* popup) { _Popups.Remove(popup); }

void CVXPlayer::InitBlitzWindow(int province) {
  // One such window exists at a time through this pointer: the previous one is deleted first, and
  // deleting null does no harm.
  delete _pBlitzWindow;
  _pBlitzWindow = new CBlitzWindow(province);
}

void CVXPlayer::BlitzWindowClosed(CBlitzWindow* window) {
  // The pointer is cleared only for the current window, so the closing of an older one does not
  // lose a newer one. Left uncleared, it would make InitBlitzWindow delete a window that is
  // already gone.
  if (_pBlitzWindow == window) _pBlitzWindow = nullptr;
}

// ---- Diplomacy and leaders ----

int CVXPlayer::handleOfferAnnexation(CVXAnnexationEvent* event) {
  // The answer window opens for the primary local player alone, while the base handler runs either
  // way and gives the result. The next three handlers follow the same pattern.
  if (IsPrimaryLocal())
    new CVXAnswerOfferAnnexationWindow(static_cast<int>(event->GetBlock()->annexing));
  return CVXCountry::handleOfferAnnexation(event);
}

int CVXPlayer::handleOfferMilitaryAccess(CVXTwoCountryEvent* event) {
  if (IsPrimaryLocal())
    new CVXAnswerOfferMilitaryAccessWindow(static_cast<int>(event->GetBlock()->country));
  return CVXCountry::handleOfferMilitaryAccess(event);
}

int CVXPlayer::handleInviteAlliance(CVXAllianceEvent* event) {
  if (IsPrimaryLocal()) new CVXAnswerInvitationWindow(event->GetBlock()->alliance);
  return CVXCountry::handleInviteAlliance(event);
}

int CVXPlayer::handleAskJoinAlliance(CVXAllianceEvent* event) {
  if (IsPrimaryLocal())
    new CVXAnswerJoinWindow(event->GetBlock()->alliance,
                            static_cast<int>(event->GetBlock()->country));
  return CVXCountry::handleAskJoinAlliance(event);
}

int CVXPlayer::handleDiplomaticEvent(CVXDiplomaticEvent* event) {
  // The base handler comes first and its result is not used; what follows only decides on a
  // window.
  CVXCountry::handleDiplomaticEvent(event);
  const CVXDiplomaticEventData* block = event->GetBlock();
  if (!IsPrimaryLocal() || block->zero != 0) return 3;
  const int other = static_cast<int>(block->fromCountry);
  switch (block->action) {
    case DIPLO_DEMAND_TERRITORY: new CVXAnswerDemandTerritoryWindow(other); break;
    case DIPLO_TRADE:
    // The trade window gets the whole block, since it needs the terms as well as the country; the
    // other windows need just the country.
    case DIPLO_OFFER_TA: new CVXAnswerTradeWindow(CVXCountryID(block->fromCountry), *block); break;
    case DIPLO_OFFER_NON_AGGRESSION: new CVXAnswerNonAggressionWindow(other); break;
    default: break;
  }
  return 3;
}

int CVXPlayer::handleOfferPeace(CVXPeaceOfferEvent* event) {
  CVXCountry::handleOfferPeace(event);
  if (!IsPrimaryLocal()) return 3;
  const CVXPeaceOfferEventData* block = event->GetBlock();
  const int offering = static_cast<int>(block->country);
  // A country that owns no province is not asked: the peace is accepted at once and no window
  // opens.
  if (!GetOwnedProvinces().IsEmpty()) {
    new CVXAnswerOfferPeaceWindow(block->offer, offering);
  } else {
    AcceptPeace(offering, block->offer);
  }
  return 3;
}

namespace {

CVXLeader* FindLeader(const DynamicID& id) {
  // Gives null when the id leads to no object or to one that is not a leader, and the callers test
  // for that.
  return dynamic_cast<CVXLeader*>(CIdentity::GetObjectFromID(id));
}

}  // namespace

int CVXPlayer::handleActivateLeader(CVXActivateLeaderEvent* event) {
  const CVXActivateLeaderEventData* block = event->GetBlock();
  // No message appears in the first 10 days: with a start on 1 January, leaders are reported from
  // 11 January. The base handler still runs for the early ones.
  CDate settled = CVXGame::GetStartDate();
  settled.AddDays(10);
  const CVXLeader* leader = FindLeader(block->leader);
  if (leader && gpTimer && gpTimer->GetDate() >= settled) {
    auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(block->unit));
    const CProvince* province = unit ? unit->GetProvince() : nullptr;
    // The place is optional: without a unit or province the message carries an empty name and 0.
    const int id = province ? unit->GetLocation() : 0;
    gMessageHandler.ShowMessage(MT_LEADERNEW, GetCountryID(), "", leader->GetName(),
                                province ? province->GetName() : "", id);
  }
  return CVXCountry::handleActivateLeader(event);
}

int CVXPlayer::handleLeaderKilled(CVXLeaderEvent* event) {
  const CVXLeader* leader = FindLeader(event->GetBlock()->leader);
  if (leader && leader->GetCountry()) {
    // The player's own loss carries the unit, so the message can lead to it, or NOID and PS_NONE
    // if the leader had none. Another country's loss gives just the name. The message is built
    // before the base handler runs, so it shows the leader as he stood when the event came.
    if (leader->GetCountry() == this) {
      const CVXUnit* unit = leader->GetUnit();
      gMessageHandler.ShowMessage(MT_LEADERDIES, GetCountryID(), "", leader->GetName(),
                                  unit ? unit->GetID() : NOID, unit ? PS_UNIT : PS_NONE);
    } else {
      gMessageHandler.ShowMessage(MT_OTHER_LEADERDIES, GetCountryID(), "", leader->GetName());
    }
  }
  return CVXCountry::handleLeaderKilled(event);
}

int CVXPlayer::handleExecuteEvent(CVXGameEventEvent* event) {
  return CVXCountry::handleExecuteEvent(event);
}
