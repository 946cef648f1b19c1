// The commands of technologies and the modifiers they raise: abilities switched on, per-cent and
// flat modifiers, technologies gained, stolen, sabotaged or switched off, research teams put to
// sleep or woken; and the unit model commands: statistics, models, types and combat modifiers.
#include "country/Country.h"
#include "history/CommandExecution.h"
#include "military/Division.h"
#include "politics/TechnologyTeam.h"
#include "session/EventClasses.h"

namespace {

// The first half of a research team's id; the command's which is the second.
constexpr uint16_t kTeamKind = 10;

// The table's argument is an int, so the event type arrives as one and is converted here. The
// receiver is the executing country, so an event for another one, as in RunTeam, has to be built
// by hand. Callers fill the block before handing the event to Send.
template <class Event>
Event* Make(CCommandRun& run, int type) {
  return new Event(static_cast<unsigned>(type), run.CountryID());
}

void SendInt(CCommandRun& run, int type, int32_t value, CommandRoute route) {
  auto* event = Make<CVXIntEvent>(run, type);
  event->GetBlock()->value = value;
  run.Send(event, route);
}

// One statistic event for a division type or a brigade kind.
int SendDivisionValue(CCommandRun& run, const CVXCommand& command, unsigned type, int kind,
                      int index) {
  // One event changes one statistic of one type. The result of Send is passed up, because
  // ProcessDivisionEvent and ProcessLocalDivisionEvent return it to their callers.
  auto* event = new CVXUpdateDivisionEvent(type, run.CountryID());
  CVXUpdateDivisionData* block = event->GetBlock();
  block->value = command.value;
  block->val1 = command.when;
  // The kind comes as a parameter and not from command.which, since for a category which holds 0,
  // 1 or 2 and the same command is sent once per matching type.
  block->val2 = kind;
  block->val3 = index;
  // The value is a per cent of the model's own.
  block->flag = command.where != 0 ? 1 : 0;
  return run.Send(event, CommandRoute::Process);
}

// Any category other than 0, 1 and 2 matches no type, so a command naming one sends no event.
bool InCategory(int type, int category) {
  const auto t = static_cast<VLTDivisionType>(type);
  switch (category) {
    case 0: return CDivision::IsLand(t);
    case 1: return CDivision::IsNaval(t);
    case 2: return CDivision::IsAir(t);
    default: return false;
  }
}

// Decides what which means: a brigade kind, a division type or a whole category. The brigade mark
// is tested first and wins if both marks are set.
int DivisionValueEvents(CCommandRun& run, const CVXCommand& command, int index) {
  if (command.whichIsBrigade)
    return SendDivisionValue(run, command, _CVXEVT_UPDATE_EXTRA_VALUE_, command.which, index);
  if (!command.whichIsCategory)
    return SendDivisionValue(run, command, _CVXEVT_UPDATE_DIVISION_VALUE_, command.which, index);
  // For a category only the result of the last event sent is returned. It stays 0 if no type
  // matched.
  int result = 0;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    if (InCategory(type, command.which))
      result = SendDivisionValue(run, command, _CVXEVT_UPDATE_DIVISION_VALUE_, type, index);
  return result;
}

}  // namespace

// Sends one statistic command outside a list run, with index standing in for the table's argument.
// The run it sets up has only a country, which is all that DivisionValueEvents needs. A null
// country or command gives 0.
int CVXCommandList::ProcessDivisionEvent(CVXCountry* country, CVXCommand* command, int index) {
  if (country == nullptr || command == nullptr) return 0;
  CCommandRun run;
  run.country = country;
  return DivisionValueEvents(run, *command, index);
}

int CVXCommandList::ProcessLocalDivisionEvent(CVXCountry* country, CVXCommand* command, int index) {
  if (country == nullptr || command == nullptr) return 0;
  CCommandRun run;
  run.country = country;
  // This is the one difference from ProcessDivisionEvent: Send then keeps the events on this
  // machine.
  run.local = true;
  return DivisionValueEvents(run, *command, index);
}

// ---- Technologies and modifiers ----

void RunAbilityPost(CCommandRun& run, CVXCommand&, int type) {
  // The event type from the table says everything, so the command is not read and no block is
  // filled.
  run.Send(Make<CVXGenericEvent>(run, type), CommandRoute::Post);
}

// The same as RunAbilityPost but for the route: the ability is there at once for the rest of the
// list, not only after it.
void RunAbilityProcess(CCommandRun& run, CVXCommand&, int type) {
  run.Send(Make<CVXGenericEvent>(run, type), CommandRoute::Process);
}

