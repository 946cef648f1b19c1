// The division blocks: what each kind writes, reading a scenario's block against a saved game's,
// and the blocks the reader refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/Debug.h"
#include "core/Identity.h"
#include "country/CountryDB.h"
#include "military/MilitaryInstall.h"
#include "politics/DomesticPolicy.h"
#include "savefiles/SaveBlocks.h"
#include "script/ScriptLinks.h"
#include "session/ScenarioInformation.h"
#include "tests/military/MilitaryFixture.h"
#include "tests/script/TreeReader.h"

namespace {

constexpr int kPortugal = 5;  // "POR"

class DivisionBlocks : public MilitaryFixture {
 protected:
  void SetUp() override {
    MilitaryFixture::SetUp();
    CLexer::InitTokens();
    savedScript_ = gScriptLinks;
    InstallSaveLinks();
    CIdentity::TotalInit(NOID, 0);
    gGlobal.m_pScenarioInformation = &header_;

    auto* infantry = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
    infantry->defaultorganisation = 30.0f;
    infantry->morale = 30.0f;
    infantry->maxspeed = 4.0f;
    infantry->supplyconsumption = 1.0f;
    infantry->softattack = 6.0f;
    infantry->softness = 100.0f;
    auto* destroyer = AddModel<CNavalDivisionTemplate>(DIV_DESTROYER);
    destroyer->defaultorganisation = 40.0f;
    destroyer->morale = 40.0f;
    destroyer->maxspeed = 35.0f;
    destroyer->seaattack = 5.0f;
    destroyer->distance = 3.0f;
    for (int m = 0; m < 2; ++m) {
      auto* fighter = AddModel<CAirDivisionTemplate>(DIV_INTERCEPTOR);
      fighter->defaultorganisation = 30.0f;
      fighter->morale = 30.0f + static_cast<float>(m);
      fighter->maxspeed = 480.0f + 20.0f * static_cast<float>(m);
      fighter->airattack = 8.0f;
      fighter->range = 600.0f;
    }
    AddBrigade<CLandDivisionTemplate>(EXTRA_NONE);
    auto* artillery = AddBrigade<CLandDivisionTemplate>(EXTRA_ARTILLERY);
    artillery->softattack = 3.0f;
    artillery->maxspeed = -1.0f;
  }

  void TearDown() override {
    for (CDivision* d : read_) delete d;
    read_.clear();
    gGlobal.m_pScenarioInformation = nullptr;
    gScriptLinks = savedScript_;
    MilitaryFixture::TearDown();
    CIdentity::TotalCleanup();
  }

  void Saved(bool saved) { header_.m_Saved = saved; }

  // A division of the kind read from the text, the body of its block (after its "{").
  template <class Kind>
  Kind* Read(const std::string& body, CVXCountry* owner = nullptr) {
    auto* d = new Kind;
    read_.push_back(d);
    d->SetCountry(owner);
    std::FILE* stream = std::tmpfile();
    std::fputs(body.c_str(), stream);
    std::rewind(stream);
    CVXParser parser(new CLexer(stream, "division"));
    d->ParseFields(parser);
    return d;
  }

  // Deletes a division read here, so its id is free again.
  void Drop(CDivision* d) {
    std::erase(read_, d);
    delete d;
  }

