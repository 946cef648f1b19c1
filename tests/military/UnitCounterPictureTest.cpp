// Which picture a unit's counter shows: the kind of its main divisions, their model level and the
// nationality, and the steps back when the picture set lacks the wanted picture. The counter is
// stood in for by entries that keep the descriptor it was given and answer from a small set of
// pictures.
#include <set>
#include <string>
#include <tuple>

#include "country/CountryDB.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"

namespace {

// country, type, action, direction, level
using Picture = std::tuple<int, int, int, int, int>;
std::set<Picture> gPictures;
Picture gShown;
int gStrip = -1;
char gCounter;

constexpr int kNationality = 7;  // the unit nationality of the test's own country
constexpr int kNeutral = 164;
constexpr int kStand = 0, kFire = 2, kFacingNone = 10;

Picture Resolve(int country, int type, int action, int direction, int level) {
  auto [c, t, a, d, l] = gShown;
  return Picture{country >= 0 ? country : c, type >= 0 ? type : t, action >= 0 ? action : a,
                 direction >= 0 ? direction : d, level >= 0 ? level : l};
}

class UnitCounterPictureTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    gPictures.clear();
    gShown = Picture{0, 29, kStand, kFacingNone, 1};
    gStrip = -1;
    saved_[0] = DBCountries[1].unitNationality;
    saved_[1] = DBCountries[2].unitNationality;
    DBCountries[1].unitNationality = kNationality;
    gWorldLinks.MakeUnitSprite = [] { return reinterpret_cast<CUnitSprite*>(&gCounter); };
    gWorldLinks.DeleteUnitSprite = [](CUnitSprite*) {};
    gWorldLinks.HasCounterPicture = [](const CVXUnit*, int c, int t, int a, int d, int l) {
      return gPictures.count(Resolve(c, t, a, d, l)) > 0;
    };
    gWorldLinks.ShowCounterPicture = [](CVXUnit*, int c, int t, int a, int d, int l, int s) {
      gShown = Resolve(c, t, a, d, l);
      if (s >= 0) gStrip = s;
    };
  }
  void TearDown() override {
    DBCountries[1].unitNationality = saved_[0];
    DBCountries[2].unitNationality = saved_[1];
    UnitsFixture::TearDown();
  }

  // Standing pictures facing nowhere, at the given level.
  static void Have(int country, int type, int level = 1) {
    gPictures.insert(Picture{country, type, kStand, kFacingNone, level});
  }
  template <class DivisionKind = CLandDivision>
  static void Divisions(CVXUnit& unit,
                        std::initializer_list<std::pair<VLTDivisionType, int>> list) {
    for (auto [type, model] : list) Add<DivisionKind>(unit, type).model = model;
  }

  int saved_[2] = {};
};

// The division type an army's counter shows by its mix of divisions: the most numerous type when
// it outnumbers the fast ones, else the fast type the rules pick.
TEST_F(UnitCounterPictureTest, AnArmyShowsTheTypeItsDivisionsChoose) {
  using L = std::initializer_list<VLTDivisionType>;
  const struct {
    L divisions;
    VLTDivisionType shown;
  } cases[] = {
      {L{DIV_INFANTRY, DIV_INFANTRY, DIV_ARMOR}, DIV_INFANTRY},
      {L{DIV_INFANTRY, DIV_ARMOR}, DIV_ARMOR},  // a tie of two: not more than the fast one
      {L{DIV_INFANTRY, DIV_CAVALRY, DIV_CAVALRY, DIV_INFANTRY}, DIV_CAVALRY},  // tie: later type
      {L{DIV_MECHANIZED, DIV_MECHANIZED, DIV_LIGHT_ARMOR}, DIV_MECHANIZED},
      {L{DIV_MECHANIZED, DIV_ARMOR, DIV_INFANTRY}, DIV_ARMOR},
      {L{DIV_MECHANIZED, DIV_LIGHT_ARMOR}, DIV_LIGHT_ARMOR},
      {L{DIV_LIGHT_ARMOR, DIV_ARMOR, DIV_ARMOR}, DIV_ARMOR},
      {L{}, DIV_LIGHT_ARMOR},
  };
  for (const auto& c : cases) {
    auto& army = Unit<CVXLandUnit>(own_);
    for (VLTDivisionType type : c.divisions) Add(army, type);
    EXPECT_EQ(army.GetSpriteType(), c.shown) << "case " << (&c - cases);
  }
}