void RunDoubleNukeProd(CCommandRun& run, CVXCommand&, int) {
  run.Send(Make<CVXDoubleNukeProdEvent>(run, _CVXEVT_DOUBLE_NUKE_PROD_), CommandRoute::Process);
}

void RunSabotage(CCommandRun& run, CVXCommand&, int) {
  run.Send(Make<CVXSabotageResearchEvent>(run, _CVXEVT_RESEARCH_SABOTAGED_), CommandRoute::Post);
}

// Serves each float modifier whose row names an event type, and passes the value on with its
// fraction.
void RunFloatProcess(CCommandRun& run, CVXCommand& command, int type) {
  auto* event = Make<CVXFloatEvent>(run, type);
  event->GetBlock()->value = command.value;
  run.Send(event, CommandRoute::Process);
}

void RunExtraTC(CCommandRun& run, CVXCommand& command, int) {
  // Cut toward zero, where RunMaxReactorSize rounds: 2.6 gives 2 here and 3 there.
  SendInt(run, _CVXEVT_EXTRA_TC_, Whole(command.value), CommandRoute::Process);
}

void RunMaxReactorSize(CCommandRun& run, CVXCommand& command, int) {
  SendInt(run, _CVXEVT_MAX_REACTOR_SIZE_, Round(command.value), CommandRoute::Post);
}

void RunCarrierLevel(CCommandRun& run, CVXCommand& command, int) {
  auto* event = Make<CVXCarrierLevelEvent>(run, _CVXEVT_CARRIER_LEVEL_);
  event->GetBlock()->level = static_cast<uint32_t>(Whole(command.value));
  run.Send(event, CommandRoute::Process);
}

// The number sent is which; the command's value is not used. RunWhichPost differs only in the
// route.
void RunWhichProcess(CCommandRun& run, CVXCommand& command, int type) {
  SendInt(run, type, command.which, CommandRoute::Process);
}

void RunWhichPost(CCommandRun& run, CVXCommand& command, int type) {
  SendInt(run, type, command.which, CommandRoute::Post);
}

void RunDeactivateTech(CCommandRun& run, CVXCommand& command, int) {
  auto* event = Make<CVXDeactivateTechEvent>(run, _CVXEVT_DEACTIVATE_TECH_);
  event->GetBlock()->technology = static_cast<uint32_t>(command.which);
  run.Send(event, CommandRoute::Process);
}

void RunGainTech(CCommandRun& run, CVXCommand& command, int) {
  // -1 stands for no technology, and then nothing is sent or logged.
  if (command.which == -1) return;
  SendInt(run, _CVXEVT_GAIN_TECH_, command.which, CommandRoute::Post);
}

// The technology drawn from country which before the action was offered, -1 when none was.
void RunStealTech(CCommandRun& run, CVXCommand& command, int) {
  // The number sits in value, not in which as for RunGainTech. A float holds whole numbers of this
  // size exactly, so the cut changes nothing.
  SendInt(run, _CVXEVT_GAIN_TECH_, Whole(command.value), CommandRoute::Post);
}

void RunChance(CCommandRun& run, CVXCommand& command, int type) {
  auto* event = Make<CVXChanceModifierEvent>(run, type);
  event->GetBlock()->value = command.value;
  event->GetBlock()->which = static_cast<uint32_t>(command.which);
  run.Send(event, CommandRoute::Process);
}

// The same steps as RunChance, but with an event class of its own, so the two cannot share a body.
void RunIndustrial(CCommandRun& run, CVXCommand& command, int type) {
  auto* event = Make<CVXIndustrialModifierEvent>(run, type);
  event->GetBlock()->value = command.value;
  event->GetBlock()->which = static_cast<uint32_t>(command.which);
  run.Send(event, CommandRoute::Process);
}

void RunIntFloat(CCommandRun& run, CVXCommand& command, int type) {
  auto* event = Make<CVXIntFloatEvent>(run, type);
  event->GetBlock()->key = command.which;
  event->GetBlock()->value = command.value;
  run.Send(event, CommandRoute::Process);
}

void RunAABatteries(CCommandRun& run, CVXCommand& command, int) {
  auto* event = Make<CVXAAModifierEvent>(run, _CVXEVT_AA_BATTERIES_);
  event->GetBlock()->percent = command.value;
  run.Send(event, CommandRoute::Process);
}

