// The unit blocks: what every kind writes, hand-written blocks read back to the same text,
// carried units, commanders and bases that do not exist, the limits of a block, and the
// country block's unit keys.
#include "politics/Convoy.h"
#include "tests/savefiles/SavedObjectsFixture.h"

namespace {

class UnitBlocks : public SavedObjects {
 protected:
  // The text keeps its opening brace so that it can stand on both sides of a comparison; Body cuts
  // it off because the block reader starts after it. The round trip gives equal text only if the
  // input is already in Squashed's form: single blanks and none at the end.
  template <class Kind>
  std::string ReadBack(const std::string& text) {
    Kind& unit = ReadUnit<Kind>(Body(text));
    return Written(UnitScript(unit));
  }
};

// The blank at the end matters: the expected texts are joined by plain concatenation and compared
// character by character.
constexpr const char* kMission =
    "mission = { type = none target = 0 percentage = 0.0000 night = yes day = yes } "
    "date = { year = 1936 month = january day = 0 hour = 0 } ";
constexpr const char* kAttack = "attack = { year = 1936 month = january day = 0 hour = 0 } ";

}  // namespace

TEST_F(UnitBlocks, AnArmyWritesTheCommonPartThenItsOwn) {
  // The statements stand in the writer's order, and only base = 30 is missing from the expected
  // text below.
  CVXLandUnit& army = ReadUnit<CVXLandUnit>(
      std::string("id = { type = 4712 id = 900 } name = \"1st Army\" location = 12 prevprov = 11 "
                  "home = 10 base = 30 ") +
      kMission +
      "development = no prioritized = yes morale = 50.0000 control = \"SPA\" paratrooper = yes "
      "owner = \"SPA\" movetime = { year = 1936 month = march day = 2 hour = 3 } "
      "movement = { 13 14 } retreat = yes dig_in = 2.5000 "
      "attack = { year = 1936 month = april day = 1 hour = 0 } invasion = yes target = 40 "
      "staging_province = 41 }");
  // Spain is made only after the block that names "SPA" has been read, so the reader had to turn
  // the tag into number 8 without the country.
  Make(kSpain);
  EXPECT_EQ(army.GetID(), CVXID(4712, 900));
  EXPECT_EQ(army.GetLocation(), 12);
  // Reading a location must also enter the unit in that province's own list, not just store the
  // number.
  EXPECT_TRUE(P(12).GetUnitList().Contains(&army));
  EXPECT_EQ(army.GetBase(), 0) << "an army takes no base";
  EXPECT_EQ(army.path.GetSize(), 2);
  EXPECT_TRUE(army.isRetreating);
  // No statement of the block names a state: the reader derives it from the movement path of two
  // provinces. AnEmptyPathWritesNoMovement checks the opposite case.
  EXPECT_TRUE(army.stateFunction == &CVXUnit::MoveUpdateState) << "its path is under way";
  EXPECT_EQ(army.originalOwner, kSpain);
  // The owner statement fills this field, as the carried army of a later test shows with owner
  // alone.
  EXPECT_EQ(army.pendingOwnerId, kSpain);
  // The statements of the army's kind (morale, paratrooper, its own) are written in their
  // places.
  EXPECT_EQ(Written(UnitScript(army)),
            std::string("{ id = { type = 4712 id = 900 } name = \"1st Army\" location = 12 "
                        "prevprov = 11 home = 10 ") +
                kMission +
                "development = no prioritized = yes morale = 50.0000 control = \"SPA\" "
                "paratrooper = yes owner = \"SPA\" "
                "movetime = { year = 1936 month = march day = 2 hour = 3 } "
                "movement = { 13 14 } retreat = yes dig_in = 2.5000 "
                "attack = { year = 1936 month = april day = 1 hour = 0 } invasion = yes "
                "target = 40 staging_province = 41 }");
  // The part every kind writes has no statement of the army's own.
  const std::string common = Written(UnitCommonScript(army));
  // The army was read with dig_in = 2.5, so its absence here comes from the common writer and not
  // from an unset value.
  EXPECT_EQ(common.find("dig_in"), std::string::npos);
  EXPECT_NE(common.find("morale = 50.0000"), std::string::npos);
}