  static std::string Written(const CDivision& d) {
    TreeHolder tree(d.GetScript());
    return WrittenBytes(tree.root, 1);
  }
  // The body of a written block, as a reader is handed it.
  static std::string Body(const std::string& text) { return text.substr(text.find('{') + 1); }
  // The text with every run of blanks and line ends made one blank.
  static std::string Squashed(const std::string& text) {
    std::string out;
    for (char c : text) {
      const bool blank = c == ' ' || c == '\n' || c == '\t';
      if (blank && (out.empty() || out.back() == ' ')) continue;
      out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  template <class Kind>
  std::string RefusalOf(const std::string& body) {
    try {
      Read<Kind>(body);
    } catch (const CReleaseAssertion& refused) {
      return refused.what();
    }
    return "";
  }

  CVXScenarioInformation header_;

 private:
  std::vector<CDivision*> read_;
  CScriptLinks savedScript_;
};

}  // namespace

TEST_F(DivisionBlocks, ALandDivisionWritesItsCommonPartThenItsValues) {
  ASSERT_STREQ(CCountryDB::IDToTag(kPortugal), "POR");
  auto* d = New<CLandDivision>();
  d->Create(DynamicID(CVXID(4712, 9)));
  d->SetName("1st Infantry");
  d->model = 1;
  d->brigade_model = 1;
  d->type = DIV_INFANTRY;
  d->extra = EXTRA_ARTILLERY;
  d->location = 37;
  d->strength = 80.0f;
  d->max_strength = 90.0f;
  d->country = kPortugal;
  d->locked = true;
  d->organisation = 25.5f;
  d->morale = 30.0f;
  d->experience = 12.25f;
  d->defaultorganisation = 30.0f;
  d->brig_upgr_progress = 0.5f;
  d->SetRedepUnitName("Old Army");
  d->maxspeed = 4.0f;
  d->supplyconsumption = 1.0f;
  d->fuelconsumption = 0.5f;
  d->defensiveness = 8.0f;
  d->toughness = 6.0f;
  d->softness = 100.0f;
  d->suppression = 1.0f;
  d->airdefence = 2.0f;
  d->softattack = 7.0f;
  d->hardattack = 1.0f;
  d->transportweight = 10.0f;
  // No reinforcing, date, target, sinker, dormancy, offensive, division upgrade, redeployment
  // target or leader: none of them is written.
  EXPECT_EQ(Squashed(Written(*d)),
            "{ id = { type = 4712 id = 9 } name = \"1st Infantry\" model = 1 brigade_model = 1 "
            "type = infantry extra = artillery location = 37 strength = 80.0000 "
            "max_strength = 90.0000 country = \"POR\" locked = yes organisation = 25.5000 "
            "morale = 30.0000 experience = 12.2500 defaultorganisation = 30.0000 "
            "brig_upgr_progress = 0.5000 redep_unit_name = \"Old Army\" maxspeed = 4.0000 "
            "supplyconsumption = 1.0000 fuelconsumption = 0.5000 defensiveness = 8.0000 "
            "toughness = 6.0000 softness = 100.0000 suppression = 1.0000 airdefence = 2.0000 "
            "softattack = 7.0000 hardattack = 1.0000 transportweight = 10.0000 "
            "airattack = 0.0000 speed_cap_art = 0.0000 speed_cap_eng = 0.0000 "
            "speed_cap_aa = 0.0000 speed_cap_at = 0.0000 }");
  d->max_strength = 100.0f;
  EXPECT_EQ(Written(*d).find("max_strength"), std::string::npos) << "a fresh maximum is 100";
}

TEST_F(DivisionBlocks, ShipsAndWingsWriteTheirOwnValuesAndWingsTheirBomb) {
  auto* ship = New<CNavalDivision>();
  ship->type = DIV_DESTROYER;
  ship->travelled = 12.0f;
  const std::string naval = Squashed(Written(*ship));
  EXPECT_NE(naval.find("type = destroyer strength = 100.0000 organisation = 0.0000"),
            std::string::npos)
      << naval;
  EXPECT_NE(naval.find("airattack = 0.0000 transportcapability = 0.0000 range = 0.0000 "
                       "distance = 0.0000 travelled = 12.0000 }"),
            std::string::npos)
      << naval;
  auto* wing = New<CAirDivision>();
  wing->type = DIV_INTERCEPTOR;
  wing->nuke = 1;
  const std::string air = Squashed(Written(*wing));
  EXPECT_NE(air.find("navalattack = 0.0000 range = 0.0000 nuke = yes }"), std::string::npos) << air;
}

// A word that names no brigade kind is kind 15, in a scenario and in a saved game alike; "none"
// is no brigade.
TEST_F(DivisionBlocks, AnExtraThatIsNoBrigadeKindIsKindFifteen) {
  CVXCountry& owner = Make(kPortugal);
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "scenario");
    Saved(saved);
    const struct {
      const char* word;
      int kind;
    } words[] = {{"light_armor", 15}, {"fighter", 15}, {"none", 0}, {"engineer", 13}};
    for (const auto& w : words) {
      SCOPED_TRACE(w.word);
      CDivision* d = Read<CLandDivision>(
          std::string("type = infantry model = 0 brigade_model = 0 extra = ") + w.word + " }",
          &owner);
      EXPECT_EQ(static_cast<int>(d->extra), w.kind);
    }
  }
}

