// The battle and bombardment windows and their division rows: what they show of the combat, the
// modifiers in force, the naval positions and their tool tips.
#include "infowindows/BattleWindow.h"

#include <cstdio>
#include <string>

#include "combat/Combat.h"
#include "combat/CombatEvent.h"
#include "combat/Combatant.h"
#include "combat/NavalCombat.h"
#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Palette.h"
#include "infowindows/CombatListWindow.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace {

// The battle window and its rows share one tool tip buffer.
char gBattleText[8192];

// Ties a modifier to its icon file and to the text key of its tool tip. A row's index is also the
// index of its sprite in _pIcons, so the table can be reordered freely but the two are always
// walked together.
struct ModifierRow {
  int modifier;
  const char* icon;
  const char* key;
};

// The modifiers in the order their lines are shown: 0 to 39, then 49, 45, 46, 47, 40 to 44.
constexpr ModifierRow kModifierRows[CBattleWindow::kIcons] = {
    {BM_AMPH_PENALTY, "amph_penalty.bmp", "CRB_AMPH"},
    {BM_BASE_PROXIMITY, "base_proximity.bmp", "CRB_BASE"},
    {BM_BLIZZARD, "Blizzard.bmp", "CRB_BLI"},
    {BM_CARRIER_DOCTRINE, "Carrier_doctrine.bmp", "CRB_CARR"},
    {BM_DISSENT, "dissent.bmp", "CRB_DISSENT"},
    {BM_DIVISION_PENALTY, "division_penalty.bmp", "CRB_DIVPEN"},
    {BM_DUGIN_MODIFIER, "dugin_modifier.bmp", "CRB_DUG"},
    {BM_ENCIRCLEMENT_PENALTY, "encirclement_penalty.bmp", "CRB_ENCIRCLE"},
    {BM_ENVELOPMENT_PENALTY, "envelopment_penalty.bmp", "CRB_ENVELOP"},
    {BM_FOREST, "forest.bmp", "CRB_FOREST"},
    {BM_FORT_MODIFIER, "fort_modifier.bmp", "CRB_FORT"},
    {BM_FROZEN, "frozen.bmp", "CRB_FROZEN"},
    {BM_HQ_NEARBY, "HQ_nearby.bmp", "CRB_HQ"},
    {BM_JUNGLE, "jungle.bmp", "CRB_JUNGLE"},
    {BM_LEADER_BONUS, "Leader_bonus.bmp", "CRB_LEADER"},
    {BM_MARSH, "marsh.bmp", "CRB_MARSH"},
    {BM_MOUNTAIN, "mountain.bmp", "CRB_MOUNTAIN"},
    {BM_HILLS, "hills_modifier.bmp", "CRB_HILLS"},
    {BM_MUDDY, "muddy.bmp", "CRB_MUDDY"},
    {BM_NIGHT_MODIFIER, "night_modifier.bmp", "CRB_NIGHT"},
    {BM_PARATROOP_PENALTY, "paratroop_penalty.bmp", "CRB_PARATROOP"},
    {BM_RAIN, "rain.bmp", "CRB_RAIN"},
    {BM_RIVER_PENALTY, "river_penalty.bmp", "CRB_RIVER"},
    {BM_SNOW, "snow.bmp", "CRB_SNOW"},
    {BM_STORM_MODIFIER, "storm_modifier.bmp", "CRB_STORM"},
    {BM_URBAN, "urban.bmp", "CRB_URBAN"},
    {BM_SHORE_BOMBARD, "shore_bombard.bmp", "CRB_SHORE"},
    {BM_NIGHT_FLYER, "night_flyer.bmp", "CRB_NIGHTF"},
    {BM_OFFENSIVE_DOCTRINE, "offensive_doctrine.bmp", "CRB_OFFDOC"},
    {BM_DEFENSIVE_DOCTRINE, "defensive_doctrine.bmp", "CRB_DEFDOC"},
    {BM_SUPERIOR_TACTITIAN, "superior_tactitian.bmp", "CRB_SUPTAC"},
    {BM_STACKING_PENALTY, "stacking_penalty.bmp", "CRB_STAPEN"},
    {BM_DIFFICULTY, "difficulty.bmp", "CRB_DIFFIC"},
    {BM_LACK_OF_SUPPLIES, "lack_of_supplies.bmp", "CRB_LACKOF"},
    {BM_DESERT, "desert.bmp", "CRB_DESERT"},
    {BM_WEATHER_EQ, "weather_eq.bmp", "CRB_WEATEQ"},
    {BM_MINISTER_MODS, "cos_defence.bmp", "CRB_MINMOD"},
    {BM_PANZER_LEADER, "panzer_leader.bmp", "CRB_PNZLDR"},
    {BM_COMMANDO, "commando.bmp", "CRB_COMAND"},
    {BM_SEAWOLF, "seawolf.bmp", "CRB_SEAWOL"},
    {BM_AIRCOMBAT, "aircombat.bmp", "CRB_AIRCOMBAT"},
    {BM_EXPERIENCE, "experience.bmp", "CRB_EXPERI"},
    {BM_INTERCEPT, "intercept.bmp", "CRB_INTERC"},
    {BM_MISSION_EFFICIENCY, "mission_efficiency.bmp", "CRB_MISEFF"},
    {BM_MULTIPLE, "multiple.bmp", "CRB_MULTIP"},
    {BM_SURPRISE, "surprise_penalty.bmp", "CRB_SURPNL"},
    {BM_RADAR_STATION, "radar_station.bmp", "CRB_RDRSTN"},
    {BM_COMBINED_ARMS, "combined_arms.bmp", "CRB_COMARM"},
    {BM_BETTER_COMBINED_ARMS, "better_combined_arms.bmp", "CRB_BCOMAR"},
};