// Hand-written blocks of every kind, in the order the writer writes, read and written back.
TEST_F(UnitBlocks, HandWrittenBlocksReadBackToTheSameText) {
  // Each id, nested ones included, appears once in the whole test: units read earlier stay
  // registered until TearDown, and a second use of an id is refused.
  const std::string army =
      std::string("{ id = { type = 4712 id = 910 } name = \"Army\" location = 3 ") + kMission +
      "development = no morale = 0.0000 leader = { id = { type = 6 id = 77 } name = \"Gen\" "
      "picture = \"gfx\\g.bmp\" category = general rank = 2 rank_year = 1990 rank_year = 1990 "
      "rank_year = 1990 rank_year = 1930 max_skill = 3 startyear = 1930 endyear = 1950 "
      "skill = 1 experience = 10.0000 } division = { id = { type = 4712 id = 911 } "
      "name = \"Div\" model = 0 brigade_model = 0 strength = 100.0000 country = \"POR\" "
      "organisation = 0.0000 "
      "morale = 0.0000 experience = 0.0000 defaultorganisation = 0.0000 maxspeed = 0.0000 "
      "supplyconsumption = 0.0000 fuelconsumption = 0.0000 defensiveness = 0.0000 "
      "toughness = 0.0000 softness = 0.0000 suppression = 0.0000 airdefence = 0.0000 "
      "softattack = 0.0000 hardattack = 0.0000 transportweight = 0.0000 airattack = 0.0000 "
      "speed_cap_art = 0.0000 speed_cap_eng = 0.0000 speed_cap_aa = 0.0000 "
      "speed_cap_at = 0.0000 } dig_in = 0.0000 "
      "attack = { year = 1936 month = january day = 0 hour = 0 } }";
  // Comparing whole texts pins the order of the statements and the four decimals as well as the
  // values.
  EXPECT_EQ(ReadBack<CVXLandUnit>(army), army);
  // What a carrier holds stands off the map: its location is none.
  const std::string fleet = std::string(
                                "{ id = { type = 4712 id = 920 } name = \"Fleet\" "
                                "location = 4 base = 4 ") +
                            kMission +
                            "development = no morale = 0.0000 patrol = yes landunit = { id = { "
                            "type = 4712 id = 921 } name = \"Aboard\" location = 0 " +
                            kMission + "development = no morale = 0.0000 dig_in = 1.0000 " +
                            kAttack +
                            "} airunit = { id = { type = 4712 id = 922 } "
                            "name = \"Wing\" location = 0 base = 4 " +
                            kMission + "development = no morale = 0.0000 } }";
  // Aboard and Wing come back with location = 0, while a unit read on its own with that statement
  // is put in the capital. The wing also keeps a base statement of its own, which the army aboard
  // does not have.
  EXPECT_EQ(ReadBack<CVXNavalUnit>(fleet), fleet);
  const std::string air = std::string(
                              "{ id = { type = 4712 id = 930 } name = \"Air\" "
                              "location = 5 base = 5 ") +
                          kMission +
                          "development = no morale = 0.0000 landunit = { id = { type = 4712 "
                          "id = 931 } name = \"Paras\" location = 0 " +
                          kMission + "development = no morale = 0.0000 paratrooper = yes " +
                          "dig_in = 0.0000 " + kAttack + "} }";
  EXPECT_EQ(ReadBack<CVXAirUnit>(air), air);
}

TEST_F(UnitBlocks, EveryKindsOwnReaderTakesTheCommonStatements) {
  // This calls ParseFields on the unit itself, where ReadUnit goes through ReadUnitBlock. An
  // answer of 0 means that the block was read; a malformed path, for example, gives -2 from
  // ReadUnitBlock.
  auto read = [&](CVXUnit* unit) {
    // The unit goes to the fixture before anything is parsed: a refused block throws, and TearDown
    // must still find the unit to delete it.
    units_.push_back(unit);
    unit->SetCountry(owner_);
    EXPECT_EQ(unit->ParseFields(Parser("name = \"Kept\" location = 12 morale = 40.0 }")), 0);
    EXPECT_STREQ(unit->GetName(), "Kept");
    EXPECT_EQ(unit->GetLocation(), 12);
    EXPECT_TRUE(P(12).GetUnitList().Contains(unit));
  };
  read(new CVXLandUnit);
  read(new CVXNavalUnit);
  read(new CVXAirUnit);
}

