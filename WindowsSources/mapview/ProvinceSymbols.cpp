// A province's map pictures and how it draws them: the static layer (terrain icons, beach,
// national circle, capital or victory point, port, forts, supplies, resources, buildings and
// construction sites) and the dynamic layer (units and weather).
#include "mapview/ProvinceSymbols.h"

#include "core/NotBuilt.h"
#include "country/Country.h"
#include "graphics/Palette.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "map/ProvinceSprites.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMapBase.h"
#include "mapview/MapEffects.h"
#include "mapview/Player.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitStack.h"
#include "military/Port.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Construction.h"

namespace {

// Overlay flags of the colour mode that choose the symbols.
constexpr int kShowUnits = 0x1;
// These are independent bits tested with & against MapMode.flags, so several layers can show at
// once: flags of 0x202 give terrain icons and supplies together.
constexpr int kShowTerrainIcons = 0x2;
constexpr int kShowSupplies = 0x200;
constexpr int kShowResources = 0x800;
constexpr int kShowNational = 0x1000;
constexpr int kShowWeather = 0x80000;
// This value and the next are compared with MapMode.mode as a whole and are not bits of
// MapMode.flags.
constexpr int kVictoryPointsMode = 10;
constexpr int kConstructionsHiddenMode = 0;

// Each value indexes both kFiles and _Sprites, so a new picture needs its row at the same position
// in kFiles and must come before kPictures, which serves as the count. The compiler accepts a
// missing row and leaves a null name there.
enum Picture : int {
  kStorm,
  kBlizzard,
  kRain,
  kSnow,
  kCity,
  kHarbour,
  kAirfield,
  kCoastalFort,
  kFort,
  kVictoryPoint,
  kAntiAir,
  kIndustry,
  kNuke,
  kRadar,
  kRocket,
  kBeach,
  kSupply,
  kNationalCircle,
  kPictures
};

// The frames of the player's resource strip on the map.
enum ResourceFrame : int {
  // The values are frame numbers passed straight to SetFrame on the player's icon, so they must
  // follow the picture's layout and not the order of this list.
  kOilFrame = 0,
  kMetalFrame = 1,
  kRareFrame = 2,
  kEnergyFrame = 5,
  kIndustryFrame = 6
};

struct PictureFile {
  const char* name;
  int frames;
  const char* palette;  // null: the picture's own colours
};

constexpr PictureFile kFiles[kPictures] = {
    {"gfx\\map\\storm.bmp", 19, nullptr},
    {"gfx\\map\\blizzard.bmp", 19, nullptr},
    {"gfx\\map\\rain.bmp", 19, nullptr},
    {"gfx\\map\\snow.bmp", 19, nullptr},
    {"gfx\\map\\city.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\harbour.bmp", 4, "buildings_palette.bmp"},
    {"gfx\\map\\airfield.bmp", 2, "buildings_palette.bmp"},
    {"gfx\\map\\coastal_fortification.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\fortification.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\victory_point.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\antiair.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\industry.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\nuke.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\radar.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\rocket.bmp", 1, "buildings_palette.bmp"},
    {"gfx\\map\\beach.bmp", 48, "beach_palette.bmp"},
    {"gfx\\interface\\map_supply.bmp", 1, "production_palette.bmp"},
    {"gfx\\interface\\map_circle.bmp", 1, "map_circle_palette.bmp"},
};

// A building record alone is not enough: one whose current size is 0 counts as not built. The null
// test has to come first.
bool Built(const CProvince& p, int kind) {
  const CBuilding* b = p.GetBuilding(kind);
  return b != nullptr && !b->IsEmpty() && b->GetCurrentSize() > 0.0f;
}

// A viewable province where an air unit stands at its base, not moving.
bool AirUnitBased(const CProvince& p) {
  // A hidden province answers false, so its airfield keeps the empty frame and gives away no
  // aircraft.
  if (!p.IsViewable()) return false;
  for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit->isAirUnit() && unit->GetBase() == p.GetNumber() && !unit->IsMoving()) return true;
  }
  return false;
}