// Indexed by the kind of the combat event, so the order has to follow those numbers. Draw checks
// for 0 to 6 before using it.
const char* kEventPictures[7] = {"gfx\\interface\\ill_battle_event_counterattack.bmp",
                                 "gfx\\interface\\ill_battle_event_assault.bmp",
                                 "gfx\\interface\\ill_battle_event_encirclement.bmp",
                                 "gfx\\interface\\ill_battle_event_ambush.bmp",
                                 "gfx\\interface\\ill_battle_event_delay.bmp",
                                 "gfx\\interface\\ill_battle_event_withdrawal.bmp",
                                 "gfx\\interface\\ill_battle_event_breakthrough.bmp"};

// Asked both when the attackers' rows are built and when their number is checked, so that the two
// agree on who is listed.
bool CarriersOnly(int kind) {
  return kind == COMBAT_NAVAL_PORT_STRIKE || kind == COMBAT_NAVAL_AIRBASE_STRIKE;
}

// Parks a sprite where it isn't seen. The negative x also serves as a mark: the modifier icons are
// drawn and given tips only while their x is 0 or more.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-100, -100); }

// The sprites lie in one flat array with MODEL_SPRITE_COLUMNS entries per division type, so type
// 2, model 3 is at 2 * MODEL_SPRITE_COLUMNS + 3. Both numbers are checked first, since a model
// past its row would land in the next type's. The result can be null.
CSprite* ModelPicture(const CDivision& d) {
  const CVXCountry* owner = d.GetCountry();
  if (owner == nullptr || d.type < 0 || d.type >= DIV_NONE || d.model < 0 ||
      d.model >= MODEL_SPRITE_COLUMNS)
    return nullptr;
  return owner->m_ModelSprites[d.type * MODEL_SPRITE_COLUMNS + d.model];
}

void SetShield(CSprite* shield, int country) {
  shield->SetBitmap(CVXCountry::GetShieldName(country));
  shield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
  shield->SetTotalFrames(4);
  shield->SetScale(0);
}

}  // namespace

// ---- The division row ----

CIWBattleSlot::CIWBattleSlot(CDivision* division, CVXCombat* combat)
    : _pPicture(new CSprite),
      _pFireStatus(new CSprite("gfx\\interface\\icon_naval_firestatus.bmp")),
      _pBrigade(new CSprite("gfx\\interface\\auxiliary.bmp")),
      _pPlate(new CVXBtn("gfx\\interface\\plate_division_small.bmp", 0, 0)),
      _Division(division ? division->GetID() : NOID),
      _Combat(combat ? combat->GetID() : NOID),
      _pOrg(new CSprite("gfx\\interface\\org_meter.bmp")),
      _pStrength(new CSprite("gfx\\interface\\mor_meter.bmp")) {
  // Loads the country's picture again by file name into the row's own sprite. The row can then
  // move and delete it without touching the one the country holds.
  if (division)
    if (CSprite* model = ModelPicture(*division))
      if (model->GetFileName()) _pPicture->SetBitmap(model->GetFileName());
  _pFireStatus->SetTotalFrames(4);
  _pFireStatus->SetWholeBox(true);
  _pBrigade->SetLocalPalette(CPalette::FindPalette("auxiliary_palette.bmp"));
  _pBrigade->SetTotalFrames(15);
  if (division) _pBrigade->SetFrame(division->extra);
  _pOrg->SetTotalFrames(26);
  _pStrength->SetTotalFrames(26);
  // Everything waits off screen until Draw gives it a place, so the tool tip's hit test on the
  // fire status has no stale position to match.
  for (CSprite* s : {_pPicture, _pFireStatus, _pBrigade, _pOrg, _pStrength}) OffScreen(s);
}

