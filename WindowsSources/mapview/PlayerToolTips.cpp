// The player's tool tips: what the pointer rests on, as an instant and a delayed text, with the
// top-bar details, the short number form, the war line and the unit descriptions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/Identity.h"
#include "core/TextFormat.h"
#include "graphics/ButtonDB.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/UnitWindow.h"
#include "map/AreaDB.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "map/Weather.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/FogOfWar.h"
#include "mapview/GameMap.h"
#include "mapview/MiniMap.h"
#include "mapview/Player.h"
#include "mapview/UnitStack.h"
#include "messages/InGameMenu.h"
#include "messages/PopupDialog.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "script/NewText.h"
#include "session/Rules.h"
#include "session/StartUp.h"

namespace {

constexpr int kPauseButton = 56;
// The position in this table is the figure index, which kFigureX and the cases of
// GetDetailedToolTip share. Reordering one of the three alone would put texts on the wrong icons.
constexpr const char* kFigureKeys[10] = {
    "RESOURCE_OIL",   "RESOURCE_METAL",    "RESOURCE_RARE_MATERIALS",
    "RESOURCE_MONEY", "RESOURCE_MANPOWER", "RESOURCE_ENERGY",
    "RESOURCE_IC",    "RESOURCE_SUPPLY",   "RESOURCE_DISSENT",
    "RESOURCE_TC"};
// The icons' places on the top bar by figure index, and the nuclear icon's.
constexpr int kFigureX[10] = {416, 272, 344, 560, 632, 200, 908, 488, 752, 824};
constexpr int kNukeX = 704;

const char* Text(const char* key) { return TextStrings.GetString(key); }

// A text of the database with one argument of each kind given, or the text itself.
template <class... Args>
std::string Fill(const char* key, Args... args) {
  // The arguments must match the placeholders in the database text in number and kind, so callers
  // turn floats into doubles before they pass them.
  char buffer[1024];
  FormatText(buffer, sizeof buffer, Text(key), args...);
  return buffer;
}

// The target must hold kRolloverSize characters, and longer text is cut to fit. The text goes in
// as an argument and not as the format, so a percent sign in it stays harmless.
void Copy(char* target, const std::string& text) {
  std::snprintf(target, CVXPlayer::kRolloverSize, "%s", text.c_str());
}

// An icon covers 20 by 20 pixels, with the far edges left out. The one at x 200 takes 200 to 219
// across and 4 to 23 down.
bool OnIcon(int x, int mouseX, int mouseY) {
  return mouseX >= x && mouseX < x + 20 && mouseY >= 4 && mouseY < 24;
}

// A bit in the map mode's flags, while the two constants below are values of the mode itself.
constexpr int kPortsShown = 128;
constexpr int kAreasMode = 12;
constexpr int kRegionsMode = 14;

// Replaces a missing name with an empty string, since the result goes straight into std::string
// and formatted text.
const char* NameOf(const CProvince& p) { return p.GetName() ? p.GetName() : ""; }

// The unit window's order plate covers the map under it.
bool OverOrderPlate(CPoint point) { return UnitWindowOverOrderPlate(point); }

// "\n<area> - <region>" of a province.
std::string AreaLine(const CProvince& p) {
  return std::string("\n") + CVXAreaDB::GetAreaName(p.GetArea()) + " - " +
         CVXAreaDB::GetRegionName(p.GetRegion());
}

// The instant rollover of the construction site under the point: the hit province's, else the
// first of its usable neighbours'.
std::string ConstructionRollover(const CProvince& p, CPoint screen) {
  // The call with a province number goes to another function of the same name, which gives null
  // when no site lies under the point. It is not a recursion.
  if (const char* text = ConstructionRollover(p.GetNumber(), screen)) return text;
  for (int i = 0; i < p.GetUsableNeighborCount(); ++i)
    if (const char* text = ConstructionRollover(p.GetNeighborRecord(i).neighbor, screen))
      return text;
  return "";
}

// "\n<anti-aircraft> - <current>[/<full>]" of a province.
std::string AntiAirLine(const CProvince& p, bool full) {
  // A province without the building shows 0, or 0/0 in the full form. Sizes are rounded to whole
  // numbers, so 2.6 appears as 3.
  const CBuilding* aa = p.GetBuilding(PROJECT_ANTI_AIR);
  char line[256];
  if (full)
    std::snprintf(line, sizeof line, "\n%s - %.0f/%.0f", Text("HPROV_AA"),
                  static_cast<double>(aa ? aa->GetCurrentSize() : 0.0f),
                  static_cast<double>(aa ? aa->GetSize() : 0.0f));
  else
    std::snprintf(line, sizeof line, "\n%s - %.0f", Text("HPROV_AA"),
                  static_cast<double>(aa ? aa->GetCurrentSize() : 0.0f));
  return line;
}

}  // namespace

