// Stacks of units on the map: flags, counters, bars, size labels, bar hit tests and the
// description of a province's units.
#include "mapview/UnitStack.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/NotBuilt.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitStatusBar.h"
#include "military/Division.h"
#include "military/Port.h"
#include "military/UnitList.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "script/NewText.h"
#include "session/Cheats.h"
#include "session/Difficulty.h"
#include "session/Settings.h"

namespace {

using Units = CUnitStack::Units;

// Later stacks are painted over earlier ones, so bombarding units end up on top where stacks
// overlap.
constexpr UnitStackType kDrawOrder[] = {STACK_ORDINARY, STACK_DEFENDER, STACK_ATTACKER,
                                        STACK_BOMBARDING};
constexpr int kMaxFlags = 9;
constexpr int kLightHighlighted = 2;
constexpr int kSpyMaster = 28;  // the intelligence minister's personality that sees more
constexpr int kTerrainOcean = 8;
constexpr int kTerrainRiver = 9;

// The list's selected mark lives here between DrawFlags and the bars of the same stack.
bool gSelectedMark = false;

// These three are loaded on first use and owned here until ReleasePictures deletes them.
CSpriteWorld* gFrame = nullptr;
CSpriteWorld* gTroopsAboard = nullptr;
CSpriteWorld* gPlanesAboard = nullptr;

// The slot is taken by reference so that the new sprite is remembered. The file name counts only
// while the slot is empty.
CSpriteWorld* Picture(CSpriteWorld*& slot, const char* file) {
  if (slot == nullptr) slot = new CSpriteWorld(file);
  return slot;
}

const CVXCountry* LocalPlayer() { return gpPlayer; }

bool Shown(const CVXUnit* unit) { return unit->ShowFor(LocalPlayer()); }

// An aircraft at its base isn't drawn on the map unless it is selected. Selecting it brings back
// its flag and counter.
bool PassedOver(const CVXUnit* unit) {
  return unit->isAirUnit() && !unit->isSelected && unit->IsAtBase();
}

bool CanSelect(CVXUnit* unit) { return gpPlayer != nullptr && gpPlayer->CanSelectUnit(unit); }

CPoint Anchor(const CVXUnit* unit) {
  const CUnitSprite* sprite = unit->GetSprite();
  return sprite ? sprite->GetPosition() : CPoint{};
}

// Without settings the answer is false, and stacks are drawn as figures with flags.
bool CountersShown() { return gpSettings != nullptr && gpSettings->Record().unitCounters != 0; }

int LandAboard(CVXUnit* unit) {
  if (!unit->isNavalUnit()) return 0;
  return unit->GetCarriedLandUnits(false);
}

bool SameAlliance(const CVXCountry* a, const CVXCountry* b) {
  // The null test on the alliance matters: two countries outside any alliance would otherwise
  // compare equal and count as allies.
  return a != nullptr && b != nullptr && a->m_pAlliance != nullptr &&
         a->m_pAlliance == b->m_pAlliance;
}

// The province's port marker holds fleets lying in port.
const CVXPort* PortOf(const CVXUnit* unit) {
  const CProvince* province = unit->GetProvince();
  return province ? province->GetPort() : nullptr;
}

// ---- The description ------------------------------------------------------------------------

enum Group { kInfantry, kCavalry, kArmour, kFighters, kBombers, kCapitals, kSquadrons, kGroups };

// The result indexes Observed::counts, so a caller has to leave out -1 first.
int GroupOf(VLTDivisionType type) {
  switch (type) {
    case DIV_INFANTRY:
    case DIV_MOTORIZED:
    case DIV_MECHANIZED:
    case DIV_PARATROOPER:
    case DIV_MARINE:
    case DIV_BERGSJAEGER:
    case DIV_MILITIA: return kInfantry;
    case DIV_CAVALRY: return kCavalry;
    case DIV_LIGHT_ARMOR:
    case DIV_ARMOR: return kArmour;
    case DIV_ESCORT:
    case DIV_MULTI_ROLE:
    case DIV_INTERCEPTOR: return kFighters;
    case DIV_STRATEGIC_BOMBER:
    case DIV_TACTICAL_BOMBER:
    case DIV_NAVAL_BOMBER:
    case DIV_CAS:
    case DIV_TRANSPORT_PLANE: return kBombers;
    case DIV_BATTLESHIP:
    case DIV_LIGHT_CRUISER:
    case DIV_HEAVY_CRUISER:
    case DIV_BATTLECRUISER:
    case DIV_CARRIER: return kCapitals;
    case DIV_DESTROYER:
    case DIV_SUBMARINE:
    case DIV_TRANSPORT: return kSquadrons;
    default: return -1;  // garrison, hq and the rockets are not counted
  }
}

const char* Text(const char* key) { return TextStrings.GetString(key); }

// Appends a formatted piece; the formats with texts from the database are checked first.
template <class... Args>
void Append(std::string& out, const char* format, Args... args) {
  char piece[1024];
  FormatText(piece, sizeof piece, format, args...);
  out += piece;
}

// Rounds to the nearest whole, but a positive count gives at least 1. With 5 per group, 8 gives 2,
// 7 gives 1 and 1 gives 1 instead of 0.
int RoundedAtLeastOne(int count, int per) {
  if (count <= 0) return 0;
  return std::max(1, int(std::lround(double(count) / per)));
}

// What the observer sees of one original owner's units. Division counts are kept by Group, with
// the best commander for air units apart from the others.
struct Observed {
  const CVXCountry* country;
  int counts[kGroups] = {};
  const CVXLeader* land = nullptr;  // of armies and fleets
  const CVXLeader* air = nullptr;
};

// The lower rank number wins, and on a tie the leader met first stays. Units without a commander
// change nothing.
void Better(const CVXLeader*& best, const CVXLeader* leader) {
  if (leader != nullptr && (best == nullptr || leader->rank < best->rank)) best = leader;
}

void CommanderLine(std::string& out, const CVXLeader* leader) {
  if (leader != nullptr) Append(out, "(%s)\n", leader->GetName());
}

// A count of 0 is printed too, with the plural text.
void CountLine(std::string& out, int count, const char* one, const char* many) {
  Append(out, "- %d %s\n", count, Text(count == 1 ? one : many));
}

// Walks the complete list again and picks k's units with the same visibility test as the count in
// GetDetectedInfo, so both speak of the same units. The text ends without a line break; the caller
// adds it.
void FullDetails(std::string& out, const Units& list, const CVXCountry* observer,
                 const CVXCountry* k, bool all) {
  bool first = true;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit->GetOriginalOwner() != k || (!all && !unit->ShowFor(observer))) continue;
    if (!first) out += "\n";
    first = false;
    const CVXLeader* commander = unit->GetOwnCommander();
    if (commander != nullptr)
      Append(out, "%s (%s)      (%.f/%.f)", unit->GetName(), commander->GetName(),
             unit->GetTotalStrength(), unit->GetAverageOrganisation());
    else
      Append(out, "%s       (%.f/%.f)", unit->GetName(), unit->GetTotalStrength(),
             unit->GetAverageOrganisation());
    if (unit->isNavalUnit()) {
      int core = 0, screens = 0;
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
        // Transports belong to neither number. Of the rest, target type 0 counts as core and 2 as
        // screen; other types aren't counted.
        if (d.Get()->type == DIV_TRANSPORT) continue;
        if (d.Get()->GetTargetType() == 0) ++core;
        if (d.Get()->GetTargetType() == 2) ++screens;
      }
      out += "\n";
      Append(out, Text("CORE_SCREENS"), core, screens);
    }
    if (unit->isLandUnit() && unit->GetDigIn() > 0.0f) {
      out += " ";
      Append(out, Text("DIGIN_MSG"), int(std::lround(unit->GetDigIn())));
    }
    // One pass for each importance from 8 down to 0 lists the weightier divisions first and keeps
    // list order among equals. A division outside that range wouldn't be listed.
    for (int importance = 8; importance >= 0; --importance)
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
        const CDivision* division = d.Get();
        if (division->GetNavalImportance() != importance) continue;
        Append(out, "\n- %s (%.f/%.f)  %s", division->GetName(), division->strength,
               division->organisation, CDivision::GetShortName(division->type));
        if (division->extra != EXTRA_NONE)
          Append(out, "-%s", CDivision::GetShortName(division->extra));
      }
  }
}