CIWBattleSlot::~CIWBattleSlot() {
  // All of these were made by the constructor; the division and the battle are held as ids and are
  // not the row's to delete.
  for (CSprite* s : {_pPicture, _pFireStatus, _pBrigade, _pOrg, _pStrength}) delete s;
  delete _pPlate;
}

// Looks the division up by id on each call instead of keeping a pointer. The result is null when
// the id leads to no division, and both Draw and the tool tip check for that before going on.
CDivision* CIWBattleSlot::GetDivision() const {
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
}

CVXCombat* CIWBattleSlot::GetCombat() const {
  return dynamic_cast<CVXCombat*>(CVXDynamicObject::GetObjectFromID(_Combat));
}

int CIWBattleSlot::Draw(CVXDrawType type) {
  CDivision* d = GetDivision();
  CVXCombat* combat = GetCombat();
  // A row whose division or battle can't be found draws nothing at all, not even its plate.
  if (d == nullptr || combat == nullptr) return 0;
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  // The plate goes first because the picture, the meters and the icons are drawn on top of it.
  _pPlate->Draw(type);
  _pPicture->MoveTo(x + 2, y + 2);
  _pPicture->Draw(type);
  _pStrength->SetFrame(iw::MeterFrame(d->strength));
  _pStrength->DrawAt(x + 56, y + 4);
  _pOrg->SetFrame(iw::MeterFrame(d->organisation));
  _pOrg->DrawAt(x + 64, y + 4);
  float distance = 0, a = 0, b = 0;
  // The fire status is for ships in a battle that has a naval state; other rows show their brigade
  // in that corner. The cast below relies on the IsNaval test.
  if (d->IsNaval() && combat->GetNavalState(distance, a, b)) {
    const auto* ship = static_cast<const CNavalDivision*>(d);
    CDivision* target = d->GetLastTarget();
    // Frames: 0 when the ship can't shoot at the present distance, 3 when it has no target or may
    // not fire, 2 when its target belongs to a country that isn't an enemy, and 1 otherwise. The
    // tests run in that order, so distance outranks the rest, and the target is known to exist
    // before its country is asked for.
    int frame = 1;
    if (!ship->CanShootAtDistance(distance))
      frame = 0;
    else if (target == nullptr || !d->MayFireInCombat())
      frame = 3;
    else if (d->GetCountry() && target->GetCountry() &&
             !d->GetCountry()->IsEnemy(target->GetCountry()->GetCountryID()))
      frame = 2;
    _pFireStatus->SetFrame(frame);
    _pFireStatus->DrawAt(x + 60, y + 32);
  } else {
    // Moved away so that the tool tip's Within test doesn't find it on a row that shows no fire
    // status.
    OffScreen(_pFireStatus);
    if (d->extra != EXTRA_NONE)
      _pBrigade->DrawAt(x + 56, y + 32);
    else
      OffScreen(_pBrigade);
  }
  return 0;
}