void RunMinisubBonus(CCommandRun& run, CVXCommand& command, int) {
  auto* event = Make<CVXMinisubBonusEvent>(run, _CVXEVT_MINISUB_BONUS_);
  event->GetBlock()->value = command.value;
  run.Send(event, CommandRoute::Post);
}

void RunEfficiency(CCommandRun& run, CVXCommand& command, int kind) {
  auto* event = Make<CVXEfficiencyModifierEvent>(run, _CVXEVT_EFFICIENCY_MODIFIER_);
  event->GetBlock()->value = command.value;
  // What the modifier applies to comes from the table's argument, not from the script. All the
  // rows that use this executor send the same event type and differ in kind alone.
  event->GetBlock()->which = kind;
  run.Send(event, CommandRoute::Process);
}

// Both putting a team to sleep and waking it come through here, told apart by the event type in
// the table. The team is looked up first because the event must go to its own country, not to the
// executing one.
void RunTeam(CCommandRun& run, CVXCommand& command, int type) {
  const CVXID id(kTeamKind, static_cast<uint32_t>(command.which));
  auto* team = dynamic_cast<CTechnologyTeam*>(CVXDynamicObject::GetObjectFromID(id));
  // A missing team and a team of a country that does not exist both leave owner null; the message
  // below tells them apart.
  CVXCountry* owner = team ? ExistingCountry(team->m_Country) : nullptr;
  if (owner == nullptr) {
    run.Problem(command, team ? "the team's country does not exist" : "no such team");
    return;
  }
  auto* event = new CVXDynamicIDEvent(static_cast<unsigned>(type), owner->GetID());
  event->GetBlock()->object = id;
  run.Send(event, CommandRoute::Post);
}

// ---- Unit models ----

void RunDivisionValue(CCommandRun& run, CVXCommand& command, int index) {
  // The table gives the statistic's index, and the result is of no use in a list run.
  DivisionValueEvents(run, command, index);
}

void RunNewModel(CCommandRun& run, CVXCommand& command, int) {
  auto* event = Make<CVXNewModelEvent>(run, _CVXEVT_NEW_UNIT_MODEL_);
  event->GetBlock()->model = Whole(command.value);
  event->GetBlock()->divisionType = static_cast<uint32_t>(command.which);
  // Brigade kinds and division types share the field above, so without this mark the number could
  // mean either.
  event->GetBlock()->brigade = command.whichIsBrigade ? 1 : 0;
  run.Send(event, CommandRoute::Process);
}

// The table's argument goes into the value field, so commands that differ only in that value share
// this executor.
void RunUnitType(CCommandRun& run, CVXCommand& command, int available) {
  auto* event = Make<CVXActivateDivisionTypeEvent>(run, _CVXEVT_ACTIVATE_UNIT_TYPE_);
  event->GetBlock()->divisionType = static_cast<uint32_t>(command.which);
  event->GetBlock()->value = static_cast<uint8_t>(available);
  event->GetBlock()->brigade = command.whichIsBrigade ? 1 : 0;
  run.Send(event, CommandRoute::Process);
}

void RunCarrier(CCommandRun& run, CVXCommand& command, int type) {
  auto* event = Make<CVXSetDivisionCarrierEvent>(run, type);
  event->GetBlock()->val = command.which;
  run.Send(event, CommandRoute::Post);
}

// The two indices come from different places: which from the script, index from the table. The
// change keeps its fraction.
void RunUnitModifier(CCommandRun& run, CVXCommand& command, int index) {
  auto* event = Make<CVXUnitModifierEvent>(run, _CVXEVT_UNIT_MODIFIER_);
  event->GetBlock()->change = command.value;
  event->GetBlock()->index1 = static_cast<uint32_t>(command.which);
  event->GetBlock()->index2 = static_cast<uint32_t>(index);
  run.Send(event, CommandRoute::Process);
}

// Here the event type itself says whether which is a brigade kind or a division type, where
// RunNewModel uses a mark in the block.
void RunScrapModel(CCommandRun& run, CVXCommand& command, int) {
  auto* event = Make<CVXIntFloatEvent>(
      run, command.whichIsBrigade ? _CVXEVT_SCRAP_BRIGADE_MODEL_ : _CVXEVT_SCRAP_DIVISION_MODEL_);
  event->GetBlock()->key = command.which;
  // The block's field is a float, but only a whole number is meant: 3.7 is sent as 3.0.
  event->GetBlock()->value = static_cast<float>(Whole(command.value));
  run.Send(event, CommandRoute::Process);
}
