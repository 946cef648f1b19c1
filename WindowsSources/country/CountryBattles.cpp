// A country's handling of battle results and changes of hands: won battles with their messages
// and war score, province control and ownership, ports taken, cores, victory points, and units
// that change sides.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/AIAgent.h"
#include "ai/AIRouter.h"
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryNews.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/Diplomacy.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"

namespace {

// Ceiling for the war score that both the battle and the province handlers store. It fits the
// uint8_t that holds a score.
constexpr int kMaxWarScore = 95;

// Gives an empty string where the database has no name, because SunkShipText appends the result to
// a std::string and appending a null pointer is undefined.
const char* Name(int id) {
  const char* name = CCountryDB::IDToName(id);
  return name ? name : "";
}

// The texts go to the news in the order a to e. Since e comes after the province number, a message
// that needs a fifth text passes it last; the others leave it null.
void Message(int type, int country, const char* a, const char* b, const char* c, const char* d,
             int province, const char* e = nullptr) {
  CountryNews::Show(type, country, province, {a, b, c, d, e});
}

// Accepts null and answers false for it, so callers can pass a country they have not checked.
bool PlayedHere(const CVXCountry* c) {
  return c != nullptr && (c->IsLocal() || c->IsControlledByLocal());
}

// Null means there is no diplomacy object or no war with the other country. Callers test the
// pointer before they touch the score or the date.
CVXWar* WarBetween(const CVXCountry& us, int other) {
  if (us.m_pDiplomacy == nullptr || us.m_pDiplomacy->GetWarID(other) == NOID) return nullptr;
  return us.m_pDiplomacy->GetWarWith(other);
}

// The won handler's sunk-ship text: a growable string, however many ships sank.
std::string SunkShipText(CVXCombat* combat, bool* listed) {
  // This text stands when there is no combat or its list of sunk ships is empty.
  std::string text = TextStrings.GetString("MESS_NOSUNK");
  *listed = false;
  if (combat == nullptr) return text;
  // One bucket per country, so the text groups ships by owner in order of country id, whatever
  // order they sank in.
  std::vector<std::vector<CDivision*>> ships(COUNTRY_COUNT);
  for (auto it = combat->GetSunkShips().Head(); !it.IsNone(); it = it.Next()) {
    // The combat holds ids, not pointers. An id that no longer resolves to a division, or whose
    // country is out of range, is left out.
    auto* ship = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(it.Get()));
    if (ship != nullptr && ship->country >= 0 && ship->country < COUNTRY_COUNT)
      ships[ship->country].push_back(ship);
  }
  // The heading depends on the list of ids, while the listed flag is set further down, once a
  // resolved ship is really written. The caller uses that flag to decide whether a strike is worth
  // a message.
  if (!combat->GetSunkShips().IsEmpty()) text = TextStrings.GetString("MESS_SUNKLIST");
  for (int country = 0; country < COUNTRY_COUNT; ++country) {
    if (ships[country].empty()) continue;
    *listed = true;
    // Each country with losses gets one line: country, " - ", then each ship with its short type
    // name in brackets, as in "X - A(BB), B(CA)." and a line break.
    text += Name(country);
    text += " - ";
    for (size_t i = 0; i < ships[country].size(); ++i) {
      if (i > 0) text += ", ";
      const CDivision* ship = ships[country][i];
      const char* shortName = CDivision::GetShortName(ship->type);
      text += ship->GetName();
      text += "(";
      text += shortName ? shortName : "";
      text += ")";
    }
    text += ".\n";
  }
  return text;
}

}  // namespace

// ---- Battle results ----