const char* CIWBattleSlot::GetInstantRollover(int x, int y) {
  CDivision* d = GetDivision();
  CVXCombat* combat = GetCombat();
  if (d == nullptr || combat == nullptr || d->GetUnit() == nullptr) return nullptr;
  // Has to come before the division's attack and defence modifiers and its modifier list are read
  // further down.
  combat->CalculateModifiers();
  std::string text = d->GetName() ? d->GetName() : "";
  char line[512];
  const char* model = d->GetCountry() ? d->GetCountry()->GetModelName(d->type, d->model) : "";
  std::snprintf(line, sizeof line, "\n(%s)\n", model);
  text += line;
  CVXUnit* unit = d->GetUnit();
  // The origin is given when a land division's unit stands in another province than the one fought
  // over.
  if (d->IsLand() && unit->GetLocation() != combat->GetProvinceID()) {
    CProvince* from = unit->GetProvince();
    text += iw::Format(line, sizeof line, iw::Text("BATTLE_ORIGIN"),
                       from && from->GetName() ? from->GetName() : "");
  }
  // A division that may not fire gets the reason in place of its modifiers: one text for
  // transports, another for all other types.
  if (!d->MayFireInCombat()) {
    text += iw::Text(d->type == DIV_TRANSPORT ? "TRANSPORT_MAY_NOTFIRE" : "ZEROORG_MAY_NOTFIRE");
  } else {
    // Modifiers are fractions and shown as percentages, so 0.25 appears as 25. The cast to double
    // matches what the format functions take for a floating-point value.
    text += iw::Format(line, sizeof line, iw::Text("BATTLE_ATTACKMOD"),
                       static_cast<double>(d->m_AttackModifier * 100.0f));
    text += iw::Format(line, sizeof line, iw::Text("BATTLE_DEFENDMOD"),
                       static_cast<double>(d->m_DefenceModifier * 100.0f));
    text += std::string(26, '-') + "\n";
    for (auto it = d->m_BattleModifiers.Head(); !it.IsNone(); it = it.Next()) {
      const sBattleModInfo* m = it.Get();
      // The plus sign is added by hand because %.2f writes only a minus: 0.125 becomes +12.50,
      // -0.1 becomes -10.00, and zero has no sign.
      std::snprintf(line, sizeof line, "%s: %s%.2f\n",
                    iw::Text(CVXCombat::GetModifierName(m->modifier)), m->value > 0.0f ? "+" : "",
                    static_cast<double>(m->value * 100.0f));
      text += line;
    }
    float distance = 0, a = 0, b = 0;
    // The distance details appear only with the mouse on the fire status icon. GetNavalState fills
    // in distance as part of this condition, so it has to run before CanShootAtDistance uses the
    // value.
    if (_pFireStatus->Within(x, y) && combat->GetNavalState(distance, a, b) && d->IsNaval()) {
      const auto* ship = static_cast<const CNavalDivision*>(d);
      // Scaled by 100 like the distance the window prints in km, so the two figures can be
      // compared.
      const double reach = ship->GetMinimumDistance() * 100.0f;
      if (!ship->CanShootAtDistance(distance)) {
        text += iw::Format(line, sizeof line, iw::Text("OUTOFDISTANCE"), reach);
      } else {
        text += iw::Format(line, sizeof line, iw::Text("INDISTANCE"), reach);
        CDivision* target = d->GetLastTarget();
        text += target ? iw::Format(line, sizeof line, iw::Text("FIRESAT"),
                                    target->GetName() ? target->GetName() : "")
                       : iw::Text("NOTARGET");
      }
    }
  }
  // The text is built in a local string, so it is copied to the shared buffer to outlive the call;
  // the next tip written there replaces it. Going through %s keeps percent signs in names and
  // texts from being read as formats.
  return iw::Format(gBattleText, sizeof gBattleText, "%s", text.c_str());
}

// ---- The window ----

CBattleWindow::CBattleWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pKind(new CSprite),
      _pUnitBackground(new CSprite("gfx\\interface\\bg_combat_unit.bmp")),
      _pAttackerShield(new CSprite),
      _pDefenderShield(new CSprite),
      _pAttackers(new CNewListBox(96, 280, LISTBOX_DEFAULT, 0)),
      _pDefenders(new CNewListBox(96, 280, LISTBOX_DEFAULT, 0)),
      _pEventBackground(new CSprite("gfx\\interface\\bg_combat_event.bmp")) {
  for (int i = 0; i < 7; ++i) _pEvents[i] = new CSprite(kEventPictures[i]);
  // Sprite i belongs to row i of kModifierRows; AddModifiers depends on this pairing.
  for (int i = 0; i < kIcons; ++i) {
    char file[128];
    std::snprintf(file, sizeof file, "gfx\\interface\\%s", kModifierRows[i].icon);
    _pIcons[i] = new CSprite(file);
    OffScreen(_pIcons[i]);
  }
  OffScreen(_pEventBackground);
}

