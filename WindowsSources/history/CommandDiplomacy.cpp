// The commands between countries: alliances, annexation, relations, war and peace, independence,
// access, puppets and coups, guarantees, non-aggression pacts and trade agreements. Most send
// the outcome at once, as accepted, without asking anyone.
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "history/CommandExecution.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyServer.h"
#include "politics/Treaty.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Goes into the kind field of each diplomatic event sent from here, marking the action as agreed
// rather than offered.
constexpr uint32_t kAccepted = 2;
constexpr int kPrepareWarWeight = 10000;

// The military alliance of a country, or null.
CVXAlliance* AllianceOf(const CVXCountry& country) {
  // Null covers three cases: the country has no diplomacy object, it has no alliance id, or the id
  // leads to no CVXAlliance object.
  if (country.m_pDiplomacy == nullptr) return nullptr;
  const CVXID id = country.m_pDiplomacy->GetMilitaryAllianceID();
  if (id == NOID) return nullptr;
  return dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
}

// The receiver is used twice, as the address of the event and as otherCountry in its block. For a
// join, the last argument is the country that enters; for a leave, callers pass the leader of the
// alliance being left.
void SendAllianceEvent(CCommandRun& run, unsigned type, int receiver, const CVXID& alliance,
                       int country) {
  auto* event = new CVXAllianceEvent(type, CountryReceiver(receiver));
  event->GetBlock()->otherCountry = static_cast<uint32_t>(receiver);
  event->GetBlock()->alliance = alliance;
  event->GetBlock()->country = static_cast<uint32_t>(country);
  event->GetBlock()->flag = 0;
  run.Send(event, CommandRoute::Process);
}

// A diplomatic action already accepted, to the receiver.
void SendDiplomatic(CCommandRun& run, int receiver, VLTDiplomacyAction action, int acting,
                    int target, uint32_t outcome, const CVXID& object) {
  auto* event = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_, CountryReceiver(receiver));
  CVXDiplomaticEventData* block = event->GetBlock();
  block->action = static_cast<uint32_t>(action);
  block->kind = kAccepted;
  block->fromCountry = static_cast<uint32_t>(acting);
  block->toCountry = static_cast<uint32_t>(target);
  // Despite its name, this field carries the outcome: RunCoup passes 1, the other callers 0.
  block->zero = outcome;
  block->object = object;
  run.Send(event, CommandRoute::Post);
}

// For commands that act between which and where rather than on the executing country. A failure is
// reported through run.Problem, so the caller only has to return.
bool BothExist(CCommandRun& run, CVXCommand& command) {
  if (ExistingCountry(command.which) != nullptr && ExistingCountry(command.where) != nullptr)
    return true;
  run.Problem(command, "no such country");
  return false;
}

bool WhichExists(CCommandRun& run, CVXCommand& command) {
  if (ExistingCountry(command.which) != nullptr) return true;
  run.Problem(command, "no such country");
  return false;
}

}  // namespace