// Without a player the result is -1, which lies outside the ids 0 to COUNTRY_COUNT - 1 and so
// matches no valid controller in the supply test.
int PlayerCountry() { return gpPlayer ? int(gpPlayer->GetCountryID()) : -1; }

// The country whose national provinces the map rings.
CVXCountry* ChosenCountry() {
  // The range is tested before the lookup; an id outside it yields null, and DrawStatic then rings
  // nothing.
  const int id = CGameMapBase::MapMode.country;
  return id >= 0 && id < COUNTRY_COUNT ? CVXCountry::Get(id) : nullptr;
}

// Holds one sprite per picture and no province: the province comes in with each call. A sprite
// keeps the frame, light and position of its last use, so each drawing path must set what it
// depends on before Draw.
class CMapProvinceSprites final : public CProvinceSprites {
 public:
  CMapProvinceSprites() {
    for (int i = 0; i < kPictures; ++i) {
      auto* sprite = new CSpriteWorld(kFiles[i].name);
      sprite->SetTotalFrames(kFiles[i].frames);
      sprite->SetFrame(0);
      if (kFiles[i].palette) sprite->SetLocalPalette(CPalette::FindPalette(kFiles[i].palette));
      _Sprites[i] = sprite;
    }
    // Only the weather pictures run as animations. The others are still pictures whose frame
    // DrawStatic picks.
    for (int i : {kStorm, kBlizzard, kRain, kSnow}) {
      _Sprites[i]->SetFrameCounter(0);
      _Sprites[i]->SetFrameDelay(5);
    }
  }
  // Deletes just the sprites made in the constructor; the resource icon is borrowed from the
  // player and stays untouched.
  ~CMapProvinceSprites() override {
    for (CSpriteWorld* sprite : _Sprites) delete sprite;
  }

  void TickAnimations(CVXEvent* event) override {
    for (int i : {kStorm, kSnow, kBlizzard, kRain}) _Sprites[i]->Update(event);
  }