// Write, read, write: the two texts are one, for every kind in both forms; a scenario's block
// gives the division its model's values, which the saved game then carries.
TEST_F(DivisionBlocks, EveryKindAndFormReadsBackToTheSameBlock) {
  CVXCountry& owner = Make(kPortugal);
  const struct {
    const char* kind;
    bool saved;
    const char* body;
    const char* has;  // a statement the first writing holds
  } cases[] = {
      {"land", false,
       "name = \"Scn\" type = infantry model = 0 brigade_model = 0 "
       "extra = artillery }",
       "softattack = 9.0000"},  // 6 of the model and 3 of the brigade
      {"land", true,
       "id = { type = 4712 id = 40 } name = \"Sav\" model = 0 brigade_model = 0 "
       "type = infantry extra = artillery strength = 70 max_strength = 95 "
       "dormant = yes locked = yes organisation = 12 softattack = 4.5 reinforcing = 3 "
       "date = { year = 1936 month = march day = 4 hour = 5 } experience = 33 "
       "offensive = { year = 1940 month = may day = 1 hour = 0 } }",
       "softattack = 4.5000"},
      {"naval", false, "type = destroyer model = 0 aircraft_capacity = 3 }", "seaattack = 5.0000"},
      {"naval", true,
       "id = { type = 4712 id = 41 } type = destroyer model = 0 locked = yes "
       "travelled = 7 redep_target = 12 redep_unit_name = \"Home Fleet\" "
       "redep_unit_leader = { type = 6 id = 3 } }",
       "locked = yes"},
      {"air", false, "type = interceptor }", "maxspeed = 480.0000"},  // the first model
      {"air", true,
       "id = { type = 4712 id = 42 } model = 1 type = interceptor maxspeed = 510 "
       "locked = yes nuke = yes div_upgr_progress = 0.25 }",
       "morale = 31.0000"},  // model 1 set up at "type", its speed then replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.saved ? " saved" : " scenario"));
    Saved(c.saved);
    const std::string kind = c.kind;
    auto read = [&](const std::string& body) -> CDivision* {
      if (kind == "land") return Read<CLandDivision>(body, &owner);
      if (kind == "naval") return Read<CNavalDivision>(body, &owner);
      return Read<CAirDivision>(body, &owner);
    };
    CDivision* first = read(c.body);
    const std::string a = Written(*first);
    EXPECT_NE(a.find(c.has), std::string::npos) << a;
    Drop(first);
    Saved(true);
    CDivision* second = read(Body(a));
    EXPECT_EQ(Written(*second), a);
    Drop(second);
  }
}

TEST_F(DivisionBlocks, StrengthAndMaximumInEitherOrder) {
  Saved(true);
  const struct {
    const char* body;
    float strength, max;
  } cases[] = {
      {"max_strength = 80 }", 80.0f, 80.0f},                // not read yet: takes the maximum
      {"max_strength = 80 strength = 60 }", 60.0f, 80.0f},  // then replaced
      {"max_strength = 80 strength = 95 }", 80.0f, 80.0f},  // a land division stays below
      {"strength = 95 max_strength = 80 }", 80.0f, 80.0f},  // higher: lowered to the maximum
      {"strength = 50 max_strength = 80 }", 50.0f, 80.0f},
  };
  for (const auto& c : cases) {
    const CLandDivision* d = Read<CLandDivision>(c.body);
    EXPECT_EQ(d->strength, c.strength) << c.body;
    EXPECT_EQ(d->max_strength, c.max) << c.body;
  }
  // A ship is not held below its maximum when its strength follows.
  EXPECT_EQ(Read<CNavalDivision>("max_strength = 80 strength = 95 }")->strength, 95.0f);
}