int CVXCountry::handleBattleWon(CVXBattleWonEvent* event) {
  const CVXBattleWonEventData* block = event->GetBlock();
  CProvince* province = CProvince::GetProvince(static_cast<int>(block->province));
  if (province == nullptr) return 3;
  // The losers are bounded by the count and by what the event holds.
  const int room =
      (event->GetDataSize() - static_cast<int>(offsetof(CVXBattleWonEventData, losers))) /
      static_cast<int>(sizeof(uint32_t));
  // Clamped both ways: a count of 9 in an event with room for 4 losers gives 4, and a count that
  // turns negative in the cast gives 0, so the loop below stays inside the event's data.
  const int count = std::max(0, std::min(static_cast<int>(block->count), room));
  // Just the low byte of the flag counts. The lead winner is the one that sends the losers'
  // messages and the report to onlookers, so that several winners of one battle do not repeat
  // them.
  const bool lead = (block->flag & 0xFF) != 0;
  // The combat may not be found. Then no message is shown, but the war scores below are still
  // raised.
  CVXCombat* combat = FindCombat(block->combat);
  bool listed = false;
  const std::string sunk = SunkShipText(combat, &listed);
  const int kind = combat ? combat->GetKind() : 0;
  // A strike on a port or an air base is reported only if at least one sunk ship was listed; other
  // kinds of combat are reported whatever was sunk.
  const bool show =
      combat != nullptr &&
      ((kind != COMBAT_NAVAL_PORT_STRIKE && kind != COMBAT_NAVAL_AIRBASE_STRIKE) || listed);
  // Message numbers for the loser, the winner and an onlooker. A kind that the switch does not
  // name leaves them at 0, which turns messages off below.
  int lossType = 0, winType = 0, otherType = 0;
  bool naval = false;
  switch (kind) {
    case COMBAT_AIR: lossType = 114, winType = 115, otherType = 125; break;
    case COMBAT_LAND: lossType = 116, winType = 117, otherType = 123; break;
    case COMBAT_NAVAL:
    case COMBAT_NAVAL_PORT_STRIKE:
    case COMBAT_NAVAL_AIRBASE_STRIKE:
      lossType = 118, winType = 119, otherType = 124, naval = true;
      break;
    default: break;
  }
  const bool messages = show && lossType != 0;
  const char* provinceName = province->GetName();
  const int self = GetCountryID();
  for (int i = 0; i < count; ++i) {
    const uint32_t id = block->losers[i];
    // The id is unsigned, so this one comparison covers the whole invalid range before the cast to
    // int.
    CVXCountry* loser = id < COUNTRY_COUNT ? CVXCountry::Get(static_cast<int>(id)) : nullptr;
    if (loser == nullptr) continue;
    // The loser's message is raised here, in the winner's handler, for a loser played on this
    // machine. The sunk-ship text is added for naval kinds alone.
    if (lead && messages && PlayedHere(loser))
      Message(lossType, loser->GetCountryID(), "", Name(self), provinceName,
              naval ? sunk.c_str() : nullptr, province->GetNumber());
    // A loser we have no war with gains us no score. The score is kept per opponent, indexed by
    // the loser's country id.
    if (CVXWar* war = WarBetween(*this, loser->GetCountryID())) {
      war->m_LastActionDate = CVXGame::GetCurrentDate();
      uint8_t& score = war->GetMyScore(self).m_Values[loser->GetCountryID()];
      // Three points for each loser entry, up to the ceiling: 40 becomes 43, and 93 becomes 95,
      // not 96. The sum is made in int, so it cannot wrap before the cap is applied.
      score = static_cast<uint8_t>(std::min(score + 3, kMaxWarScore));
    }
  }
  // The count is tested first, since losers[0] may be read only if the event holds an entry. The
  // winner's message names this first loser, however many there were.
  CVXCountry* first = count > 0 && block->losers[0] < COUNTRY_COUNT
                          ? CVXCountry::Get(static_cast<int>(block->losers[0]))
                          : nullptr;
  if (first != nullptr && messages) {
    const char* loserName = Name(first->GetCountryID());
    // A winner played here gets its own message whether or not it led. Otherwise the lead winner
    // raises the onlooker's version, which already uses four texts, so the ship list moves to the
    // fifth.
    if (PlayedHere(this))
      Message(winType, self, "", loserName, provinceName, naval ? sunk.c_str() : nullptr,
              province->GetNumber());
    else if (lead)
      Message(otherType, self, Name(self), Name(self), loserName, provinceName,
              province->GetNumber(), naval ? sunk.c_str() : nullptr);
  }
  return 3;
}

// The loser's message and the change in war score are both made in handleBattleWon, so there is
// nothing left to do on this side.
int CVXCountry::handleBattleLost(CVXBattleLostEvent*) { return 3; }
int CVXCountry::handleSiegeWon(CVXBattleWonEvent*) { return 3; }