// The wanted picture: the original owner's nationality, the chosen type's picture at the highest
// model + 1; then level 1, then infantry (armour for light armour), then the neutral country. The
// steps add up: the neutral country is tried with the changed type.
TEST_F(UnitCounterPictureTest, AnArmyFallsBackStepByStep) {
  using L = std::initializer_list<std::pair<VLTDivisionType, int>>;
  const Picture best{kNationality, 5, kStand, kFacingNone, 3};
  // Armour models 1 and 2 with one infantry: armour shows, at level 2 + 1.
  const L armour{{DIV_ARMOR, 1}, {DIV_ARMOR, 2}, {DIV_INFANTRY, 4}};
  const struct {
    const char* what;
    L divisions;
    std::set<Picture> pictures;
    Picture shown;
    int strip;
  } cases[] = {
      {"its own picture", armour, {best}, best, DIV_ARMOR},
      {"level 1", armour, {{kNationality, 5, 0, 10, 1}}, {kNationality, 5, 0, 10, 1}, DIV_ARMOR},
      {"infantry", armour, {{kNationality, 0, 0, 10, 1}}, {kNationality, 0, 0, 10, 1}, DIV_ARMOR},
      {"light armour to armour",
       L{{DIV_LIGHT_ARMOR, 0}},
       {{kNationality, 5, 0, 10, 1}},
       {kNationality, 5, 0, 10, 1},
       DIV_LIGHT_ARMOR},
      {"neutral infantry",
       armour,
       {{kNeutral, 5, 0, 10, 1}, {kNeutral, 0, 0, 10, 1}},
       {kNeutral, 0, 0, 10, 1},
       DIV_ARMOR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gPictures = c.pictures;
    auto& army = Unit<CVXLandUnit>(own_);
    army.SetOriginalOwner(1);
    Divisions(army, c.divisions);
    army.SetCorrectSprite();
    EXPECT_EQ(gShown, c.shown);
    EXPECT_EQ(gStrip, c.strip);
  }
}

// Paratroopers that just dropped and fight show the neutral paratrooper picture firing, facing
// nowhere (infantry when there is no such picture).
TEST_F(UnitCounterPictureTest, ParatroopersJustDroppedFightUnderTheirOwnPicture) {
  char battle;
  for (bool paraPicture : {true, false}) {
    gPictures = {{kNeutral, 0, kFire, kFacingNone, 1}};
    if (paraPicture) gPictures.insert({kNeutral, 6, kFire, kFacingNone, 1});
    auto& army = Unit<CVXLandUnit>(own_);
    Divisions(army, {{DIV_PARATROOPER, 0}});
    army.hasJustDropped = true;
    army.combats.AddTail(reinterpret_cast<CVXCombat*>(&battle));
    army.SetCorrectSprite();
    EXPECT_EQ(gShown, (Picture{kNeutral, paraPicture ? 6 : 0, kFire, kFacingNone, 1}));
    army.combats.RemoveAll();
  }
}

// A fleet shows its flagship's kind in the fixed order, at the highest model of that kind + 1.
TEST_F(UnitCounterPictureTest, AFleetShowsItsFlagship) {
  using L = std::initializer_list<std::pair<VLTDivisionType, int>>;
  const struct {
    L ships;
    bool battlecruiserPicture;
    int type, level, strip;
  } cases[] = {
      {L{{DIV_DESTROYER, 0}, {DIV_CARRIER, 1}, {DIV_BATTLESHIP, 3}}, true, 25, 2, DIV_CARRIER},
      {L{{DIV_LIGHT_CRUISER, 0}, {DIV_HEAVY_CRUISER, 2}, {DIV_HEAVY_CRUISER, 0}}, true, 21, 3,
       DIV_HEAVY_CRUISER},
      {L{{DIV_BATTLECRUISER, 1}, {DIV_DESTROYER, 0}}, true, 22, 2, DIV_BATTLECRUISER},
      {L{{DIV_BATTLECRUISER, 1}, {DIV_DESTROYER, 0}}, false, 21, 2, DIV_BATTLECRUISER},
      {L{{DIV_SUBMARINE, 0}, {DIV_TRANSPORT, 3}}, true, 26, 1, DIV_SUBMARINE},
      {L{{DIV_TRANSPORT, 3}}, true, 27, 1, DIV_TRANSPORT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    gPictures.clear();
    for (int type : {20, 21, 23, 24, 25, 26, 27})
      for (int level = 1; level <= 4; ++level) Have(kNationality, type, level);
    if (c.battlecruiserPicture) Have(kNationality, 22, 2);
    auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
    Divisions<CNavalDivision>(fleet, c.ships);
    fleet.SetCorrectSprite();
    EXPECT_EQ(gShown, (Picture{kNationality, c.type, kStand, kFacingNone, c.level}));
    EXPECT_EQ(gStrip, c.strip);
  }
}

// A fleet's steps back: level 1, then the neutral country, then the destroyer picture.
TEST_F(UnitCounterPictureTest, AFleetFallsBackToTheNeutralDestroyer) {
  gPictures = {{kNeutral, 24, kStand, kFacingNone, 1}};
  auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
  Divisions<CNavalDivision>(fleet, {{DIV_BATTLESHIP, 2}});
  fleet.SetCorrectSprite();
  EXPECT_EQ(gShown, (Picture{kNeutral, 24, kStand, kFacingNone, 1}));
  EXPECT_EQ(gStrip, DIV_BATTLESHIP);
  gPictures.insert({kNeutral, 20, kStand, kFacingNone, 1});
  fleet.SetCorrectSprite();
  EXPECT_EQ(gShown, (Picture{kNeutral, 20, kStand, kFacingNone, 1})) << "neutral battleship";
}

// An air unit shows its first wing's picture at its model + 1, a rocket's when it has rockets, a
// fighter's when its own is missing; the strip shows the first wing's type, 14 without wings.
TEST_F(UnitCounterPictureTest, AnAirUnitShowsItsFirstWingOrItsRockets) {
  using L = std::initializer_list<std::pair<VLTDivisionType, int>>;
  const struct {
    L wings;
    Picture shown;
    int strip;
  } cases[] = {
      {L{{DIV_STRATEGIC_BOMBER, 1}, {DIV_INTERCEPTOR, 0}},
       {kNationality, 15, 0, 10, 2},
       DIV_STRATEGIC_BOMBER},
      {L{{DIV_CAS, 0}, {DIV_FLYING_ROCKET, 2}}, {kNationality, 28, 0, 10, 3}, DIV_CAS},
      {L{{DIV_NAVAL_BOMBER, 1}}, {kNationality, 12, 0, 10, 2}, DIV_NAVAL_BOMBER},  // no picture
      {L{{DIV_TACTICAL_BOMBER, 3}}, {kNationality, 12, 0, 10, 1}, DIV_TACTICAL_BOMBER},
      {L{}, {kNationality, 12, 0, 10, 1}, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    gPictures = {{kNationality, 15, kStand, kFacingNone, 2},
                 {kNationality, 28, kStand, kFacingNone, 3},
                 {kNationality, 12, kStand, kFacingNone, 2},
                 {kNationality, 12, kStand, kFacingNone, 1}};
    auto& air = Unit<CVXAirUnit>(own_);
    Divisions<CAirDivision>(air, c.wings);
    air.SetCorrectSprite();
    EXPECT_EQ(gShown, c.shown);
    EXPECT_EQ(gStrip, c.strip);
  }
}

// A unit that changes hands takes the new owner's nationality, and its counter keeps the action
// and facing it shows.
TEST_F(UnitCounterPictureTest, ANewOwnerGivesItsNationalityAndTheFacingStays) {
  DBCountries[2].unitNationality = 9;
  gPictures = {{9, 24, 1, 3, 1}, {kNationality, 24, 1, 3, 1}};
  auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
  Divisions<CNavalDivision>(fleet, {{DIV_DESTROYER, 0}});
  gShown = Picture{kNationality, 24, 1, 3, 1};  // walking south-east
  own_->GetUnits().Remove(&fleet);
  foe_->GetUnits().AddTail(&fleet);
  fleet.SetCountry(foe_);
  EXPECT_EQ(gShown, (Picture{9, 24, 1, 3, 1}));
}

// Without a counter (no map view) nothing is asked.
TEST_F(UnitCounterPictureTest, AUnitWithoutACounterAsksNothing) {
  gWorldLinks.MakeUnitSprite = nullptr;
  gWorldLinks.HasCounterPicture = [](const CVXUnit*, int, int, int, int, int) -> bool {
    ADD_FAILURE() << "asked for a picture";
    return false;
  };
  auto& army = Unit<CVXLandUnit>(own_);
  Divisions(army, {{DIV_INFANTRY, 0}});
  army.SetCorrectSprite();
  EXPECT_EQ(gStrip, -1);
}

}  // namespace