  // Later pictures land on top of earlier ones, so the order of the steps is the stacking order
  // where points coincide. For example, a fort is painted over the city, as both use the capital
  // point.
  int DrawStatic(const CProvince& p, int type) override {
    const int flags = CGameMapBase::MapMode.flags;
    const bool viewable = p.IsViewable();
    // Sets frame, light and position on every call because the same sprite serves many provinces.
    // It takes any sprite, which lets DrawResources use it for the player's icon too.
    auto place = [&](CSpriteWorld* sprite, const CMapPoint& point, int frame, int dx, int dy) {
      sprite->SetFrame(frame);
      // A hidden province draws its symbols darkened.
      sprite->SetLight(viewable ? CPalette::kNormal : CPalette::kHalf);
      sprite->MoveTo(point.x + dx, point.y + dy);
      sprite->Draw(DRAW_NORMAL);
    };
    auto at = [&](Picture picture, const CMapPoint& point, int frame = 0, int dx = 0, int dy = 0) {
      place(_Sprites[picture], point, frame, dx, dy);
    };
    if (flags & kShowTerrainIcons)
      for (int i = 0; i < p.GetTerrainIconCount(); ++i) {
        // Taken by reference so that the light is set on the province's own icon; the icons are
        // drawn where they already stand, with no move.
        CTerrainSprite& icon = p.GetTerrainIcons()[i];
        icon.SetLight(viewable ? CPalette::kNormal : CPalette::kHalf);
        icon.Draw(0);
      }
    if (p.HasBeach()) {
      const int terrain = p.GetTerrain();
      // The 48 beach frames form three sets of 16 chosen by terrain: 32 for terrain 2, 16 for
      // terrains 1, 4 and 6, otherwise 0. Terrain 4 with beach frame 5 gives 21. Beach frames must
      // stay within 0 to 15, since 32 + 15 = 47 is the last frame.
      const int base = terrain == 2 ? 32 : (terrain == 1 || terrain == 4 || terrain == 6 ? 16 : 0);
      at(kBeach, p.GetBeachPoint(), base + p.GetBeachFrame());
    }
    if (flags & kShowNational) {
      CVXCountry* chosen = ChosenCountry();
      if (chosen != nullptr && p.IsNational(*chosen)) {
        CSpriteWorld* circle = _Sprites[kNationalCircle];
        // The circle is drawn at normal light even in a hidden province, which is why it bypasses
        // the helper.
        circle->SetLight(CPalette::kNormal);
        circle->MoveTo(p.GetResourcePoint().x, p.GetResourcePoint().y);
        circle->Draw(DRAW_NORMAL);
      }
    }
    // The capital picture wins over the victory point. It depends on the present controller's
    // acting capital, so a seat held by another country loses it unless it is that country's own
    // acting capital. A province with 5 points shows its marker only in mode 10.
    const CVXCountry* controller = p.GetController();
    if (controller != nullptr && controller->GetActingCapital() == p.GetNumber())
      at(kCity, p.GetCapitalPoint());
    else if (p.GetVictoryPoints() >= 3 && CGameMapBase::MapMode.mode == kVictoryPointsMode)
      at(kVictoryPoint, p.GetCapitalPoint());
    if (p.HasPortFlag()) {
      const CVXPort* port = p.GetPort();
      // A fleet counts only while the province is viewable, so a hidden port looks empty.
      const bool occupied = port != nullptr && !port->units.IsEmpty() && viewable;
      // The frame combines two facts: 2 for a naval base plus 1 for an occupied port. A naval base
      // with a fleet in it gives 3, a plain empty port 0.
      at(kHarbour, p.GetPortPoint(), (p.GetNavalBase() != nullptr ? 2 : 0) + (occupied ? 1 : 0));
    }
    // Both forts use the same point, so only one is drawn and the coastal one takes precedence.
    if (p.GetCoastalFortressLevel() > 0.0f)
      at(kCoastalFort, p.GetCapitalPoint());
    else if (p.GetLandFortressLevel() > 0.0f)
      at(kFort, p.GetCapitalPoint());
    // The marker appears only in provinces the local player controls; the null test guards the
    // call on controller.
    if ((flags & kShowSupplies) && p.GetPool(CProvince::POOL_SUPPLIES) > 0.0f &&
        controller != nullptr && int(controller->GetCountryID()) == PlayerCountry())
      at(kSupply, p.GetBuildingPoint());
    if (flags & kShowResources) DrawResources(p, place);
    if (flags & kShowUnits) {
      if (p.GetAirBase() != nullptr) at(kAirfield, p.GetBuildingPoint(), AirUnitBased(p) ? 1 : 0);
      // The 16 is the x offset, the 0 before it the frame. It sets the rocket site beside the
      // airfield and reactor, which share the building point.
      if (viewable && Built(p, PROJECT_ROCKET_TEST_SITE)) at(kRocket, p.GetBuildingPoint(), 0, 16);
      if (viewable && Built(p, PROJECT_NUCLEAR_REACTOR)) at(kNuke, p.GetBuildingPoint());
      // Unlike radar, anti-air needs no view of the province and shows darkened when hidden.
      if (Built(p, PROJECT_ANTI_AIR)) at(kAntiAir, p.GetResourcePoint());
      if (viewable && Built(p, PROJECT_RADAR)) at(kRadar, p.GetResourcePoint());
    }
    if (viewable && CGameMapBase::MapMode.mode != kConstructionsHiddenMode)
      DrawConstructions(p, type);
    return 0;
  }