// The result points into one static buffer, so the next call overwrites it. Callers that need two
// numbers at once must copy the first.
const char* CVXPlayer::TextifyNumber(int n) {
  static char szTemp[64];
  const int q = n / 1000;
  // Numbers below 100000 are written in full, and so are negative ones.
  if (q <= 99) {
    std::snprintf(szTemp, sizeof szTemp, "%d", n);
    return szTemp;
  }
  // Larger numbers are rounded to the nearest thousand: 123456 leaves 456 and shows 123 with the
  // suffix, while 123500 leaves 500 and shows 124.
  const int r = n - 1000 * q;
  std::snprintf(szTemp, sizeof szTemp, "%d%s", r >= 500 ? q + 1 : q, Text("CHAR_THOUSAND"));
  return szTemp;
}

// Gives the delayed text for a top-bar figure, or null for an unknown index. The figure indices
// and those of GetResourceBalanceText run in different orders, so figure 5 asks for balance 1 and
// figure 1 for balance 2.
const char* CVXPlayer::GetDetailedToolTip(int figure) const {
  static std::string detail;
  switch (figure) {
    case 0: return GetResourceBalanceText(0);
    case 1: return GetResourceBalanceText(2);
    case 2: return GetResourceBalanceText(3);
    case 3: return GetResourceBalanceText(4);
    case 5: return GetResourceBalanceText(1);
    case 7: return GetResourceBalanceText(5);
    case 6: return GetICRolloverText();
    case 8: return GetDissentProgressText();
    case 9: return GetTCRolloverText();
    case 4: {
      // The manpower text is built in a static string, so the returned pointer holds until the
      // next call for this figure.
      detail = Fill("MANPOWER_DRO", static_cast<double>(CalcDailyManpower()));
      detail += "\n" + Fill("MANPOWER_DC", static_cast<double>(m_ReinforceManPowerNeed),
                            static_cast<double>(m_ReinforceManPowerUsed));
      const float offMap = m_FreeProduction.m_Amounts[CTradeDeal::MANPOWER];
      // With production switched off, the manpower in stock is shown as the last line. Otherwise
      // an off-map amount is shown there, and only if it is not zero.
      if (!CVXRules::_ProductionOn)
        detail += "\n" + Fill("MANPOWER_IC_USE", static_cast<double>(m_ManPower));
      else if (offMap != 0.0f)
        detail += "\n" + Fill("RES_OFFMAP", static_cast<double>(offMap));
      return detail.c_str();
    }
    default: return nullptr;
  }
}

const char* CVXPlayer::GetAlliancesRollover(CVXCountry* a, CVXCountry* b) const {
  static std::string allstr;
  // The line is empty when there is no second country, when both are the same or when they are not
  // at war. A null first country stands for this player. The text is static and changes with the
  // next call.
  allstr.clear();
  const CVXCountry* first = a ? a : this;
  if (b == nullptr || first == b || !first->AmIAtWarWith(b->GetCountryID())) return allstr.c_str();
  allstr = Fill("ALR_WAR", first->GetName(), b->GetName());
  return allstr.c_str();
}