// The larger d is, the more is told: nothing below -20, a rough range up to 0, group counts up to
// 20, exact counts up to 40, and kinds of division above that. Each limit belongs to the lower
// band, except that -20 itself still gives the rough range.
void Estimate(std::string& out, const Observed& o, float d) {
  const int land = o.counts[kInfantry] + o.counts[kCavalry] + o.counts[kArmour];
  const int air = o.counts[kFighters] + o.counts[kBombers];
  if (d < -20.0f) return;
  if (d <= 0.0f) {
    if (land > 0) Append(out, land > 3 ? "- > 3 %s\n" : "- 1-3 %s\n", Text("T_DIVISIONS"));
    if (air > 0) Append(out, air > 3 ? "- > 3 %s\n" : "- 1-3 %s\n", Text("T_AIR_DIVISIONS"));
    return;
  }
  if (d <= 20.0f) {
    // The finer divisor comes with better detection. Eight land divisions read as 2 corps at d = 5
    // (8 / 5) and as 3 at d = 15 (8 / 3).
    const int per = d <= 10.0f ? 5 : 3;
    const int corps = RoundedAtLeastOne(land, per);
    const int wings = RoundedAtLeastOne(air, per);
    if (corps > 0) {
      CommanderLine(out, o.land);
      Append(out, "- %d %s\n", corps, Text("T_ARMY_CORPS"));
    }
    if (wings > 0) {
      CommanderLine(out, o.air);
      CountLine(out, wings, "T_AIR_WING", "T_AIR_WINGS");
    }
    return;
  }
  if (d <= 40.0f) {
    if (land > 0) {
      CommanderLine(out, o.land);
      CountLine(out, land, "T_DIVISION", "T_DIVISIONS");
    }
    if (air > 0) {
      CommanderLine(out, o.air);
      CountLine(out, air, "T_AIR_DIVISION", "T_AIR_DIVISIONS");
    }
    return;
  }
  CommanderLine(out, o.land);
  // Kinds with no divisions get no line, unlike in CountLine.
  auto kind = [&](int count, const char* name) {
    if (count > 0)
      Append(out, "- %d %s %s\n", count, Text(name),
             Text(count == 1 ? "T_DIVISION" : "T_DIVISIONS"));
  };
  kind(o.counts[kInfantry], "NAME_INFANTRY");
  kind(o.counts[kCavalry], "NAME_CAVALRY");
  kind(o.counts[kArmour], "NAME_ARMOR");
  CommanderLine(out, o.air);
  kind(o.counts[kFighters], "NAME_FIGHTER");
  kind(o.counts[kBombers], "T_BOMBER");
}