int CVXCountry::handleSiegeLost(CVXBattleLostEvent* event) {
  if (CProvince* province = CProvince::GetProvince(static_cast<int>(event->GetBlock()->province)))
    (void)province->GetLandFortressLevel();
  return 3;
}

// ---- Control and ownership ----

int CVXCountry::handleProvinceChangeControl(CVXProvEvent* event) {
  CProvince* province = CProvince::GetProvince(static_cast<int>(event->GetBlock()->province));
  if (province == nullptr) return 3;
  // Read before SetController below replaces it: the war score, the port takeover, the message and
  // the AI notice all need the previous controller. It may be null.
  CVXCountry* old = province->GetController();
  const int self = GetCountryID();
  // The base's unit list is emptied before control passes. If the province has no air base the
  // cast gives null and the step is skipped.
  if (auto* base = dynamic_cast<CAirBase*>(province->GetAirBase())) base->m_Units.RemoveAll();
  // The ids first: on the host a cancellation may take the construction out of the list at once.
  std::vector<CVXID> works;
  if (const CVXConstructionList* list = province->GetConstructions())
    for (auto it = list->Head(); !it.IsNone(); it = it.Next()) works.push_back(it.Get()->GetID());
  for (const CVXID& id : works) CancelConstruction(id);
  // Taking a province from an enemy refreshes the war's last action date but adds no points: a
  // score of 50 stays 50, and one above 95 is brought down to 95.
  if (old != nullptr && IsEnemy(old->GetCountryID())) {
    if (CVXWar* war = WarBetween(*this, old->GetCountryID())) {
      war->m_LastActionDate = CVXGame::GetCurrentDate();
      uint8_t& score = war->GetMyScore(self).m_Values[old->GetCountryID()];
      score = static_cast<uint8_t>(std::min(static_cast<int>(score), kMaxWarScore));
    }
    // Raised ahead of SetController, because handlePortTakeover gives up unless the losing country
    // still controls the province. The event goes to the old controller and carries our id as the
    // taker.
    if (CVXGame::IsHost() && province->HasPort() && province->GetPort() != nullptr &&
        !province->GetPort()->GetUnits().IsEmpty()) {
      auto* takeover = new CVXPortTakeoverEvent(_CVXEVT_PORT_TAKEOVER_, old->GetID());
      takeover->GetBlock()->province = static_cast<uint32_t>(province->GetNumber());
      takeover->GetBlock()->value = static_cast<uint32_t>(self);
      ProcessLocalEvent(takeover);
    }
  }
  CVXCountry* owner = province->GetOwner();
  CVXCountry* taker = this;
  // Rebels who drive out an occupier hand control to the owner. If A owns a province that B holds,
  // a rebel success gives it to A; if A both owns and holds it, the rebels keep it.
  if (self == REBEL_COUNTRY && owner != old) {
    taker = owner;
  } else if (owner != nullptr && m_pDiplomacy != nullptr &&
             m_pDiplomacy->AreWeAllied(owner->GetCountryID()) && owner != this &&
             !IsEnemy(owner->GetCountryID())) {
    // The land belongs to an ally who is not also our enemy, so GetBestOccupier decides who
    // controls it instead of it falling to us at once.
    taker = province->GetBestOccupier(this);
  }
  // No message if control ends up with the country that already had it. The text names this
  // country as the one that took the province, even where the taker is another.
  if (old != nullptr && taker != old && PlayedHere(old))
    Message(113, old->GetCountryID(), "", province->GetName(), Name(self), nullptr,
            province->GetNumber());
  // The flag is inverted on the way in: 0 in the event passes true.
  province->SetController(taker, event->GetBlock()->flag == 0);
  WORLD_SHOW(RecolourMap, 2);
  if (gWorldLinks.InvalidateMap) gWorldLinks.InvalidateMap();
  if (CVXGame::IsHost()) {
    // Units still in the port after the takeover event are moved out to its sea zone. This comes
    // after the change of control and is done by the host alone.
    if (province->HasPort() && province->GetPort() != nullptr)
      province->GetPort()->GetUnits().MoveUnitsTo(province->GetPortSeaZone(), CDate{});
    if (old != nullptr)
      CAIRouter::Notify(AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED,
                        &CAISubscriber::NotifyProvinceControllerChanged, *old, *province);
  }
  return 3;
}