// Appends to the given text without clearing it, one line for each unit of this player and one
// below it for each of its divisions. Units of other countries are skipped.
void CVXPlayer::BuildUnitInfoString(CVXUnitList& units, std::string& text) const {
  bool first = true;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit->GetCountry() != this) continue;
    // The break goes before a unit and only after the first one listed, so skipped units leave no
    // blank lines.
    if (!first) text += "\n";
    first = false;
    char line[512];
    std::snprintf(line, sizeof line, "%s        (%.f/%.f)", unit->GetName() ? unit->GetName() : "",
                  static_cast<double>(unit->GetTotalStrength()),
                  static_cast<double>(unit->GetAverageOrganisation()));
    text += line;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
      const CDivision* division = d.Get();
      std::snprintf(
          line, sizeof line, "\n- %s (%.f/%.f)  %s", division->GetName() ? division->GetName() : "",
          static_cast<double>(division->strength), static_cast<double>(division->organisation),
          CDivision::GetShortName(division->type));
      text += line;
      // The attached brigade's short name follows the division's after a dash.
      if (division->extra != EXTRA_NONE) {
        text += "-";
        text += CDivision::GetShortName(division->extra);
      }
    }
  }
}

void CVXPlayer::SetHelpShield(CVXCountryID id) {
  // The id is stored even when there is no shield sprite. An id of 0 clears only the stored
  // country and leaves the sprite's picture as it is.
  _HelpShieldCountry = id;
  if (id == 0 || _pHelpShield == nullptr) return;
  _pHelpShield->SetBitmap(GetShieldName(id));
  _pHelpShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
  _pHelpShield->SetTotalFrames(4);
}

void CVXPlayer::SetHelpWindow(int width, int height) {
  // Cuts the size down to a multiple of 8 and adds 1, so 100 and 96 both become 97. Small changes
  // in the size asked for thus keep the same window.
  width = width / 8 * 8 + 1;
  height = height / 8 * 8 + 1;
  // The window rounds its size to its tiles: the size asked for is what is compared.
  if (_pHelpWindow && _HelpSize.x == width && _HelpSize.y == height) return;
  _HelpSize = CPoint{width, height};
  delete _pHelpWindow;
  _pHelpWindow = new CWindow(nullptr, CPoint{width, height}, 7);
  // The window is taken out of the interface straight after it is built. The player keeps the
  // pointer and deletes the window when another size is needed.
  if (gpInterface) gpInterface->RemoveWindow(_pHelpWindow);
}

// The range of the first selected unit towards a province, in the unit window: an air unit's
// from its base, a fleet's by sea from its base (coastal provinces only, with the area line).
// Nothing over the order plate or for a province the fleet cannot reach by sea; no value when the
// selection leads neither an air unit nor a fleet.
std::optional<std::string> CVXPlayer::UnitRangeRollover(const CProvince& p, bool sea) {
  // No value tells the caller to go on with its usual text, while an empty string tells it to show
  // nothing. The two must not be confused.
  if (_State != PS_UNIT || _pSelection->IsEmpty()) return std::nullopt;
  CVXUnit* first = _pSelection->Head().Get();
  if (!first->isAirUnit() && !first->isNavalUnit()) return std::nullopt;
  if (OverOrderPlate(CInput::MousePosition())) return std::string();
  if (auto* air = dynamic_cast<CVXAirUnit*>(first)) {
    // Distance and range are both multiplied by 100 for display, so a stored 3.5 reads as 350.
    std::string text = Fill("RANGE_INFO", NameOf(p),
                            100.0 * CVXCountry::GetDistance(air->GetBase(), p.GetNumber()),
                            100.0 * air->GetRange());
    // The area line is left out for an air unit's range over sea.
    if (!sea) text += AreaLine(p);
    return text;
  }
  auto* fleet = dynamic_cast<CVXNavalUnit*>(first);
  // A negative naval index marks a province without a distance by sea, so it is tested before
  // GetNavalDistance is asked.
  if (fleet == nullptr || p.GetNavalIndex() < 0) return std::string();
  // The range depends on the fleet's current mission, so the same province can show another figure
  // after a change of orders. The distance is measured from the fleet's base and not from where it
  // is now.
  return Fill("RANGE_INFO", NameOf(p), 100.0 * p.GetNavalDistance(fleet->GetBase()),
              100.0 * fleet->GetRange(fleet->GetMission().type)) +
         AreaLine(p);
}