// Brings the executing country c and the named country w into one alliance. Who moves depends on
// who already has an alliance; in each case that changes something, the country that moves is the
// first argument of JoinAllWars and its new partner the second.
void RunAlliance(CCommandRun& run, CVXCommand& command, int) {
  CVXCountry* w = ExistingCountry(command.which);
  if (w == nullptr) {
    run.Problem(command, "no such country");
    return;
  }
  const int c = run.country->GetCountryID();
  const int wId = w->GetCountryID();
  CVXAlliance* ours = AllianceOf(*run.country);
  CVXAlliance* theirs = AllianceOf(*w);
  if (ours == nullptr && theirs == nullptr) {
    // The id is drawn before anything is sent, because the create event and the join event must
    // name the same alliance. The create event goes first so that the alliance is there to be
    // joined.
    const CVXID founded = CVXDynamicObject::GetUniqueDynamicID();
    auto* create = new CVXCreateAllianceEvent(_CVXEVT_CREATE_ALLIANCE_, run.CountryID());
    create->GetBlock()->alliance = founded;
    create->GetBlock()->founder = static_cast<uint32_t>(c);
    create->GetBlock()->founded = CVXGame::GetCurrentDate();
    run.Send(create, CommandRoute::Process);
    SendAllianceEvent(run, _CVXEVT_EXEC_JOIN_ALLIANCE_, c, founded, wId);
    CVXDiplomacyServer::JoinAllWars(wId, c, true);
    return;
  }
  // Only w has an alliance, so c enters it. The next case is the mirror image, with w entering the
  // alliance of c.
  if (ours == nullptr) {
    SendAllianceEvent(run, _CVXEVT_EXEC_JOIN_ALLIANCE_, wId, theirs->GetID(), c);
    CVXDiplomacyServer::JoinAllWars(c, wId, true);
    return;
  }
  if (theirs == nullptr) {
    SendAllianceEvent(run, _CVXEVT_EXEC_JOIN_ALLIANCE_, c, ours->GetID(), wId);
    CVXDiplomacyServer::JoinAllWars(wId, c, true);
    return;
  }
  // From here both have an alliance. Nothing is done if it is the same one, or if w is the sole
  // participant of its own.
  if (ours == theirs || theirs->Participants().GetSize() == 1) return;
  // The leader of the Axis or the Allies is not pulled out of its own alliance, so c moves
  // instead. A plain member of those two, or the leader of another alliance, does move.
  const bool factionLeader =
      theirs->GetLeader() == wId && (theirs == gGlobal.m_pAxis || theirs == gGlobal.m_pAllies);
  if (factionLeader) {
    // The executing country changes sides.
    SendAllianceEvent(run, _CVXEVT_EXEC_LEAVE_ALLIANCE_, c, ours->GetID(), ours->GetLeader());
    SendAllianceEvent(run, _CVXEVT_EXEC_JOIN_ALLIANCE_, wId, theirs->GetID(), c);
    CVXDiplomacyServer::JoinAllWars(c, wId, true);
    return;
  }
  // The ordinary case: w leaves its alliance first and then enters that of c, so that it is not in
  // two at once.
  SendAllianceEvent(run, _CVXEVT_EXEC_LEAVE_ALLIANCE_, wId, theirs->GetID(), theirs->GetLeader());
  SendAllianceEvent(run, _CVXEVT_EXEC_JOIN_ALLIANCE_, c, ours->GetID(), wId);
  CVXDiplomacyServer::JoinAllWars(wId, c, true);
}

void RunEndTrades(CCommandRun& run, CVXCommand& command, int) {
  if (!BothExist(run, command)) return;
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    const auto* treaty = dynamic_cast<const CVXTreaty*>(it.Get());
    if (treaty == nullptr || treaty->m_Kind != TREATY_TRADE) continue;
    // A treaty may hold the pair in either order. With which 10 and where 20, both a 10-20 and a
    // 20-10 treaty match, and a cancellation is sent for each such trade treaty with its own id.
    const bool w = treaty->m_First == command.which || treaty->m_Second == command.which;
    const bool v = treaty->m_First == command.where || treaty->m_Second == command.where;
    if (w && v)
      SendDiplomatic(run, command.where, DIPLO_CANCEL_TA, command.which, command.where, 0,
                     treaty->GetID());
  }
}

// The executing country annexes which. Only the sign of value matters: above 0 it sets flag2,
// while 0 or less leaves it clear.
void RunInherit(CCommandRun& run, CVXCommand& command, int) {
  auto* annex = new CVXAnnexationEvent(_CVXEVT_EXEC_SET_ANNEXATION_, run.CountryID());
  annex->GetBlock()->annexing = static_cast<uint32_t>(run.country->GetCountryID());
  annex->GetBlock()->annexed = static_cast<uint32_t>(command.which);
  annex->GetBlock()->flag1 = 1;
  annex->GetBlock()->flag2 = command.value > 0.0f ? 1 : 0;
  run.Send(annex, CommandRoute::Post);
}