TEST_F(UnitBlocks, CarriedUnitsAreMadeForTheCarriersCountryAndLoadedAboard) {
  CVXNavalUnit& fleet = ReadUnit<CVXNavalUnit>(
      "id = { type = 4712 id = 940 } name = \"Fleet\" location = 4 "
      "landunit = { id = { type = 4712 id = 941 } name = \"Allied\" location = 4 "
      "owner = \"SPA\" } airunit = { name = \"Wing\" } transports = 6 port = { year = 1936 } }");
  // These two are ASSERTs because the code below takes the head of the list, which needs an
  // element.
  ASSERT_EQ(fleet.carriedLand.GetSize(), 1);
  ASSERT_EQ(fleet.carriedAir.GetSize(), 1);
  CVXUnit* allied = fleet.carriedLand.Head().Get();
  EXPECT_EQ(allied->GetCountry(), owner_) << "made for the fleet's country";
  EXPECT_EQ(allied->pendingOwnerId, kSpain) << "and handed back when served";
  EXPECT_FALSE(allied->isUnderDevelopment);
  // TearDown relies on this entry too: units_ holds only what the test made itself, and carried
  // units are collected from the countries' lists.
  EXPECT_TRUE(owner_->m_Units.Contains(allied));
  const std::string text = Written(UnitScript(fleet));
  // The blank before the key makes the search match the whole word port and not the end of a
  // longer key.
  EXPECT_EQ(text.find(" port ="), std::string::npos) << "read and discarded";
  // The value is kept in memory although the writer leaves it out, so it does not survive a save.
  EXPECT_FLOAT_EQ(fleet.transports, 6.0f);
  EXPECT_EQ(text.find("transports"), std::string::npos) << "a scenario's, never written";
  // An allied army aboard is written with its owner set to its own country.
  CVXCountry& spain = Make(kSpain);
  // The pending owner is cleared first, so the owner statement expected below can come only from
  // the army's country differing from the fleet's.
  allied->pendingOwnerId = 0;
  allied->SetCountry(&spain);
  const std::string again = Written(UnitScript(fleet));
  EXPECT_NE(again.find("development = no morale = 0.0000 owner = \"SPA\""), std::string::npos)
      << again;
}

TEST_F(UnitBlocks, ALeaderBlockNamingAnExistingLeaderMakesHimTheCommander) {
  auto* existing = new CVXLeader;
  existing->Create(CVXID(ID_LEADER, 950));
  existing->SetName("Existing");
  gGlobal.m_Leaders.AddTail(existing);
  // Counted after the existing leader is made. Reading the army may then add just its placeholder,
  // although the leader block passes through a fresh leader on the way.
  const int before = CVXLeader::GetLiveCount();
  CVXLandUnit& army =
      ReadUnit<CVXLandUnit>("leader = { id = { type = 6 id = 950 } skill = 4 } name = \"Led\" }");
  EXPECT_EQ(army.GetOwnCommander(), existing);
  EXPECT_EQ(existing->GetUnit(), &army);
  // The skill follows the id in the block, and it must land on the existing leader rather than be
  // lost with the fresh one.
  EXPECT_EQ(existing->skill, 4);
  // The army's own placeholder is the one leader more: the fresh one was dropped.
  EXPECT_EQ(CVXLeader::GetLiveCount(), before + 1);
  // A fresh leader of a block becomes the commander under his own registered id.
  CVXLandUnit& other = ReadUnit<CVXLandUnit>("leader = { name = \"New\" } }");
  ASSERT_NE(other.GetOwnCommander(), nullptr);
  // The block gave no id, so finding him by his id shows that one was assigned and registered.
  EXPECT_EQ(CVXLeader::GetLeader(other.GetOwnCommander()->GetID()), other.GetOwnCommander());
  EXPECT_EQ(other.GetOwnCommander()->GetCountry(), owner_);
}

