// The commands that change a country inside: unrest and revolt, its tag, victory points,
// manpower, dissent and belligerence, its government, ministers and policy, and its leaders.
#include "core/Date.h"
#include "country/Country.h"
#include "history/CommandExecution.h"
#include "military/Leader.h"
#include "politics/Minister.h"
#include "session/EventClasses.h"

namespace {

constexpr uint32_t kVpFromEvents = 5;
// The first half of a minister's id. Commands carry only the number, the second half, so the kind
// is supplied here.
constexpr uint16_t kMinisterKind = 9;

// The cast gives nullptr when the object under the id is of another class, so callers test the
// result before using it.
CMinister* FindMinister(int number) {
  return dynamic_cast<CMinister*>(
      CVXDynamicObject::GetObjectFromID(CVXID(kMinisterKind, static_cast<uint32_t>(number))));
}

// Leaders are looked up through CIdentity, not through CVXDynamicObject as ministers are. The
// result may be nullptr here too.
CVXLeader* FindLeader(int number) {
  return dynamic_cast<CVXLeader*>(
      CIdentity::GetObjectFromID(CVXID(ID_LEADER, static_cast<uint32_t>(number))));
}

// Takes the final position, not a change; the two callers work it out from the script's value
// first.
void SendPolicy(CCommandRun& run, int slider, int position) {
  auto* policy = new CVXPolicyEvent(_CVXEVT_EXEC_CHANGE_POLICY_, run.CountryID());
  policy->GetBlock()->slider = static_cast<uint32_t>(slider);
  policy->GetBlock()->position = position;
  policy->GetBlock()->country = static_cast<uint32_t>(run.country->GetCountryID());
  // Moved by an event: not the slider's change of the year.
  policy->GetBlock()->byEvent = 1;
  run.Send(policy, CommandRoute::Process);
}

}  // namespace

// The country is called directly, without an event, so neither a route nor run.local plays a part.
void RunRevolt(CCommandRun& run, CVXCommand& command, int) {
  run.country->CreateRevolt(command.which);
}

void RunRevoltRisk(CCommandRun& run, CVXCommand& command, int) {
  auto* risk = new CVXChangeModifierEvent(_CVXEVT_CHANGE_MODIFIER_, run.CountryID());
  // Cut toward zero: 2.9 raises the risk by 2, and -2.9 lowers it by 2.
  risk->GetBlock()->amount = Whole(command.value);
  CDate duration{};
  // The date is used as a length of time, counted up from an empty CDate. A which of 6 gives six
  // months; 0 or a negative number gives twelve.
  duration.AddMonths(command.which < 1 ? 12 : command.which);
  risk->GetBlock()->duration = duration;
  run.Send(risk, CommandRoute::Post);
}

void RunManpowerPool(CCommandRun& run, CVXCommand& command, int) {
  auto* manpower = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, run.CountryID());
  // Rounded, where RunRevoltRisk cuts: 2.5 gives 3 and -2.5 gives -3.
  manpower->GetBlock()->value = Round(command.value);
  run.Send(manpower, CommandRoute::Post);
}

void RunChangeTag(CCommandRun& run, CVXCommand& command, int) {
  auto* tag = new CVXCountryEvent(_CVXEVT_CHANGE_TAG_, run.CountryID());
  tag->GetBlock()->country = static_cast<uint32_t>(command.which);
  tag->GetBlock()->flag = 1;
  // Processed, not posted, so the commands further down the list run after the tag change has been
  // handed in.
  run.Send(tag, CommandRoute::Process);
}

void RunVp(CCommandRun& run, CVXCommand& command, int) {
  auto* points = new CVXVpEvent(_CVXEVT_ADD_VP_, run.CountryID());
  points->GetBlock()->points = command.value;
  points->GetBlock()->source = kVpFromEvents;
  run.Send(points, CommandRoute::Post);
}

// The event goes to the country in which, not to the executing one, so that country has to exist
// before it can be named as receiver. The executing country appears only in the problem line.
void RunBelligerence(CCommandRun& run, CVXCommand& command, int) {
  if (ExistingCountry(command.which) == nullptr) {
    run.Problem(command, "no such country");
    return;
  }
  auto* belligerence = new CVXFloatEvent(_CVXEVT_BELLIGERENCE_, CountryReceiver(command.which));
  belligerence->GetBlock()->value = command.value;
  run.Send(belligerence, CommandRoute::Post);
}

void RunPurge(CCommandRun& run, CVXCommand& command, int) {
  auto* purge = new CVXPurgeEvent(_CVXEVT_PURGE_, run.CountryID());
  purge->GetBlock()->val1 = command.which;
  purge->GetBlock()->val2 = Round(command.value);
  run.Send(purge, CommandRoute::Post);
}

void RunDissent(CCommandRun& run, CVXCommand& command, int) {
  auto* dissent = new CVXDissentEvent(_CVXEVT_DISSENT_, run.CountryID());
  dissent->GetBlock()->change = command.value;
  // In an ordinary run this waits until the whole list is done, so commands further down still
  // meet the old dissent. In a local run it is applied at once.
  run.Send(dissent, CommandRoute::Post);
}

void RunRegimeFalls(CCommandRun& run, CVXCommand& command, int) {
  auto* falls = new CVXRegimeFallsEvent(_CVXEVT_REGIME_FALLS_, run.CountryID());
  falls->GetBlock()->val = command.which;
  run.Send(falls, CommandRoute::Post);
}