TEST_F(DivisionBlocks, AScenarioDivisionStartsWithItsPolicysExperience) {
  CVXCountry& owner = Make(kPortugal);
  CVXDomesticPolicy* own = owner.m_pDomesticPolicy;
  CVXDomesticPolicy policy(&owner);
  owner.m_pDomesticPolicy = &policy;
  // Professional army 9: modifier 1 + 5 × 4 / 100 = 1.2, so recruits start with 20.
  policy.SetSlider(POLICY_PROFESSIONAL_ARMY, 9);
  Saved(false);
  EXPECT_FLOAT_EQ(Read<CLandDivision>("type = infantry model = 0 }", &owner)->experience, 20.0f);
  EXPECT_EQ(Read<CLandDivision>("experience = 10 }", &owner)->experience, 10.0f)
      << "an experience given is kept";
  EXPECT_EQ(Read<CLandDivision>("experience = -4 }", &owner)->experience, 0.0f);
  // 7: 1 + 5 × 2 / 100 = 1.1, so 10; 3: below 6 the modifier is 1, so 0.
  policy.SetSlider(POLICY_PROFESSIONAL_ARMY, 7);
  EXPECT_FLOAT_EQ(Read<CAirDivision>("type = interceptor }", &owner)->experience, 10.0f);
  policy.SetSlider(POLICY_PROFESSIONAL_ARMY, 3);
  EXPECT_EQ(Read<CNavalDivision>("type = destroyer model = 0 }", &owner)->experience, 0.0f);
  policy.SetSlider(POLICY_PROFESSIONAL_ARMY, 9);
  Saved(true);
  EXPECT_EQ(Read<CLandDivision>("type = infantry model = 0 }", &owner)->experience, 0.0f)
      << "a saved game's experience stands";
  owner.m_pDomesticPolicy = own;
}

TEST_F(DivisionBlocks, BadBlocksAreRefusedWithAClearError) {
  Saved(true);
  EXPECT_NE(RefusalOf<CLandDivision>("bogus = 1 }").find("(Unknown )"), std::string::npos);
  EXPECT_NE(RefusalOf<CLandDivision>("range = 3 }").find("(Unknown )"), std::string::npos);
  EXPECT_NE(RefusalOf<CLandDivision>("nuke = yes }").find("(Unknown )"), std::string::npos);
  EXPECT_NE(RefusalOf<CNavalDivision>("offensive = { year = 1940 } }").find("(Unknown )"),
            std::string::npos);
  EXPECT_NE(RefusalOf<CAirDivision>("aircraft_capacity = 2 }").find("(Unknown )"),
            std::string::npos);
  EXPECT_NE(RefusalOf<CLandDivision>("id = 5 }").find("No left curly"), std::string::npos);
  EXPECT_NE(RefusalOf<CLandDivision>("target = { type = 4712 number = 3 } }").find("bad id"),
            std::string::npos);
  EXPECT_NE(RefusalOf<CLandDivision>("id = { type = 40000 id = 3 } }").find("Illegal id-type"),
            std::string::npos);
  Read<CLandDivision>("id = { type = 4712 id = 77 } }");
  EXPECT_NE(RefusalOf<CLandDivision>("id = { type = 4712 id = 77 } }").find("already used"),
            std::string::npos);
  // Province numbers outside the map are taken as none, not refused.
  const CLandDivision* d = Read<CLandDivision>("location = 99999 redep_target = -3 }");
  EXPECT_EQ(d->location, 0);
  EXPECT_EQ(d->redep_target, 0);
  // A block that the file cuts short ends with the file.
  EXPECT_EQ(Read<CAirDivision>("locked = yes")->locked, true);
}