TEST_F(UnitBlocks, MissingLeadersAndBasesAreLeftOut) {
  auto* dormant = new CVXLeader;
  dormant->Create(CVXID(ID_LEADER, 960));
  dormant->dormant = true;
  gGlobal.m_Leaders.AddTail(dormant);
  auto* taken = new CVXLeader;
  taken->Create(CVXID(ID_LEADER, 961));
  gGlobal.m_Leaders.AddTail(taken);
  // This army takes leader 961, so the last case below finds him already in command elsewhere.
  ReadUnit<CVXLandUnit>("leader = 961 }");
  // Three reasons to leave the commander out without refusing the block: 999 does not exist, 960
  // is dormant and 961 is taken.
  const struct {
    const char* body;
  } cases[] = {{"leader = 999 }"}, {"leader = 960 }"}, {"leader = 961 }"}};
  for (const auto& c : cases)
    EXPECT_EQ(ReadUnit<CVXLandUnit>(c.body).GetOwnCommander(), nullptr) << c.body;
  // Read as an air unit because an army keeps no base at all. Number 99999 is no province and
  // falls back to 0, while 7 is kept.
  EXPECT_EQ(ReadUnit<CVXAirUnit>("base = 99999 }").GetBase(), 0);
  EXPECT_EQ(ReadUnit<CVXAirUnit>("base = 7 }").GetBase(), 7);
}

TEST_F(UnitBlocks, TheLocationOffTheMapIsTheCapital) {
  // ReadUnit uses owner_ when it is given no country, so this is the capital that each fallback
  // below must reach.
  owner_->m_Capital = 8;
  P(20).SetOffMap(true);
  EXPECT_EQ(ReadUnit<CVXLandUnit>("location = 20 }").GetLocation(), 8);
  // Province 21 is on the map and stays, which shows that the fallback for 20 comes from its
  // off-map flag.
  EXPECT_EQ(ReadUnit<CVXLandUnit>("location = 21 }").GetLocation(), 21);
  EXPECT_EQ(ReadUnit<CVXLandUnit>("location = 99999 }").GetLocation(), 8);
  // No location is written as location 0 and read back as the capital: it is the capital at once.
  EXPECT_EQ(ReadUnit<CVXLandUnit>("location = 0 }").GetLocation(), 8);
  EXPECT_EQ(ReadUnit<CVXLandUnit>("name = \"x\" }").GetLocation(), 8);
}