CBattleWindow::~CBattleWindow() {
  delete _pProvince;
  for (CSprite* s :
       {_pKind, _pUnitBackground, _pAttackerShield, _pDefenderShield, _pEventBackground})
    delete s;
  for (CSprite* s : _pEvents) delete s;
  // The entries in _Modifiers point at these same sprites and don't own them, so they are deleted
  // here and nowhere else in the destructor.
  for (CSprite* s : _pIcons) delete s;
  delete _pAttackers;
  delete _pDefenders;
  delete _pAttackerLeader;
  delete _pDefenderLeader;
}

// Null before a battle has been chosen, and also when the stored id no longer leads to one. Draw
// and the tool tip then do nothing, and Update leaves the window.
CVXCombat* CBattleWindow::GetCombat() const {
  if (_Combat == NOID) return nullptr;
  return dynamic_cast<CVXCombat*>(CVXDynamicObject::GetObjectFromID(_Combat));
}

void CBattleWindow::InitState() {
  // Cleared first, so that leaving early below doesn't keep the battle of an earlier visit.
  _Combat = NOID;
  CVXCombat* combat = nullptr;
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  // With no units selected the battle is the one the player picked. Otherwise the first selected
  // unit decides: its first combat if it has one, else its bombardment, which may be null.
  if (selection == nullptr || selection->IsEmpty()) {
    if (_pPlayer)
      combat = dynamic_cast<CVXCombat*>(
          CVXDynamicObject::GetObjectFromID(_pPlayer->GetSelectedBattle()));
  } else {
    CVXUnit* unit = selection->Head().Get();
    combat = !unit->combats.IsEmpty() ? unit->combats.Head().Get() : unit->bombardment;
  }
  // With nothing to show, the player goes to the list of combats, and the shields, leaders and
  // rows are left as they were.
  if (combat == nullptr) {
    if (_pPlayer) _pPlayer->SwitchState(PS_COMBAT_LIST);
    return;
  }
  if (CVXCountry* lead = combat->GetAttacker()->GetLeaderCountry())
    SetShield(_pAttackerShield, lead->GetCountryID());
  CVXCountry* defender = combat->GetDefender()->GetLeaderCountry();
  // Strategic bombing, or a defending side without a leader country, shows the shield of whoever
  // controls the province.
  if (combat->GetKind() == COMBAT_STRATEGIC_BOMBER || defender == nullptr) {
    if (CVXCountry* controller = combat->GetProvince().GetController())
      SetShield(_pDefenderShield, controller->GetCountryID());
  } else {
    SetShield(_pDefenderShield, defender->GetCountryID());
  }
  InitLeaderButton(&_pAttackerLeader, combat->GetAttacker()->GetLeader());
  InitLeaderButton(&_pDefenderLeader, combat->GetDefender()->GetLeader());
  // Paired with the SoundOff in EndState.
  combat->SoundOn();
  // Must be set before BuildDivisionLists, because BuildDivisionList finds the battle through
  // GetCombat and would leave both lists empty.
  _Combat = combat->GetID();
  // Land, naval and air combat have pictures of their own; every other kind shares the bombing
  // one.
  const char* kind = combat->GetKind() == COMBAT_LAND    ? "gfx\\interface\\ill_battle_land.bmp"
                     : combat->GetKind() == COMBAT_NAVAL ? "gfx\\interface\\ill_battle_naval.bmp"
                     : combat->GetKind() == COMBAT_AIR   ? "gfx\\interface\\ill_battle_air.bmp"
                                                         : "gfx\\interface\\ill_battle_bombing.bmp";
  _pKind->SetBitmap(kind);
  BuildDivisionLists(combat);
  // The window can be entered many times, so the slot from the previous battle is deleted before a
  // new one is made.
  delete _pProvince;
  _pProvince = new CIWProvSlot(combat->GetProvinceID(), true);
}

void CBattleWindow::EndState() {
  // The battle may be gone by the time the window closes, in which case there is no sound to
  // switch off here.
  if (CVXCombat* combat = GetCombat()) combat->SoundOff();
}

void CBattleWindow::BuildDivisionLists(CVXCombat* combat) {
  // The last argument marks the attacking side, the one that the carriers-only rule applies to.
  BuildDivisionList(_pAttackers, combat->GetAttacker()->GetUnits(), true);
  BuildDivisionList(_pDefenders, combat->GetDefender()->GetUnits(), false);
}