// A friendly air base: its levels, then the air units registered at it, "*" for those standing
// in the province and "-" for those away.
std::string CVXPlayer::AirBaseRollover(const CProvince& p) {
  const CBuilding* base = p.GetAirBase();
  std::string text = Fill("AIRBASE_IRO", static_cast<double>(base ? base->GetCurrentSize() : 0.0f),
                          static_cast<double>(base ? base->GetSize() : 0.0f));
  CVXID ids[256];
  // The count is capped at 256, the size of the array, so the loop stays inside it whatever number
  // is reported.
  const int count = std::min(AirBaseUnits(p.GetNumber(), ids, 256), 256);
  for (int i = 0; i < count; ++i) {
    const auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(ids[i]));
    // An id that no longer leads to a unit is left out of the list.
    if (unit == nullptr) continue;
    const CVXCountry* owner = unit->GetCountry();
    char line[512];
    std::snprintf(
        line, sizeof line, "%s %s (%s)\n", unit->GetLocation() == p.GetNumber() ? "*" : "-",
        unit->GetName() ? unit->GetName() : "", owner && owner->GetName() ? owner->GetName() : "");
    text += line;
  }
  // While the player is deploying, the current anti-aircraft level is added, without the full
  // size.
  if (_State == PS_DEPLOYMENT) text += AntiAirLine(p, false);
  return text;
}