namespace {

// Sends a difference to be added to the relation, not a new level, so a caller with a target must
// subtract the present value first.
void SendRelation(CCommandRun& run, int other, float change) {
  auto* relation = new CVXRelationEvent(_CVXEVT_EXEC_RELATION_, run.CountryID());
  relation->GetBlock()->change = change;
  relation->GetBlock()->val1 = 0;
  relation->GetBlock()->val2 = run.country->GetCountryID();
  relation->GetBlock()->otherCountry = static_cast<uint32_t>(other);
  run.Send(relation, CommandRoute::Post);
}

}  // namespace

void RunRelation(CCommandRun& run, CVXCommand& command, int) {
  SendRelation(run, command.which, command.value);
}

void RunSetRelation(CCommandRun& run, CVXCommand& command, int) {
  // which is used as an index into the country's relations, so it must lie in 0 to COUNTRY_COUNT -
  // 1, and there must be a diplomacy object to ask.
  if (command.which < 0 || command.which >= COUNTRY_COUNT || run.country->m_pDiplomacy == nullptr) {
    run.Problem(command, "no relation with that country");
    return;
  }
  const float present = run.country->m_pDiplomacy->GetRelation(command.which)->GetValue();
  // Turns the wanted level into a change: with value 50 and a present relation of 20, the change
  // is 30. A fraction is cut toward zero, so a difference of -3.5 is sent as -3.
  SendRelation(run, command.which, static_cast<float>(Whole(command.value - present)));
}