void CBattleWindow::BuildDivisionList(CNewListBox* list, CVXUnitList* units, bool attacker) {
  list->ClearSelection();
  // Emptied before the checks below, so a side without units, or a missing battle, shows an empty
  // list and not old rows.
  iw::ClearList(list);
  list->ResetPos();
  CVXCombat* combat = GetCombat();
  if (units == nullptr || combat == nullptr) return;
  CList<CDivision*> ordered;
  for (auto u = units->Head(); !u.IsNone(); u = u.Next())
    for (auto it = u.Get()->Head(); !it.IsNone(); it = it.Next()) {
      CDivision* d = it.Get();
      // In port and airbase strikes the attacker's other ships are left out. ExpectedAttackers has
      // to apply the same rule.
      if (attacker && CarriersOnly(combat->GetKind()) && d->type != DIV_CARRIER) continue;
      // Insertion sort by falling naval importance. Passing over equal values keeps ties in their
      // original order: 3, 5, 3 arriving in turn gives 5, then the first 3, then the second.
      auto at = ordered.Head();
      while (!at.IsNone() && at.Get()->GetNavalImportance() >= d->GetNavalImportance())
        at = at.Next();
      if (at.IsNone())
        ordered.AddTail(d);
      else
        ordered.InsertBefore(d, at);
    }
  // Rows are made once the order is settled, because they are simply added at the end of the list.
  for (auto it = ordered.Head(); !it.IsNone(); it = it.Next())
    list->AddTail(new CIWBattleSlot(it.Get(), combat));
  list->ResetPos();
}

// Gives the number of rows BuildDivisionList should have made for the attackers. Update compares
// it with the list's size, so if the two counted differently the lists would be rebuilt on every
// event.
int CBattleWindow::ExpectedAttackers(CVXCombat& combat) {
  CVXUnitList* units = combat.GetAttacker()->GetUnits();
  if (units == nullptr) return 0;
  if (!CarriersOnly(combat.GetKind())) return units->GetTotalSize();
  int carriers = 0;
  for (auto u = units->Head(); !u.IsNone(); u = u.Next())
    for (auto it = u.Get()->Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->type == DIV_CARRIER) ++carriers;
  return carriers;
}

void CBattleWindow::AddModifiers(CVXCombat* combat) {
  _Modifiers.RemoveAll();
  // Draw calls this each time, so all icons are parked first; one whose modifier has ended then
  // disappears by not being placed again.
  for (CSprite* icon : _pIcons) OffScreen(icon);
  int n = 0;
  for (int i = 0; i < kIcons; ++i) {
    if (!combat->HasModifierFlag(static_cast<BattleModifier>(kModifierRows[i].modifier))) continue;
    _Modifiers.AddTail(CBattleModifier{_pIcons[i], kModifierRows[i].key});
    // Ten icons fit in the row. Later ones still enter _Modifiers but stay off screen, where the x
    // test in Draw and in the tool tip skips them.
    if (n < 10) {
      // Fans out from the middle, alternating right and left in steps of 24: n = 0, 1, 2, 3, 4
      // gives x = 128, 104, 152, 80, 176. The ends are 224 for n = 8 and 8 for n = 9.
      const int x = n % 2 == 0 ? 128 + 24 * (n / 2) : 128 - 24 * ((n + 1) / 2);
      _pIcons[i]->MoveTo(x, 280);
    }
    ++n;
  }
}

int CBattleWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  CVXCombat* combat = GetCombat();
  if (combat == nullptr) return 0;
  _pUnitBackground->DrawAt(8, 112);
  // The picture of a running event takes the place of the one for the kind of battle. An event
  // kind outside 0 to 6 draws neither.
  if (CCombatEvent* event = combat->GetCombatEvent()) {
    const int kind = event->GetKind();
    if (kind >= 0 && kind < 7) _pEvents[kind]->DrawAt(64, 136);
  } else {
    _pKind->DrawAt(64, 136);
  }
  // Has to run before the loop below, which draws what it has just placed.
  AddModifiers(combat);
  for (auto it = _Modifiers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get().icon->GetX() >= 0) it.Get().icon->Draw(type);
  _Progress.ReDraw(combat->GetProgress());
  // Subtracting half the bar's width centres it on x = 128, the same middle the icons and centred
  // texts use.
  _Progress.DrawAt(128 - _Progress.GetWidth() / 2, 312);
  if (_pProvince) {
    _pProvince->MoveTo(16, 113);
    _pProvince->Draw(type);
  }
  // Parked on every pass and placed again only for a land battle with an event, so its tool tip
  // can't answer after the event is over.
  OffScreen(_pEventBackground);
  char text[64];
  float distance = 0, attacker = 0, defender = 0;
  // The three values come from one call, as fractions or units scaled by 100 for display: a
  // distance of 0.5 prints as 50.0km. Positions below are percentages, attacker on the left and
  // defender on the right.
  if (combat->GetKind() == COMBAT_NAVAL && combat->GetNavalState(distance, attacker, defender)) {
    std::snprintf(text, sizeof text, "%.1fkm", static_cast<double>(distance * 100.0f));
    iw::PrintCenter(iw::kFont14, text, 128, 192, iw::Colour(128, 128, 128));
    std::snprintf(text, sizeof text, "%.0f\\%%", static_cast<double>(attacker * 100.0f));
    iw::Print(iw::kFont14, text, 68, 192, iw::kWhite);
    std::snprintf(text, sizeof text, "%.0f\\%%", static_cast<double>(defender * 100.0f));
    iw::PrintRight(iw::kFont14, text, 190, 192, iw::kWhite);
  } else if (combat->GetKind() == COMBAT_LAND && combat->GetCombatEvent()) {
    _pEventBackground->DrawAt(64, 256);
    iw::PrintCenter(iw::kFont14, CCombatEvent::GetName(combat->GetCombatEvent()->GetKind()), 128,
                    260, iw::kWhite);
  }
  // Land battles show divisions against command capacity, such as 12/9; other kinds show just the
  // total. The result points into the shared text buffer, so each must be printed before the next
  // call.
  auto sizeText = [&](CVXCombatant& side) {
    if (combat->GetKind() == COMBAT_LAND)
      std::snprintf(text, sizeof text, "%d/%d", side.GetDivisionCount(), side.GetCommandCapacity());
    else
      std::snprintf(text, sizeof text, "%d", side.GetUnits() ? side.GetUnits()->GetTotalSize() : 0);
    return text;
  };
  _pAttackerShield->DrawAt(12, 136);
  // InitState stores the battle's id after both InitLeaderButton calls, so finding a battle above
  // means those calls have been made.
  _pAttackerLeader->DrawAt(20, 216);
  iw::Print(iw::kFont14, sizeText(*combat->GetAttacker()), 64, 240, iw::kWhite);
  _pAttackers->MoveTo(16, 336);
  _pAttackers->Draw(type);
  _pDefenderShield->DrawAt(200, 136);
  _pDefenderLeader->DrawAt(200, 216);
  iw::PrintRight(iw::kFont14, sizeText(*combat->GetDefender()), 192, 240, iw::kWhite);
  _pDefenders->MoveTo(160, 336);
  _pDefenders->SetScrollBarPos(136);
  _pDefenders->Draw(type);
  return 0;
}