// Returns the instant text for the province of the last pick, so GetSelectionAt must have run for
// this point. In some map modes it also writes _DelayedRollover, which SetHelpText has emptied
// beforehand.
std::string CVXPlayer::ProvinceRollover(int code) {
  CProvince* p = CProvince::GetProvince(GetHitProvince());
  if (p == nullptr) return "";
  const char* name = p->GetName() ? p->GetName() : "";
  const int mode = CGameMapBase::MapMode.mode;
  // The terrain number is checked before it indexes the name table, and one out of range gives an
  // empty name.
  const char* terrain = p->GetTerrain() >= 0 && p->GetTerrain() < TERRAIN_COUNT
                            ? CTerrain::TerrainName[p->GetTerrain()]
                            : "";
  const char* weather = CWeather::GetName(p->GetWeather());
  const char* hemisphere = p->IsNHemi() ? Text("NHEMIS") : (p->IsSHemi() ? Text("SHEMIS") : "");
  char text[2048] = {};
  auto areas = [&] {
    std::snprintf(text, sizeof text, "%s\n%s\n%s\n", name, CVXAreaDB::GetAreaName(p->GetArea()),
                  CVXAreaDB::GetRegionName(p->GetRegion()));
  };
  // With an air unit or a fleet selected, the range replaces the text of the map mode, even when
  // it is an empty string.
  if (const std::optional<std::string> range = UnitRangeRollover(*p, code == HIT_SEA))
    return *range;
  // Over sea, map modes not named here leave the text empty.
  if (code == HIT_SEA) {
    if (mode == COLORCODE_POLITICAL || mode == COLORCODE_TERRAIN)
      std::snprintf(text, sizeof text, "%s\n%s\n%s", name, terrain, weather ? weather : "");
    else if (mode == COLORCODE_WEATHER)
      std::snprintf(text, sizeof text, "%s\n%s\n%s: %s\n%s", name, weather ? weather : "",
                    Text("CLIMATE"), CVXAreaDB::GetClimateName(p->GetClimate()), hemisphere);
    else if (mode == kAreasMode || mode == kRegionsMode)
      areas();
    return text;
  }
  CVXCountry* owner = p->GetOwner();
  CVXCountry* controller = p->GetController();
  switch (mode) {
    case COLORCODE_POLITICAL:
    case COLORCODE_DIPLOMATIC:
    case 4: {
      // A province without an owner shows just its name and gets no delayed text.
      if (owner == nullptr) return name;
      std::string result =
          Fill("PROV_CONTROLLED_BY", name, controller ? controller->GetName() : "");
      if (controller && p->IsNational(*controller))
        result += "\n" + Fill("NATIONAL_PROV_OF", controller->GetName());
      // Shown when the province is held by a country other than its owner, and names the
      // controller, the province and the owner.
      if (controller && owner != controller)
        result += "\n" + Fill("PROV_ORIGOWNED_BY", controller->GetName(), name, owner->GetName());
      // The delayed text is the war line between the active country and the controller. Without an
      // active country this player takes its place, and without a war the text is empty.
      Copy(_DelayedRollover, GetAlliancesRollover(CGameMap::_pActiveCountry, controller));
      return result;
    }
    case COLORCODE_TERRAIN:
      if (owner) {
        std::string delayed = GetInfoText(*p);
        delayed += "\n";
        // One name is enough when the owner also controls the province. Otherwise both are given.
        delayed += owner == controller
                       ? Fill("ROWN", owner->GetName())
                       : Fill("ROWNCON", owner->GetName(), controller ? controller->GetName() : "");
        Copy(_DelayedRollover, delayed);
      }
      std::snprintf(text, sizeof text, "%s\n%s\n%s", name, terrain, weather ? weather : "");
      return text;
    case COLORCODE_WEATHER:
      std::snprintf(text, sizeof text, "%s\n%s\n%s\n%s: %s\n%s", name, terrain,
                    weather ? weather : "", Text("CLIMATE"),
                    CVXAreaDB::GetClimateName(p->GetClimate()), hemisphere);
      return text;
    case 11: return Fill("RR_IN_PROV", name, p->GetRevoltRisk());
    // These four map modes share one text over land, whereas over sea only 12 and 14 show it.
    case 12:
    case 13:
    case 14:
    case 15: areas(); return text;
    default: return "";
  }
}