// The master is stored with the puppet, so it is k's diplomacy that is asked about c.
bool IsPuppetOf(const CVXCountry* k, const CVXCountry* c) {
  return k->m_pDiplomacy != nullptr && k->m_pDiplomacy->m_Master == int(c->GetCountryID()) &&
         k != c;
}

bool Allied(const CVXCountry* c, const CVXCountry* k) {
  return c->m_pDiplomacy != nullptr && c->m_pDiplomacy->AreWeAllied(k->GetCountryID());
}

}  // namespace

// Walks from the tail, so the last shown unit of the mode wins, unless a selected one exists; then
// the selected unit nearest the tail wins. Null when nothing of the mode is shown.
CVXUnit* CUnitStack::GetBest(const CUnitStack::Units& list, UnitStackType type) {
  CVXUnit* best = nullptr;
  for (auto it = list.Tail(); !it.IsNone(); it = it.Previous()) {
    CVXUnit* unit = it.Get();
    if (PassedOver(unit) || unit->stackMode != type || !Shown(unit)) continue;
    if (best == nullptr || (!best->isSelected && unit->isSelected)) best = unit;
  }
  return best;
}

void CUnitStack::DrawFlags(Units& list, UnitStackType type, bool highlight, bool low) {
  int n = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->stackMode == type) ++n;
  const int base = low ? 32 : 38;
  const CVXUnit* best = GetBest(list, type);
  bool retreatFlagDrawn = false;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (PassedOver(unit)) continue;
    // This stands before the mode test, so a selected unit in another stack of the same list also
    // sets the mark and opens the bars of this one.
    if (unit->isSelected) gSelectedMark = true;
    if (unit->stackMode != type || !Shown(unit)) continue;
    const int offset = FlagOffset(n);
    CUnitFigure* figure = CUnitFigure::Of(unit);
    int extra = highlight ? 25 : 0;
    // For a stack led by an air unit the lift is 30, highlighted or not; it replaces the 25.
    if (best != nullptr && best->isAirUnit()) extra = 30;
    // Flags are drawn only for n up to 9, and n counts down. Of 11 shown units the first two, at
    // 11 and 10, get none. One retreating unit's flag stands for the other retreating ones.
    if (n <= kMaxFlags && figure != nullptr && !(unit->isRetreating && retreatFlagDrawn)) {
      CSpriteWorld* counter = figure->GetSprite();
      const int light = counter->GetLight();
      if (highlight) counter->SetLight(kLightHighlighted);
      CSpriteWorld& flag = figure->Flag();
      const CPoint anchor = Anchor(unit);
      // The height is shifted by the zoom offset. A highlighted flag with base 38 and lift 25
      // stands 63 above the anchor at offset 0 and 31 at offset 1.
      flag.MoveTo(anchor.x + offset - (highlight ? 15 : 0),
                  anchor.y - ((base + extra) >> flag.GetZoomOffset()));
      flag.Draw(DRAW_NORMAL);
      // The counter's light is raised only while the flag is drawn, so it has to go back before
      // the next unit or DrawStack uses it.
      counter->SetLight(light);
      if (unit->isRetreating) retreatFlagDrawn = true;
    }
    // The number drops for a shown unit even when its flag was left out, so the other flags keep
    // their places.
    --n;
  }
}