// Runs for the country that loses the port. The dice are rolled on the host alone, and the results
// go out as global events.
int CVXCountry::handlePortTakeover(CVXPortTakeoverEvent* event) {
  if (!CVXGame::IsHost()) return 3;
  CProvince* province = CProvince::GetProvince(static_cast<int>(event->GetBlock()->province));
  const uint32_t takerId = event->GetBlock()->value;
  if (province == nullptr || !province->HasPort() || province->GetPort() == nullptr ||
      province->GetController() != this || takerId >= COUNTRY_COUNT)
    return 3;
  // In a civil war between the two countries the scuttling branch is closed, while capture stays
  // possible.
  const bool civilWar = HasCivilWar(static_cast<CVXCountryID>(takerId));
  // Our units are copied out first, because the events raised below may change the port's own list
  // while it is being walked.
  CList<CVXUnit*> ours;
  for (auto it = province->GetPort()->GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() == this) ours.AddTail(it.Get());
  for (auto it = ours.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const int ships = unit->GetSize();
    // Each ship adds 5 to a roll of 0 to 99, so larger fleets escape. One ship is captured on
    // rolls 0 to 4 and scuttled on 5 to 9. Two ships start at 10, so they can only be scuttled, on
    // rolls 0 to 4. From three ships the sum is at least 15 and nothing happens.
    const int r = vxrand() % 100 + 5 * ships;
    if (r <= 9 && ships >= 1) {
      // Addressed to the taker, since handleSwitchAllegiance runs as the country that receives the
      // unit.
      auto* capture = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CVXID(ID_COUNTRY, takerId));
      capture->GetBlock()->unit = unit->CVXDynamicObject::GetID();
      ProcessGlobalEvent(capture);
    } else if (r <= 14 && !civilWar) {
      // Addressed to this country, which still owns the unit it destroys.
      auto* scuttle = new CVXUnitEvent(_CVXEVT_UNITDELETE_, GetID());
      scuttle->GetBlock()->unit = unit->CVXDynamicObject::GetID();
      scuttle->GetBlock()->flag1 = 1;
      ProcessGlobalEvent(scuttle);
    }
  }
  return 3;
}

int CVXCountry::handleProvinceChangeOwner(CVXProvEvent* event) {
  CProvince* province = CProvince::GetProvince(static_cast<int>(event->GetBlock()->province));
  // A province we already own is left alone, so a repeated event does not conquer it again or
  // clear its nationalism a second time.
  if (province == nullptr || province->GetOwner() == this) return 3;
  province->Conquer(this, false);
  province->ClearNationalism();
  return 3;
}

int CVXCountry::handleAddCore(CVXProvEvent* event) {
  const int province = static_cast<int>(event->GetBlock()->province);
  // A number that names no province, or one already on the list, is ignored. The slot owners are
  // marked as changed just when the list really grows.
  if (CProvince::GetProvince(province) != nullptr && !m_NationalProvinces.Contains(province)) {
    m_NationalProvinces.AddTail(province);
    SlotOwners::MarkChanged();
  }
  return 3;
}

int CVXCountry::handleRemoveCore(CVXProvEvent* event) {
  // The removal is not tested first: the change is marked even if the province was not a core.
  m_NationalProvinces.Remove(static_cast<int>(event->GetBlock()->province));
  SlotOwners::MarkChanged();
  return 3;
}

int CVXCountry::handleProvinceKeypoints(CVXProvinceKeypointsEvent* event) {
  CProvince* province = CProvince::GetProvince(static_cast<int>(event->GetBlock()->province));
  // The event carries a difference, not a new total: 5 points and a change of -2 leave 3.
  if (province != nullptr)
    province->SetVictoryPoints(province->GetVictoryPoints() + event->GetBlock()->change);
  return 3;
}

// ---- A unit changing sides ----