// Unlike most commands here, this sends a request to the diplomacy server instead of a finished
// result. The war and both sides are NOID because none of them is known yet; only the two
// countries are given.
void RunWar(CCommandRun& run, CVXCommand& command, int) {
  auto* war = new CVXWarEvent(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
  war->GetBlock()->war = NOID;
  war->GetBlock()->attackers = NOID;
  war->GetBlock()->defenders = NOID;
  war->GetBlock()->fromCountry = static_cast<uint32_t>(run.country->GetCountryID());
  war->GetBlock()->toCountry = static_cast<uint32_t>(command.which);
  war->GetBlock()->zero = 1;
  run.Send(war, CommandRoute::Local);
}

// Has an effect only for a country run by the computer; for others the command is passed over
// without a report.
void RunPrepareWar(CCommandRun& run, CVXCommand& command, int) {
  if (gCountryControl[run.country->GetCountryID()] != CONTROL_COMPUTER) return;
  // The strategic head lives on the host only; elsewhere there is none to tell.
  auto* computer = dynamic_cast<CVXAI*>(run.country);
  if (computer == nullptr || computer->GetKing() == nullptr) return;
  computer->GetKing()->PrepareWar(command.which, static_cast<float>(kPrepareWarWeight));
}

// The script numbers become switches for LiberateVassal: a value of 0 or less gives true for the
// second argument, and a when of 1 or more gives true for the last.
void RunIndependence(CCommandRun& run, CVXCommand& command, int) {
  run.country->LiberateVassal(command.which, command.value <= 0.0f, true, command.when >= 1);
}

// Takes the executing country into the wars of which without any alliance event; the last argument
// is false here, where RunAlliance passes true.
void RunProtect(CCommandRun& run, CVXCommand& command, int) {
  if (!WhichExists(run, command)) return;
  CVXDiplomacyServer::JoinAllWars(run.country->GetCountryID(), command.which, false);
}

// Goes to the executing country, with which as the other party. A value above 0 sets the flag.
void RunPeace(CCommandRun& run, CVXCommand& command, int) {
  auto* peace = new CVXPeaceEvent(_CVXEVT_PEACE_, run.CountryID());
  peace->GetBlock()->country = static_cast<uint32_t>(command.which);
  peace->GetBlock()->flag = command.value > 0.0f ? 1 : 0;
  run.Send(peace, CommandRoute::Post);
}

void RunAccess(CCommandRun& run, CVXCommand& command, int) {
  if (!WhichExists(run, command)) return;
  auto* access = new CVXAccessEvent(_CVXEVT_ACCESS_, run.CountryID());
  access->GetBlock()->country = static_cast<uint32_t>(command.which);
  run.Send(access, CommandRoute::Post);
}

// The event goes to the country that is to become the puppet, with the executing country as the
// acting side.
void RunMakePuppet(CCommandRun& run, CVXCommand& command, int) {
  if (!WhichExists(run, command)) return;
  SendDiplomatic(run, command.which, DIPLO_PUPPET_REGIME, run.country->GetCountryID(),
                 command.which, 0, NOID);
}

void RunCoup(CCommandRun& run, CVXCommand& command, int) {
  if (!WhichExists(run, command)) return;
  // The outcome 1: the coup succeeds.
  SendDiplomatic(run, command.which, DIPLO_COUP, run.country->GetCountryID(), command.which, 1,
                 NOID);
}

// A country without an alliance has nothing to leave, which is not reported as a problem.
void RunLeaveAlliance(CCommandRun& run, CVXCommand&, int) {
  CVXAlliance* alliance = AllianceOf(*run.country);
  if (alliance == nullptr) return;
  SendAllianceEvent(run, _CVXEVT_EXEC_LEAVE_ALLIANCE_, run.country->GetCountryID(),
                    alliance->GetID(), alliance->GetLeader());
}

void RunEndPuppet(CCommandRun& run, CVXCommand&, int) {
  auto* end = new CVXCountryEvent(_CVXEVT_END_PUPPET_, run.CountryID());
  end->GetBlock()->country = 0;
  end->GetBlock()->flag = 1;
  run.Send(end, CommandRoute::Process);
}

// The counterpart of RunEndPuppet: here which names the other country, whereas that command sends
// country 0.
void RunEndMastery(CCommandRun& run, CVXCommand& command, int) {
  auto* end = new CVXCountryEvent(_CVXEVT_END_MASTERY_, run.CountryID());
  end->GetBlock()->country = static_cast<uint32_t>(command.which);
  end->GetBlock()->flag = 1;
  run.Send(end, CommandRoute::Process);
}

void RunEndAccess(CCommandRun& run, CVXCommand& command, int) {
  run.country->RevokeMilitaryAccess(command.which);
}

// The event goes to where and carries both countries, so the executing country plays no part in
// it.
void RunGuarantee(CCommandRun& run, CVXCommand& command, int) {
  if (!BothExist(run, command)) return;
  auto* guarantee = new CVXTwoCountryEvent(_CVXEVT_EXEC_GUARANTEE_, CountryReceiver(command.where));
  guarantee->GetBlock()->otherCountry = static_cast<uint32_t>(command.where);
  guarantee->GetBlock()->country = static_cast<uint32_t>(command.which);
  guarantee->GetBlock()->flag1 = 1;
  run.Send(guarantee, CommandRoute::Post);
}

// The roles are turned round compared with RunGuarantee: this event goes to which, and its block
// names only where.
void RunEndGuarantee(CCommandRun& run, CVXCommand& command, int) {
  if (!BothExist(run, command)) return;
  auto* end = new CVXCountryEvent(_CVXEVT_BREAK_GUARANTEE_, CountryReceiver(command.which));
  end->GetBlock()->country = static_cast<uint32_t>(command.where);
  end->GetBlock()->flag = 1;
  run.Send(end, CommandRoute::Post);
}

void RunNonAggression(CCommandRun& run, CVXCommand& command, int) {
  if (!BothExist(run, command)) return;
  // A fresh id travels as the object of the event. Ending a pact sends NOID instead, so there the
  // two countries alone identify it.
  SendDiplomatic(run, command.where, DIPLO_OFFER_NON_AGGRESSION, command.which, command.where, 0,
                 CVXDynamicObject::GetUniqueDynamicID());
}

void RunEndNonAggression(CCommandRun& run, CVXCommand& command, int) {
  if (!BothExist(run, command)) return;
  SendDiplomatic(run, command.where, DIPLO_CANCEL_NA, command.which, command.where, 0, NOID);
}