// Fleets get a different height from land and air units, depending on whether their province has a
// port. With offset 8 the bar lies 5 below the anchor with a port and 18 below without.
// DrawSelected uses the same place, so its frames fit the bars.
CPoint CUnitStack::BarPlace(const CVXUnit& unit, int offset) {
  const CPoint at = Anchor(&unit);
  int y = at.y + offset;
  if (unit.isNavalUnit()) y += PortOf(&unit) != nullptr ? -3 : 10;
  return CPoint{at.x, y};
}

void CUnitStack::DrawStack(Units& list, UnitStackType type, bool highlight, bool low) {
  // The mark has to be cleared before DrawFlags, which sets it, and read only after. Otherwise a
  // selection in the stack drawn before would open bars here.
  gSelectedMark = false;
  DrawFlags(list, type, highlight, low);
  CVXUnit* best = GetBest(list, type);
  if (!low && best != nullptr && Shown(best) && best->GetSprite() != nullptr) {
    CUnitSprite* sprite = best->GetSprite();
    if (highlight) {
      CSpriteWorld* picture = sprite->GetSprite();
      const int light = picture->GetLight();
      const CPoint at = sprite->GetPosition();
      picture->SetLight(kLightHighlighted);
      // The highlighted figure is drawn 15 to the left and 25 higher. Position and light are put
      // back afterwards, because other code reads the position as the unit's anchor.
      sprite->MoveTo(at.x - 15, at.y - 25);
      sprite->Draw(DRAW_NORMAL);
      sprite->MoveTo(at.x, at.y);
      picture->SetLight(light);
    } else {
      sprite->Draw(DRAW_NORMAL);
      if (CGameMapBase::nZoomLevel == 0) DrawDetectInfo(list, type, sprite->GetPosition());
    }
  }
  int offset = 8;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CUnitFigure* figure = CUnitFigure::Of(unit);
    if (unit->stackMode != type || !Shown(unit) || figure == nullptr) continue;
    // Bars appear only when something in the list is selected, and then for selected units and
    // those the player can select.
    if (!gSelectedMark || !(unit->isSelected || CanSelect(unit))) continue;
    const CPoint place = BarPlace(*unit, offset);
    CVXUnitStatusBar& bar = figure->Bar(unit);
    bar.MoveTo(place.x, place.y);
    bar.Draw(DRAW_NORMAL);
    if (unit->isSelected) {
      CSpriteWorld* frame = Picture(gFrame, "gfx\\interface\\team_select.bmp ");
      frame->MoveTo(place.x, place.y);
      frame->Draw(DRAW_NORMAL);
    }
    // Only a drawn bar takes a row, so skipped units leave no gap.
    offset += CVXUnitStatusBar::kHeight + 1;
  }
}