void RunCivilWar(CCommandRun& run, CVXCommand& command, int) {
  auto* war = new CVXCivilWarEvent(_CVXEVT_CIVIL_WAR_, run.CountryID());
  // The number in which counts only when whichToken is set. With a token of 0, a which of 14 is
  // ignored and country 0 is sent.
  war->GetBlock()->country = command.whichToken != 0 ? static_cast<uint32_t>(command.which) : 0;
  run.Send(war, CommandRoute::Post);
}

void RunDomestic(CCommandRun& run, CVXCommand& command, int) {
  // The present position is read afresh for each command. Because SendPolicy processes its event
  // at once, a second move of the same slider in one list starts from where the first left it;
  // posted events would both start from the old position.
  const float present = static_cast<float>(run.country->GetPolicy(command.which));
  // The sum is cut, not the change: from 4, a value of 1.5 gives 5.5 and so 5, while -1.5 gives
  // 2.5 and so 2.
  SendPolicy(run, command.which, Whole(present + command.value));
}

// Scripts count the positions from 1 to 10.
void RunSetDomestic(CCommandRun& run, CVXCommand& command, int) {
  // The sliders count from 0, so 1 is sent as 0 and 10 as 9.
  SendPolicy(run, command.which, Round(command.value - 1.0f));
}

// The position comes from the table, so each post has its own command type, and which is the
// minister's number.
void RunPosition(CCommandRun& run, CVXCommand& command, int position) {
  run.country->ChangeMinister(static_cast<VLTGovernmentPosition>(position),
                              CVXID(kMinisterKind, static_cast<uint32_t>(command.which)), false);
}

// Unlike RunPosition, the position is read from the command's value, and the minister is added
// instead of being put in office.
void RunMinister(CCommandRun& run, CVXCommand& command, int) {
  run.country->AddMinister(static_cast<VLTGovernmentPosition>(Whole(command.value)),
                           CVXID(kMinisterKind, static_cast<uint32_t>(command.which)));
}

// The event is addressed to the minister's own country, which need not be the one executing the
// command. That is why the minister is looked up here and the owner checked.
void RunSleepMinister(CCommandRun& run, CVXCommand& command, int) {
  CMinister* minister = FindMinister(command.which);
  CVXCountry* owner = minister ? ExistingCountry(minister->GetCountry()) : nullptr;
  if (owner == nullptr) {
    run.Problem(command, minister ? "the minister's country does not exist" : "no such minister");
    return;
  }
  // Sleep has no event type of its own here: it uses the one for killing a minister.
  auto* sleep = new CVXDynamicIDEvent(_CVXEVT_KILL_MINISTER_, owner->GetID());
  sleep->GetBlock()->object = minister->GetID();
  run.Send(sleep, CommandRoute::Process);
}

void RunSetMinisterSkill(CCommandRun& run, CVXCommand& command, int) {
  auto* skill = new CVXSetMinisterSkillEvent(_CVXEVT_SET_MINISTER_SKILL_, run.CountryID());
  // The id is put together from the number without a lookup, and the event goes to the executing
  // country, unlike in RunSleepMinister.
  skill->GetBlock()->minister = CVXID(kMinisterKind, static_cast<uint32_t>(command.which));
  skill->GetBlock()->value = Round(command.value);
  run.Send(skill, CommandRoute::Post);
}

// The leader's own country receives the event, whichever country runs the command. Both a missing
// leader and a leader without a country end in a null owner, so one test covers them.
void RunWakeLeader(CCommandRun& run, CVXCommand& command, int) {
  CVXLeader* leader = FindLeader(command.which);
  CVXCountry* owner = leader ? leader->GetCountry() : nullptr;
  if (owner == nullptr) {
    run.Problem(command, leader ? "the leader has no country" : "no such leader");
    return;
  }
  auto* wake = new CVXActivateLeaderEvent(_CVXEVT_ACTIVATE_LEADER_, owner->GetID());
  // The leader is activated without being given a unit.
  wake->GetBlock()->unit = NOID;
  wake->GetBlock()->leader = leader->GetID();
  run.Send(wake, CommandRoute::Process);
}

void RunSleepLeader(CCommandRun& run, CVXCommand& command, int) {
  CVXLeader* leader = FindLeader(command.which);
  CVXCountry* owner = leader ? ExistingCountry(leader->country) : nullptr;
  if (owner == nullptr) {
    run.Problem(command, leader ? "the leader's country does not exist" : "no such leader");
    return;
  }
  auto* sleep = new CVXLeaderEvent(_CVXEVT_KILL_LEADER_, owner->GetID());
  sleep->GetBlock()->leader = leader->GetID();
  // In an ordinary run this is dated today, while RunWakeLeader acts at once. A sleep written
  // before a wake in the same list can therefore take effect after it.
  run.Send(sleep, CommandRoute::Schedule);
}

void RunSetLeaderSkill(CCommandRun& run, CVXCommand& command, int) {
  auto* skill = new CVXSetLeaderSkillEvent(_CVXEVT_SET_LEADER_SKILL_, run.CountryID());
  skill->GetBlock()->leader = CVXID(ID_LEADER, static_cast<uint32_t>(command.which));
  skill->GetBlock()->value = Round(command.value);
  run.Send(skill, CommandRoute::Post);
}