TEST_F(UnitBlocks, AnEmptyPathWritesNoMovement) {
  // Retreat is set but there is no path, and the writer is expected to drop it together with the
  // movement statements.
  CVXLandUnit& army = ReadUnit<CVXLandUnit>("retreat = yes }");
  const std::string text = Written(UnitScript(army));
  // These are substring searches, so a unit name containing one of the words would fail the test
  // too; the body gives no name.
  for (const char* absent : {"movetime", "movement", "retreat", "base", "control", "owner"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  EXPECT_FALSE(army.stateFunction == &CVXUnit::MoveUpdateState) << "no path is under way";
  EXPECT_NE(army.GetID(), NOID) << "a block without id gives a new one";
}

TEST_F(UnitBlocks, BadBlocksAreRefusedWithAClearError) {
  // This unit claims id 970 and stays alive, which makes the first case below a duplicate.
  ReadUnit<CVXLandUnit>("id = { type = 4712 id = 970 } }");
  const struct {
    const char* body;
    const char* reason;
  } cases[] = {
      {"id = { type = 4712 id = 970 } }", "already used"},
      {"development = maybe }", "Illegal Argument"},
      {"division = 3 }", "No left curly"},
      {"movement = { 5 99999 } }", "path through no province"},
  };
  // RefusalOf returns an empty string when nothing is thrown, so a block that is wrongly accepted
  // fails the search as well.
  for (const auto& c : cases)
    EXPECT_NE(RefusalOf([&] { ReadUnit<CVXLandUnit>(c.body); }).find(c.reason), std::string::npos)
        << c.body;
  EXPECT_NE(RefusalOf([&] { ReadUnit<CVXNavalUnit>("landunit = 4 }"); }).find("No left curly"),
            std::string::npos);
  // Unlike a path through a missing province, a path that is no block does not throw: the reader
  // reports it through its answer.
  ReadUnit<CVXLandUnit>("movement = 5 }");
  EXPECT_EQ(lastAnswer_, -2) << "a malformed path";
  // More units aboard than any fleet carries: a damaged file.
  std::string many;
  // The loop includes both ends, so it makes 201 blocks.
  for (int n = 0; n <= 200; ++n) many += "landunit = { } ";
  EXPECT_NE(RefusalOf([&] { ReadUnit<CVXNavalUnit>(many + "}"); }).find("Too many units aboard"),
            std::string::npos);
  // Unknown keys pass, a block value whole.
  CVXLandUnit& army = ReadUnit<CVXLandUnit>("frobnicate = { name = \"no\" } name = \"yes\" }");
  EXPECT_STREQ(army.GetName(), "yes");
}

TEST_F(UnitBlocks, TheCountrysUnitsSkipTheCarriedAndKeepTheirOrder) {
  ReadCountryStatements(
      "navalunit = { name = \"Fleet\" development = yes landunit = { name = \"Aboard\" } } "
      "landunit = { name = \"Army\" } airunit = { name = \"Wing\" } ",
      *owner_);
  // Fleet, Aboard, Army and Wing: the carried army counts in the country's list although it is
  // written only inside its carrier.
  ASSERT_EQ(owner_->m_Units.GetSize(), 4);
  for (auto it = owner_->m_Units.Head(); !it.IsNone(); it = it.Next()) {
    EXPECT_FALSE(it.Get()->isUnderDevelopment) << it.Get()->GetName();
    EXPECT_EQ(it.Get()->GetCountry(), owner_);
  }
  // Land units are asked for first, yet the fleet must come first in the text: the order in which
  // the units were read wins over the order of the keys.
  const std::string text = WrittenKeys(*owner_, {KW_LANDUNIT, KW_NAVALUNIT, KW_AIRUNIT});
  const size_t fleet = text.find("navalunit = {");
  const size_t aboard = text.find("landunit = { id = { type = 4712 id = ");
  const size_t army = text.find("name = \"Army\"");
  EXPECT_LT(fleet, aboard) << "the carried army only inside the fleet";
  // The second search starts one character past the first match, so finding nothing means that the
  // name is written once.
  EXPECT_EQ(text.find("name = \"Aboard\"", text.find("name = \"Aboard\"") + 1), std::string::npos);
  EXPECT_LT(aboard, army);
  EXPECT_LT(army, text.find("airunit = {"));
}

TEST_F(UnitBlocks, ConvoysAreReadIntoTheCountryAndBounded) {
  ReadCountryStatements("convoy = { transports = 5 path = { 1 2 } } convoy = { transports = 2 } ",
                        *owner_);
  ASSERT_EQ(owner_->m_Convoys.GetSize(), 1) << "a convoy without a path is dropped";
  const std::string text = WrittenKeys(*owner_, {KW_CONVOY});
  // The blank after the 5 keeps a longer number such as 50 from matching.
  EXPECT_NE(text.find("transports = 5 "), std::string::npos) << text;
  EXPECT_NE(text.find("path = { 1 2 } "), std::string::npos) << text;
  std::string many;
  // The loop adds 4,999 convoys to the one already there. All 5,000 are accepted, and the next one
  // is refused.
  for (int n = 1; n < 5000; ++n) many += "convoy = { path = { 1 2 } } ";
  ReadCountryStatements(many, *owner_);
  EXPECT_NE(RefusalOf([&] {
              ReadCountryStatements("convoy = { path = { 1 2 } } ", *owner_);
            }).find("Too many convoys"),
            std::string::npos);
  // SavedObjects::TearDown frees units and leaders but no convoys, so they are deleted here; the
  // list is emptied afterwards so that it holds no dangling pointers.
  for (auto it = owner_->m_Convoys.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  owner_->m_Convoys.RemoveAll();
}