// The world's list of sunk ships: a "sunk" block reads into a ship, which writes the same block
// back and is deleted when the world goes.
TEST_F(DivisionBlocks, AWorldsSunkShipIsReadWrittenAndDeleted) {
  InstallMilitaryLinks();
  ASSERT_NE(gScriptLinks.ObjectExists, nullptr);
  Saved(true);
  std::FILE* stream = std::tmpfile();
  std::fputs(
      "sunk = { id = { type = 4712 id = 43 } type = destroyer model = 0 travelled = 7 } "
      "sunk = 5",
      stream);
  std::rewind(stream);
  CVXParser parser(new CLexer(stream, "globaldata"));
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  CDivision* ship = CNavalDivision::ReadSunk(parser);
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(ship->IsNaval());
  EXPECT_EQ(ship->type, DIV_DESTROYER);
  EXPECT_FLOAT_EQ(static_cast<CNavalDivision*>(ship)->travelled, 7.0f);
  const CVXID id(4712, 43);
  EXPECT_TRUE(gScriptLinks.ObjectExists(id)) << "the ship's id is known";
  TreeHolder tree(ship->GetScript());
  const std::string text = Squashed(WrittenBytes(tree.root, 1));
  EXPECT_NE(text.find("type = destroyer"), std::string::npos) << text;
  EXPECT_NE(text.find("travelled = 7.0000"), std::string::npos) << text;
  delete ship;
  EXPECT_FALSE(gScriptLinks.ObjectExists(id)) << "a deleted ship leaves the registry";
  // A "sunk" without a block holds no ship.
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  EXPECT_EQ(CNavalDivision::ReadSunk(parser), nullptr);
}

TEST_F(DivisionBlocks, ThePoolIsReadInOrderAndBounded) {
  Saved(true);
  CVXCountry& owner = Make(kPortugal);
  std::FILE* stream = std::tmpfile();
  std::fputs(
      "navaldivision = { type = destroyer } landdivision = { type = infantry } "
      "airdivision = { type = interceptor model = 0 } ",
      stream);
  std::rewind(stream);
  {
    CVXParser parser(new CLexer(stream, "pool"));
    while (parser.ParseSimpleStatement() == PARSE_STATEMENT)
      CountryKeyEntry(parser.GetKey().type)->Read(owner, parser);
  }
  ASSERT_EQ(owner.m_ForcePool.GetSize(), 3);
  CLSList* block = new CLSList;
  for (CVXTokenType key : {KW_LANDDIVISION, KW_NAVALDIVISION, KW_AIRDIVISION})
    CountryKeyEntry(key)->Write(owner, block);
  TreeHolder tree(block);
  const std::string text = WrittenBytes(tree.root, 1);
  const size_t naval = text.find("navaldivision = {");
  const size_t land = text.find("landdivision = {");
  const size_t air = text.find("airdivision = {");
  EXPECT_LT(naval, land) << "pool order, not kind order";
  EXPECT_LT(land, air);
  EXPECT_NE(air, std::string::npos);
  for (auto it = owner.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    EXPECT_EQ(it.Get()->GetCountry(), &owner);

  // A pool longer than any country's is a damaged file.
  while (owner.m_ForcePool.GetSize() < 5000) owner.m_ForcePool.AddTail(nullptr);
  stream = std::tmpfile();
  std::fputs("landdivision = { } ", stream);
  std::rewind(stream);
  CVXParser parser(new CLexer(stream, "pool"));
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  EXPECT_THROW(CountryKeyEntry(KW_LANDDIVISION)->Read(owner, parser), CReleaseAssertion);
}

// A scenario's block names type and model and is built from the model; a saved game's block
// carries the model's values itself. Both read to the same division.
TEST_F(DivisionBlocks, AScenarioAndASavedGameBlockReadToTheSameDivision) {
  CVXCountry& owner = Make(kPortugal);
  Saved(false);
  CDivision* scenario = Read<CLandDivision>(
      "name = \"Same\" type = infantry model = 0 strength = 80 experience = 5 }", &owner);
  Saved(true);
  // The infantry model's values: organisation, morale and default organisation 30, speed 4,
  // supply 1, soft attack 6, softness 100.
  CDivision* saved = Read<CLandDivision>(
      "name = \"Same\" type = infantry model = 0 strength = 80 experience = 5 "
      "organisation = 30 morale = 30 defaultorganisation = 30 maxspeed = 4 "
      "supplyconsumption = 1 softattack = 6 softness = 100 }",
      &owner);
  auto withoutId = [](const std::string& text) { return text.substr(text.find("name = ")); };
  EXPECT_EQ(withoutId(Written(*scenario)), withoutId(Written(*saved)));
}