const char* CBattleWindow::GetInstantRollover(int x, int y) {
  CVXCombat* combat = GetCombat();
  // A battle the player may not select gives no tool tips at all, though Draw still shows it.
  if (combat == nullptr || !combat->MaySelect()) return nullptr;
  // The first area that matches answers, so the order of these tests decides wherever areas
  // overlap.
  if (_pEventBackground->Within(x, y) && combat->GetCombatEvent())
    return CCombatEvent::GetDesc(combat->GetCombatEvent()->GetKind());
  for (auto it = _Modifiers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get().icon->GetX() >= 0 && it.Get().icon->Within(x, y)) return iw::Text(it.Get().key);
  if (_pAttackerLeader->Within(x, y) && combat->GetAttacker()->GetLeader())
    return combat->GetAttacker()->GetLeader()->GetInfo();
  if (_pDefenderLeader->Within(x, y) && combat->GetDefender()->GetLeader())
    return combat->GetDefender()->GetLeader()->GetInfo();
  if (_pAttackerShield->Within(x, y)) {
    CVXCountry* lead = combat->GetAttacker()->GetLeaderCountry();
    return lead ? lead->GetName() : nullptr;
  }
  if (_pDefenderShield->Within(x, y)) {
    CVXCountry* lead = combat->GetDefender()->GetLeaderCountry();
    if (combat->GetKind() == COMBAT_STRATEGIC_BOMBER || lead == nullptr) {
      CVXCountry* owner = combat->GetProvince().GetOwner();
      return owner ? owner->GetName() : nullptr;
    }
    return lead->GetName();
  }
  if (_Progress.WithinBox(x, y))
    return ProgressRollover(gBattleText, sizeof gBattleText, combat->GetProgress());
  // These ranges follow the texts Draw prints at y = 192: attacker's position from x = 68,
  // defender's ending at 190, and the distance centred on 128. Moving one means moving the other.
  if (combat->GetKind() == COMBAT_NAVAL && y >= 192 && y <= 203) {
    if (x >= 69 && x <= 87) return iw::Text("ATTACKERS_POS");
    if (x >= 171 && x <= 189) return iw::Text("DEFENDERS_POS");
    if (x >= 91 && x <= 167) {
      auto* attacker = dynamic_cast<CVXNavalCombatant*>(combat->GetAttacker());
      auto* defender = dynamic_cast<CVXNavalCombatant*>(combat->GetDefender());
      if (attacker && defender) {
        // Each side's wish depends on the other's. The attacker is asked first with 100.0f, the
        // defender answers that result, and the attacker then answers the defender. The text gets
        // the attacker's range first.
        const float d = defender->GetDesiredRange(attacker->GetDesiredRange(100.0f));
        const float a = attacker->GetDesiredRange(d);
        return iw::Format(gBattleText, sizeof gBattleText, iw::Text("BATTLE_RANGE"),
                          static_cast<double>(a * 100.0f), static_cast<double>(d * 100.0f));
      }
    }
  }
  // Taking 20 from y tests the shield's box as if it lay 20 pixels lower. The shields' own tests
  // come earlier, so this mostly catches the strip just beneath them.
  if (_pAttackerShield->WithinBox(x, y - 20) || _pDefenderShield->WithinBox(x, y - 20))
    return iw::Text("BATTLE_DIVRATIO");
  if (_pAttackers->Within(x, y)) return _pAttackers->GetInstantRollover(x, y);
  if (_pDefenders->Within(x, y)) return _pDefenders->GetInstantRollover(x, y);
  return nullptr;
}

int CBattleWindow::Update(CVXEvent* event) {
  if (_pPlayer == nullptr) return 0;
  // Unit shortcuts come before everything else, and a handled one ends the update, even if the
  // battle is gone.
  if (const int shortcut = _pPlayer->HandleUnitShortcuts(event)) return shortcut;
  CVXCombat* combat = GetCombat();
  // The battle can end while its window is open. The player then goes to the list of combats, or
  // to the state that suits the units still selected.
  if (combat == nullptr) {
    if (_pPlayer->GetSelection()->IsEmpty())
      _pPlayer->SwitchState(PS_COMBAT_LIST);
    else
      _pPlayer->SwitchToCorrectUnitState();
    return 0;
  }
  // The event is offered to each part in turn until one returns something other than 0; the base
  // window comes last.
  int result = _pProvince ? _pProvince->Update(event) : 0;
  if (result == 0) result = _pAttackers->Update(event);
  if (result == 0) result = _pDefenders->Update(event);
  CVXUnitList* defenders = combat->GetDefender()->GetUnits();
  // A changed number of divisions on either side rebuilds both lists. This comes after the lists
  // have had the event, so no row is replaced before it could respond. The defenders' count is the
  // plain total, since the carriers-only rule is for attackers.
  if (_pAttackers->GetSize() != ExpectedAttackers(*combat) ||
      _pDefenders->GetSize() != (defenders ? defenders->GetTotalSize() : 0))
    BuildDivisionLists(combat);
  if (result == 0) result = CInformationWindow::Update(event);
  return result;
}

// ---- The bombardment window ----

void CBombardmentWindow::InitState() {
  // Runs first to choose the battle and fill the window; what follows adds the map changes and the
  // header.
  CBattleWindow::InitState();
  if (gpMap) gpMap->UnSelectProvince();
  CGameMap::InvalidateMap();
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  // The header names the place of the first selected unit, so without a selection there is none to
  // set.
  if (selection == nullptr || selection->IsEmpty()) return;
  // A missing province or name becomes an empty string, so SetHeader gets a valid text either way.
  CProvince* where = selection->Head().Get()->GetProvince();
  _pPlayer->SetHeader(iw::Text("HEAD_LAN"), where && where->GetName() ? where->GetName() : "");
}