void CUnitStack::DrawStackCounters(Units& list, UnitStackType type, bool, bool selectedOnly) {
  // Attackers start one step out, so their first counter doesn't cover one at the home place.
  CPoint step = type == STACK_ATTACKER ? CPoint{-4, -4} : CPoint{0, 0};
  const CVXUnit* first = nullptr;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CUnitFigure* figure = CUnitFigure::Of(unit);
    if (PassedOver(unit) || unit->stackMode != type || !Shown(unit) || figure == nullptr) continue;
    CSpriteWorld& strip = figure->Strip();
    const CPoint home = figure->stripHome;
    const CPoint at{home.x + step.x, home.y + step.y};
    strip.MoveTo(at.x, at.y);
    // An unselected unit is put back home before the step changes, so the selected counters stay
    // close together.
    if (selectedOnly && !unit->isSelected) {
      strip.MoveTo(home.x, home.y);
      continue;
    }
    if (first == nullptr) first = unit;
    const CVXCountry* owner = unit->GetCountry();
    if (owner != nullptr && owner->m_pCounterPalette != nullptr)
      strip.SetLocalPalette(owner->m_pCounterPalette);
    auto drawAt = [&](CSpriteWorld& picture, int dx) {
      picture.MoveTo(at.x + dx, at.y);
      picture.Draw(DRAW_NORMAL);
    };
    // The arrow or defence sign is drawn before the strip, which therefore covers it where they
    // overlap. A unit that moves and fights gets only the battle arrow.
    const bool moving = unit->IsMoving(), fighting = unit->InCombat();
    if (moving && fighting)
      drawAt(figure->BattleArrow(), 0);
    else if (moving)
      drawAt(figure->DirectionArrow(), 0);
    else if (fighting)
      drawAt(figure->Defence(), -8);
    strip.Draw(DRAW_NORMAL);
    if (!unit->IsEmpty()) drawAt(figure->CounterSize(), 0);
    if (unit->isNavalUnit() && LandAboard(unit) > 0)
      drawAt(*Picture(gTroopsAboard, "gfx\\interface\\soldiers_on_boat.bmp"), 0);
    if (unit->isNavalUnit() && unit->GetCarriedAirUnits() > 0)
      drawAt(*Picture(gPlanesAboard, "gfx\\interface\\plane_on_boat.bmp"), 0);
    // Each drawn counter shifts the next by 4 up and left: the third ordinary one lies at (-8, -8)
    // from home, the third attacker at (-12, -12).
    step = CPoint{step.x - 4, step.y - 4};
    // The strip returns to its home place, so the stagger lasts only for the drawing.
    strip.MoveTo(home.x, home.y);
  }
  if (first != nullptr && CGameMapBase::nZoomLevel < 2) {
    const CPoint at = CUnitFigure::Of(first)->stripHome;
    CPoint screen;
    // Only whether the point can be converted matters here. DrawDetectInfo converts its own point,
    // which lies 8 lower.
    if (CGameMapBase::WorldToScreen(CPoint{at.x, at.y - 8}, screen)) DrawDetectInfo(list, type, at);
  }
}