int CVXCountry::handleSwitchAllegiance(CVXUnitEvent* event) {
  // This country is the new owner. A unit already being deleted is left out, so it is not entered
  // in our lists on its way out.
  CVXUnit* unit =
      dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(event->GetBlock()->unit));
  if (unit == nullptr || unit->isBeingDeleted) return 3;
  CVXCountry* old = unit->GetCountry();
  const uint8_t keepCommander = event->GetBlock()->flag1;
  const uint8_t reequip = event->GetBlock()->flag2;
  if (const auto* fleet = dynamic_cast<const CVXNavalUnit*>(unit)) {
    // The cargo follows the fleet to its new owner.
    std::vector<CVXUnit*> cargo;
    // The cargo is copied into a vector before any event is raised, because handling those events
    // may alter the fleet's lists.
    for (auto it = fleet->carriedLand.Head(); !it.IsNone(); it = it.Next())
      cargo.push_back(it.Get());
    for (auto it = fleet->carriedAir.Head(); !it.IsNone(); it = it.Next())
      cargo.push_back(it.Get());
    for (CVXUnit* carried : cargo) {
      auto* follow = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, GetID());
      follow->GetBlock()->unit = carried->CVXDynamicObject::GetID();
      // Both flags are passed on, so commanders and divisions aboard are treated like those of the
      // fleet.
      follow->GetBlock()->flag1 = keepCommander;
      follow->GetBlock()->flag2 = reequip;
      ProcessLocalEvent(follow);
    }
  }
  if (CVXLeader* commander = unit->GetOwnCommander()) {
    // Without the flag the leader stays behind: he goes back on the old country's list if missing
    // there, and the link is cut from both ends so neither side keeps a pointer to the other. With
    // the flag he changes country and keeps his command.
    if (keepCommander == 0) {
      if (old != nullptr && !old->m_Leaders.Contains(commander)) {
        old->m_Leaders.AddTail(commander);
        ListsGrew();
      }
      commander->SetUnit(nullptr);
      unit->SetCommander(nullptr);
    } else {
      commander->SetCountry(this);
    }
  }
  if (old != nullptr) {
    old->GetUnits().Remove(unit);
    // The unit is dropped from the selection as well if the old country is not run by the
    // computer.
    if (gCountryControl[old->GetCountryID()] != CONTROL_COMPUTER) old->DeselectUnit(unit);
  }
  unit->SetCountry(this);
  if (reequip != 0) {
    unit->SetOriginalOwner(CVXUnit::NO_COUNTRY);
    for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
      CDivision* division = it.Get();
      // Saved before Init sets the division up again from the template, then put back below.
      const float strength = division->strength;
      const float organisation = division->organisation;
      division->SetCountry(this);
      // The template is looked up among this country's own. If there is none for the type and
      // model, the division changes country but keeps its present values.
      if (CDivisionTemplate* model = FindTemplate(division->type, division->model)) {
        division->Init(model, division->extra, division->brigade_model, false);
        // Strength may not exceed the new model's maximum: 100 under a maximum of 80 becomes 80.
        // Organisation returns as it was.
        division->strength = std::min(strength, division->max_strength);
        division->organisation = organisation;
      }
    }
  }
  // The test keeps the unit from being listed twice if it is already ours.
  if (!GetUnits().Contains(unit)) {
    GetUnits().AddTail(unit);
    ListsGrew();
  }
  if (CVXGame::IsHost()) {
    // The gaining AI takes the unit over; failing that, a computer-run old owner lets it go;
    // failing both, the agent pointer is cleared. IsAI is asked first because the static_cast
    // relies on it.
    if (gCountryControl[GetCountryID()] == CONTROL_COMPUTER && IsAI())
      static_cast<CVXAI*>(this)->GainUnit(*unit);
    else if (old != nullptr && gCountryControl[old->GetCountryID()] == CONTROL_COMPUTER)
      CAIAgent::LoseUnit(*unit);
    else
      unit->agent = nullptr;
  }
  const int location = unit->GetLocation();
  unit->SetInProvince(location);
  // A unit that changed sides may now stand among enemies, so the combat server is told of it as
  // if it had just arrived. Location 0 is left out.
  if (location != 0) CVXCombatServer::NewUnitArrived(unit, location);
  return 3;
}