// Finds the topmost thing under the mouse and fills both texts for it. The tests run from the
// pause button and top bar through menus, windows, buttons and side bar down to the map, and the
// first match ends the search. Changing their order would let covered things speak through those
// above them.
void CVXPlayer::SetHelpText() {
  // Both texts and the shield are cleared first, so an early return leaves nothing behind from the
  // previous position.
  _InstantRollover[0] = _DelayedRollover[0] = '\0';
  SetHelpShield(0);
  const CPoint mouse = CInput::MousePosition();
  // Picked before the other tests because it also stores the hit unit and province. The code
  // itself is used only if nothing above the map took the mouse.
  const int code = GetSelectionAt(mouse.x, mouse.y);
  // The upper text becomes the instant one and the lower text the delayed one, both filled with
  // the same button data.
  auto buttonTexts = [&](CVXInterfaceBaseBtn* button) {
    char buffer[1024];
    FormatText(buffer, sizeof buffer, button->GetUpperText(), button->GetData());
    Copy(_InstantRollover, buffer);
    FormatText(buffer, sizeof buffer, button->GetLowerText(), button->GetData());
    Copy(_DelayedRollover, buffer);
  };
  CVXInterfaceBaseBtn* pause = _pButtons->GetButton(kPauseButton);
  // Tested ahead of the options menu, so the pause button keeps its tip while that menu is open.
  if (pause && pause->Within(mouse.x, mouse.y)) {
    buttonTexts(pause);
    return;
  }
  for (int i = 0; i < 10; ++i) {
    if (!OnIcon(kFigureX[i], mouse.x, mouse.y)) continue;
    Copy(_InstantRollover, Text(kFigureKeys[i]));
    // A figure without details keeps its name as the instant text and has no delayed one.
    if (const char* detail = GetDetailedToolTip(i)) Copy(_DelayedRollover, detail);
    return;
  }
  if (OnIcon(kNukeX, mouse.x, mouse.y)) {
    Copy(_InstantRollover, Text("NUKES"));
    // A capacity of 0 or less gives the unknown text, 1 to 5 says it is too low, and from 6 on the
    // date of the next weapon is shown.
    if (GetNuclearCapacity() <= 0) {
      Copy(_DelayedRollover, Text("NUKES_UNKNOWN"));
    } else if (GetNuclearCapacity() > 5) {
      char date[128] = {};
      ConvertToLocaleDate(date, GetNextNuke());
      Copy(_DelayedRollover, Fill("NUKE_NEXT", date));
    } else {
      Copy(_DelayedRollover, Text("NUKES_LOW_CAP"));
    }
    return;
  }
  // While the options menu is open, nothing below the top bar gives a tip.
  if (gpOptions) return;
  CPoint point = mouse;
  // A window takes the mouse even when it has no text to offer, so the map beneath it stays
  // silent.
  if (gpInterface && gpInterface->IsWindowAt(mouse.x, mouse.y)) {
    if (const char* text = gpInterface->GetWindowInstantRollover(point))
      Copy(_InstantRollover, text);
    if (const char* text = gpInterface->GetWindowDelayedRollover(point))
      Copy(_DelayedRollover, text);
    return;
  }
  if (gpInterface) {
    const int id = gpInterface->GetButtonIDAt(mouse.x, mouse.y);
    if (id != -1) {
      if (CVXInterfaceBaseBtn* button = _pButtons->GetButton(id)) {
        buttonTexts(button);
        // A button disabled by the game rules explains that instead of its usual texts. With id 3
        // and production off, the keys are RULES_PRO_DISABLED_IRO and RULES_PRO_DISABLED_DRO. A
        // button disabled for another reason keeps the texts set above.
        if (button->IsDisabled()) {
          const char* prefix = nullptr;
          if (id == 2 && !CVXRules::_TechnologyOn) prefix = "RULES_TEC_DISABLED";
          if (id == 3 && !CVXRules::_ProductionOn) prefix = "RULES_PRO_DISABLED";
          if (id == 4 && !CVXRules::_DiplomacyOn) prefix = "RULES_DIP_DISABLED";
          if (prefix) {
            Copy(_InstantRollover, Text((std::string(prefix) + "_IRO").c_str()));
            Copy(_DelayedRollover, Text((std::string(prefix) + "_DRO").c_str()));
          }
        }
      }
      return;
    }
  }
  // Must come before the side bar test, so that the minimap gives its own text and not that of the
  // current state's window.
  if (CGameMap::MiniMap && CGameMap::MiniMap->Within(mouse.x, mouse.y)) {
    Copy(_DelayedRollover, Text("MINIMAP_DRO"));
    return;
  }
  if (IsOverSideBar(mouse)) {
    // The window is chosen by the player's state, so the same spot on the side bar gives different
    // texts as the selection changes.
    CInformationWindow* window = _Windows[_State];
    if (const char* text = window->GetInstantRollover(mouse.x, mouse.y))
      Copy(_InstantRollover, text);
    if (const char* text = window->GetDelayedRollover(mouse.x, mouse.y))
      Copy(_DelayedRollover, text);
    return;
  }
  // Pop-ups lie over the map, so they are asked before the picked code is used.
  for (auto it = _Popups.Head(); !it.IsNone(); it = it.Next()) {
    auto* popup = dynamic_cast<CPopupDialog*>(it.Get());
    if (popup && popup->WithinSmall(mouse.x, mouse.y)) {
      Copy(_InstantRollover, popup->GetRollover());
      return;
    }
  }
  switch (code) {
    case HIT_NOTHING:
      // With nothing hit, a province number beyond the last one means the pointer is on a border.
      if (GetHitProvince() > CGameMap::kLastProvince) Copy(_InstantRollover, Text("BORDER"));
      SetTextInformationArea(nullptr, nullptr);
      break;
    case HIT_UNIT:
    case HIT_FOREIGN_UNIT:
    case HIT_FLAG:
    case HIT_FOREIGN_FLAG:
    case HIT_UNLOAD: {
      CProvince* p = _pHitUnit ? _pHitUnit->GetProvince() : nullptr;
      // Units that are not selectable still get the province and the detected units as text, but
      // no shield.
      const bool selectable = code == HIT_UNIT || code == HIT_FLAG || code == HIT_UNLOAD;
      std::string text = "(";
      text += p ? NameOf(*p) : "";
      text += ")\n";
      // The province's units as the player detects them.
      if (p != nullptr) text += CUnitStack::GetDetectedInfo(p->GetUnitList(), this);
      Copy(_InstantRollover, text);
      if (_pHitUnit && selectable && _pHitUnit->GetCountry())
        SetHelpShield(_pHitUnit->GetCountry()->GetCountryID());
      break;
    }
    case HIT_OWN_LAND:
    case HIT_LAND_WITHOUT_OWNER:
    case HIT_FOREIGN_LAND: {
      std::string text = ProvinceRollover(code);
      CProvince* p = CProvince::GetProvince(GetHitProvince());
      const CDevelopment* placing = GetDevelopment();
      // The anti-aircraft levels are added only while the player is placing a development that
      // belongs in a province.
      if (p != nullptr && _State == PS_DEPLOYMENT && placing != nullptr && placing->IsProvinceDev())
        text += AntiAirLine(*p, true);
      Copy(_InstantRollover, text);
      // SetCursor picks again at the mouse and can change the stored hit, so the text is finished
      // before it.
      SetCursor();
      break;
    }
    case HIT_SEA: Copy(_InstantRollover, ProvinceRollover(code)); break;
    case HIT_PORT: {
      // Where the map mode hides its ports, a hit on one gives no text.
      if ((CGameMapBase::MapMode.flags & kPortsShown) == 0) break;
      CProvince* p = CProvince::GetProvince(GetHitProvince());
      if (p == nullptr) break;
      // With a fleet selected, the port shows its distance and the fleet's range in place of its
      // name, and is not highlighted.
      if (_State == PS_UNIT && !_pSelection->IsEmpty() &&
          _pSelection->Head().Get()->isNavalUnit()) {
        if (const std::optional<std::string> range = UnitRangeRollover(*p, false))
          Copy(_InstantRollover, *range);
        break;
      }
      // Resting the pointer on one of the player's own ports also highlights it, so this method
      // changes more than the texts.
      if (p->GetOwner() == this && p->GetPort() != nullptr) p->GetPort()->SetHighlight();
      std::string text = Text("RPPORT");
      text += " ";
      text += NameOf(*p);
      Copy(_InstantRollover, text);
      break;
    }
    case HIT_AIR_BASE:
      if (const CProvince* p = CProvince::GetProvince(GetHitProvince()))
        Copy(_InstantRollover, AirBaseRollover(*p));
      break;
    case HIT_CONSTRUCTION:
      // The mouse position goes along because a site is found by the point and not just by its
      // province.
      if (const CProvince* p = CProvince::GetProvince(GetHitProvince()))
        Copy(_InstantRollover, ConstructionRollover(*p, mouse));
      break;
    default: break;
  }
}