// The flag selectedOnly works differently in the two styles. With counters it leaves out
// unselected units; with figures it is passed as low, which drops the figure and its label and
// lowers the flags.
void CUnitStack::Draw(Units& list, CVXDrawType, bool selectedOnly) {
  const bool counters = CountersShown();
  for (UnitStackType type : kDrawOrder) {
    if (counters)
      DrawStackCounters(list, type, false, selectedOnly);
    else
      DrawStack(list, type, false, selectedOnly);
  }
}

// Hidden units on land still count towards the size. On ocean and river they are left out, so the
// label doesn't give away a fleet that isn't shown.
void CUnitStack::GetGraphicalSize(const Units& list, UnitStackType type, int* land, int* air) {
  *land = *air = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit->stackMode != type) continue;
    const CProvince* province = unit->GetProvince();
    const bool water = province != nullptr && (province->GetTerrain() == kTerrainOcean ||
                                               province->GetTerrain() == kTerrainRiver);
    if (water && !Shown(unit)) continue;
    (unit->isAirUnit() ? *air : *land) += unit->GetSize();
  }
}

// How well c sees k: c's detection less k's cover, each scaled by its own difficulty modifier.
// With detection 60, k's m_EnemyArmyDetection 70, policy 1 and no modifiers, it is 60 - (100 - 70)
// = 30. The minister would make it 60. Without a policy the factor is 1.
float CUnitStack::DetectionValue(const CVXCountry& c, const CVXCountry& k) {
  const float policy = k.m_pDomesticPolicy ? k.m_pDomesticPolicy->GetCounterIntMod() : 1.0f;
  float d = c.m_ArmyDetection *
                (1.0f + CDifficulty::GetDiffMod(int(c.GetCountryID()), DIFF_INTELLIGENCE)) -
            policy * (100.0f - k.m_EnemyArmyDetection) *
                (1.0f + CDifficulty::GetDiffMod(int(k.GetCountryID()), DIFF_INTELLIGENCE));
  if (c.GetMinisterPersonality(MinisterOfIntelligence) == kSpyMaster) d += 30.0f;
  return d;
}

// Turns the detection value into a level for SizeLabel, from the owners in the complete list and
// not just those of one stack. Reaching 5 ends the walk through the loop condition.
int CUnitStack::DetectionLevel(const Units& list) {
  if (CVXCheats::_isNoFOW) return 5;
  const CVXCountry* player = LocalPlayer();
  int level = 0;
  for (auto it = list.Head(); !it.IsNone() && level <= 4; it = it.Next()) {
    const CVXCountry* owner = it.Get()->GetCountry();
    if (owner == nullptr) continue;
    // Full knowledge applies to the player's own units, to allies, and to owners that gave the
    // player military control; the flag is kept with the owner and indexed by the player. Without
    // a player everything is known.
    if (player == nullptr || owner == player || owner->m_MilitaryControl[player->GetCountryID()] ||
        SameAlliance(owner, player)) {
      level = 5;
      continue;
    }
    const float d = DetectionValue(*player, *owner);
    // The limits belong to the lower level: d = 20 gives 4, 10 gives 3 and 0 gives 2.
    if (d > 20.0f)
      level = 5;
    else if (d > 10.0f)
      level = 4;
    else if (d > 0.0f)
      level = 3;
    else if (d > -20.0f)
      level = 2;
  }
  return level;
}

// The air part comes before the land part, as in "2/7". Up to level 2 both parts are "?", so the
// label is "?/?" whatever the counts. From level 3 on an empty part is dropped, and the label is
// empty when both are.
std::string CUnitStack::SizeLabel(int level, int land, int air) {
  auto text = [level](int count) -> std::string {
    if (level <= 2) return "?";
    if (count <= 0) return "";
    char piece[24];
    if (level == 5) {
      std::snprintf(piece, sizeof piece, "%d", count);
    } else {
      const int per = level == 4 ? 3 : 5;
      // Integer division rounds down to a multiple of per, with at least 1 shown. Seven units read
      // "6?" at level 4 and "5?" at level 3; two units read "1?" at either.
      std::snprintf(piece, sizeof piece, "%d?", std::max(1, count / per * per));
    }
    return piece;
  };
  const std::string landText = text(land), airText = text(air);
  if (!airText.empty() && !landText.empty()) return airText + "/" + landText;
  return airText.empty() ? landText : airText;
}