  // Whether the province's air base picture, where it is drawn, lies under a screen point.
  bool AirBaseWithin(const CProvince& p, CPoint screen) {
    CSpriteWorld* airfield = _Sprites[kAirfield];
    // Frame and position repeat what DrawStatic uses for the airfield, so the test matches the
    // picture on the map. Without them the sprite would still stand at the last province handled.
    airfield->SetFrame(AirUnitBased(p) ? 1 : 0);
    airfield->MoveTo(p.GetBuildingPoint().x, p.GetBuildingPoint().y);
    return airfield->Within(screen.x, screen.y);
  }

  int Draw(const CProvince& p, int type) override {
    // Units need both the flag and a viewable province, while the weather below needs only its own
    // flag.
    if ((CGameMapBase::MapMode.flags & kShowUnits) && p.IsViewable()) {
      // The fleets in port draw low under the marker; then the province's own stacks.
      if (CVXPort* port = p.GetPort()) {
        port->Draw();
        CUnitStack::Draw(port->GetUnits(), static_cast<CVXDrawType>(type), true);
      }
      CUnitStack::Draw(p.GetUnitList(), static_cast<CVXDrawType>(type), false);
    }
    if ((CGameMapBase::MapMode.flags & kShowWeather) == 0) return 0;
    Picture picture;
    switch (p.GetWeather()) {
      case 2: picture = kRain; break;
      case 3: picture = kSnow; break;
      case 4: picture = kStorm; break;
      case 5: picture = kBlizzard; break;
      default: return 0;  // clear, frozen and muddy show nothing
    }
    CSpriteWorld* sprite = _Sprites[picture];
    // No frame is set here: it comes from TickAnimations, and setting one would freeze the
    // animation.
    sprite->SetLight(p.IsViewable() ? CPalette::kNormal : CPalette::kHalf);
    const CMapPoint& point = p.GetBuildingPoint();
    sprite->MoveTo(point.x, point.y);
    sprite->Draw(DRAW_NORMAL);
    return 0;
  }

 private:
  // The local player's resource strip, once per resource the province yields.
  template <class Place>
  static void DrawResources(const CProvince& p, Place& place) {
    // The icon belongs to the player; with no player or no icon the strip is skipped.
    CSpriteWorld* icon = gpPlayer ? gpPlayer->GetResourceIcon() : nullptr;
    if (icon == nullptr) return;
    if (p.GetOutput(CProvince::OUT_OIL) > 0.0f) place(icon, p.GetCapitalPoint(), kOilFrame, 0, 0);
    if (p.GetOutput(CProvince::OUT_METAL) > 0.0f) place(icon, p.GetUnitPoint(), kMetalFrame, 0, 0);
    // Energy and rare materials share the resource point, so energy is moved 16 along y to keep
    // both visible.
    if (p.GetOutput(CProvince::OUT_ENERGY) > 0.0f)
      place(icon, p.GetResourcePoint(), kEnergyFrame, 0, 16);
    if (p.GetOutput(CProvince::OUT_RARE) > 0.0f)
      place(icon, p.GetResourcePoint(), kRareFrame, 0, 0);
    // Industry is judged by a standing building, not by an output.
    if (Built(p, PROJECT_INDUSTRY)) place(icon, p.GetBuildingPoint(), kIndustryFrame, 0, 0);
  }

  CSpriteWorld* _Sprites[kPictures] = {};
};

CProvinceSprites* MakeSprites() { return new CMapProvinceSprites; }

}  // namespace

void InstallProvinceSymbols() { CProvinceSprites::SetMaker(&MakeSprites); }

bool AirBaseWithin(int province, CPoint screen) {
  const CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr || p->GetAirBase() == nullptr) return false;
  // Sprites of another class, or none at all, turn the cast into null and the answer into false.
  auto* sprites = dynamic_cast<CMapProvinceSprites*>(p->GetSprites());
  return sprites != nullptr && sprites->AirBaseWithin(*p, screen);
}