// Nothing is drawn for an empty label, a point that can't be converted or a missing back buffer.
void CUnitStack::DrawDetectInfo(Units& list, UnitStackType type, CPoint world) {
  int land = 0, air = 0;
  GetGraphicalSize(list, type, &land, &air);
  const std::string label = SizeLabel(DetectionLevel(list), land, air);
  CPoint screen;
  if (label.empty() || !CGameMapBase::WorldToScreen(world, screen)) return;
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return;
  CFont& font = TinyFont;
  const CRect box(screen.x + 6, screen.y + 24, screen.x + 6 + font.Length(label.c_str()) + 2,
                  screen.y + 24 + font.GetHeight());
  // The background is darkened before the text goes on, so the white letters stay readable on a
  // bright map and aren't dimmed themselves.
  back->HalfIntensity(box);
  font.Print(label.c_str(), box.left + 1, box.top + 1, back, CVideo::TrueToHigh(255, 255, 255));
}

void CUnitStack::DrawSelected(Units& list, CVXDrawType, CVXSelectedUnitList& selection,
                              CSpriteWorld* frame) {
  if (frame == nullptr || gpMap == nullptr) return;
  // Start and step are the same as for the bars in DrawStack. Only selected units that pass the
  // map tests take a row.
  int offset = 8;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (!selection.Contains(unit)) continue;
    const CProvince* province = unit->GetProvince();
    if (province == nullptr || !gpMap->IsProvinceShown(province->GetNumber()) ||
        !province->IsOnMap())
      continue;
    const CPoint place = BarPlace(*unit, offset);
    frame->MoveTo(place.x, place.y);
    frame->Draw(DRAW_NORMAL);
    offset += CVXUnitStatusBar::kHeight + 1;
  }
}

// Prefers the province's own list, so that rows follow its order, and falls back to the selection
// when the province lists no units. Two selected units in one province draw the same frames twice.
void CUnitStack::DrawSelection(CVXSelectedUnitList& selection, CVXDrawType type,
                               CSpriteWorld* frame) {
  for (auto it = selection.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* province = it.Get()->GetProvince();
    if (province != nullptr && province->AreUnitsInProvince()) {
      auto& units = province->GetUnitList();
      DrawSelected(units, type, selection, frame);
    } else {
      DrawSelected(selection, type, selection, frame);
    }
  }
}

// With overlapping bars the unit earlier in the list wins. Whether the bar was drawn isn't asked,
// nor whether the unit is shown.
CVXUnit* CUnitStack::GetStatusBarAt(Units& list, CPoint screen) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CUnitFigure* figure = CUnitFigure::Of(it.Get());
    if (figure != nullptr && figure->Bar(it.Get()).Within(screen.x, screen.y)) return it.Get();
  }
  return nullptr;
}

// Returns the land unit to put ashore, not the fleet whose bar was hit.
CVXUnit* CUnitStack::CheckUnloadPlupps(Units& list, CPoint screen) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CUnitFigure* figure = CUnitFigure::Of(unit);
    if (!unit->isNavalUnit() || figure == nullptr || !figure->Bar(unit).IsOverUnloadBlubb(screen))
      continue;
    // The first land unit aboard is the one to unload.
    return unit->GetFirstCarriedLandUnit();
  }
  return nullptr;
}

namespace {

// Tries the test on the unit list of each selected unit's province and stops at the first hit.
// Units in those provinces are searched too, not just the selected ones.
template <class Test>
CVXUnit* SearchSelection(CVXSelectedUnitList& selection, Test test) {
  for (auto it = selection.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* province = it.Get()->GetProvince();
    if (province == nullptr) continue;
    if (CVXUnit* found = test(province->GetUnitList())) return found;
    // Fleets lying in port are kept in the port's own list, so for a selected fleet that list is
    // searched as well.
    if (it.Get()->isNavalUnit() && province->GetPort() != nullptr)
      if (CVXUnit* found = test(province->GetPort()->GetUnits())) return found;
  }
  return nullptr;
}

}  // namespace

CVXUnit* CUnitStack::SelectionStatusBarAt(CVXSelectedUnitList& selection, CPoint screen) {
  return SearchSelection(selection, [&](Units& list) { return GetStatusBarAt(list, screen); });
}

CVXUnit* CUnitStack::SelectionUnloadPlupps(CVXSelectedUnitList& selection, CPoint screen) {
  return SearchSelection(selection, [&](Units& list) { return CheckUnloadPlupps(list, screen); });
}

// Works in two steps: it first counts the visible divisions for each original owner, in the order
// the owners are met, then writes one section for each. How much a section tells depends on the
// detection value, the relation between the countries and the presence of ships.
std::string CUnitStack::GetDetectedInfo(const Units& list, const CVXCountry* c) {
  std::string out;
  if (list.IsEmpty() || c == nullptr) return out;
  const bool all = CVXCheats::_isNoFOW;
  std::vector<Observed> observed;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (!all && !unit->ShowFor(c)) continue;
    const CVXCountry* k = unit->GetOriginalOwner();
    if (k == nullptr) continue;
    auto found = std::find_if(observed.begin(), observed.end(),
                              [&](const Observed& o) { return o.country == k; });
    if (found == observed.end()) found = observed.insert(observed.end(), Observed{k});
    // The reference is taken only after a possible insert, which can move the vector's elements.
    // It must not be kept for the next unit.
    Observed& o = *found;
    Better(unit->isAirUnit() ? o.air : o.land, unit->GetOwnCommander());
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
      const int group = GroupOf(d.Get()->type);
      // Garrisons, headquarters and rockets have no group, so an owner with only these still gets
      // a section, but with no counts.
      if (group >= 0) ++o.counts[group];
    }
  }
  // The heading is left out only when the observer's own units are the sole ones found.
  const bool headings = !(observed.size() == 1 && observed.front().country == c);
  for (size_t i = 0; i < observed.size(); ++i) {
    const Observed& o = observed[i];
    const CVXCountry* k = o.country;
    float d = DetectionValue(*c, *k);
    // For the observer's own units, allies and puppets the computed value is replaced, which puts
    // them in the full-details branch below.
    if (k == c || Allied(c, k) || SameAlliance(c, k) || IsPuppetOf(k, c)) {
      d = 100.0f;
      if (c->GetMinisterPersonality(MinisterOfIntelligence) == kSpyMaster) d += 30.0f;
    }
    if (headings) {
      std::string name = k->GetName() ? k->GetName() : "";
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char ch) { return char(std::toupper(ch)); });
      Append(out, "%s:\n", name.c_str());
    }
    if (d >= 100.0f || all) {
      FullDetails(out, list, c, k, all);
      // FullDetails leaves its last line open, so the break is needed before the next country's
      // heading.
      if (i + 1 < observed.size()) out += "\n";
    } else if (o.counts[kCapitals] > 0 || o.counts[kSquadrons] > 0) {
      // Once ships are seen their numbers are exact, whatever d is. Both ship lines are written
      // even at 0, and land divisions in the same list aren't mentioned.
      CommanderLine(out, o.land);
      CountLine(out, o.counts[kCapitals], "T_CAPITAL_SHIP", "T_CAPITAL_SHIPS");
      CountLine(out, o.counts[kSquadrons], "T_SQUADRON", "T_SQUADRONS");
      const int air = o.counts[kFighters] + o.counts[kBombers];
      if (air > 0) {
        CommanderLine(out, o.air);
        CountLine(out, air, "T_AIR_DIVISION", "T_AIR_DIVISIONS");
      }
    } else {
      Estimate(out, o, d);
    }
  }
  return out;
}

// Clearing each slot after the delete lets Picture load it again later. Slots that were never used
// are null, which delete accepts.
void CUnitStack::ReleasePictures() {
  for (CSpriteWorld** slot : {&gFrame, &gTroopsAboard, &gPlanesAboard}) {
    delete *slot;
    *slot = nullptr;
  }
}
