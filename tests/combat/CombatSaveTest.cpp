// The saved block of running battles, read and written through the saved game's top-level
// reader and its battle entries: a battle written, read and written again gives the same text; a
// battle saved mid-fight and read again fights its next hour exactly as the one never saved; and
// the block's rules for missing units, strategic bombardments, naval distances, surprise, order
// and damaged blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatEvent.h"
#include "military/Leader.h"
#include "tests/combat/CombatFixture.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

std::string IdText(const CVXID& id) {
  char text[64];
  std::snprintf(text, sizeof text, "{ type = %u id = %u }", static_cast<unsigned>(id.type),
                static_cast<unsigned>(id.number));
  return text;
}

// The battles of a province as the saved-game writer writes them, one statement each, in the
// province's order.
std::string Written(int province) {
  WritingParser out;
  const int count = gScriptLinks.CombatCount(province);
  for (int i = 0; i < count; ++i) {
    CLSymbol* statement = new CLSymbol(KW_COMBAT, gScriptLinks.CombatScript(province, i));
    statement->AddRef();
    statement->Write(out.parser, 0);
    CLScript::Release(statement);
  }
  return out.Written();
}

// The text read as a saved game's top-level statements.
void Read(const std::string& text) {
  MemoryParser in(text);
  in->Parse();
}

class CombatSave : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    CLexer::InitTokens();
  }

  CVXLeader& Lead(CVXUnit& unit, int skill) { return Commander(unit, 3, skill); }

  // The game is closed: its battles and their pending phases are gone; the units stay as saved.
  static void Close(int province) {
    gEventScheduler.Erase();
    while (CVXCombat* battle = BattleIn(province)) {
      battle->HandleCombatEnded();
      P(province).DeleteCombat(battle);
    }
  }

  // A block with the battle's statements around the given middle.
  static std::string Block(const CVXID& id, const char* kind, int province,
                           const std::string& middle) {
    return "combat = { id = " + IdText(id) + " type = " + kind +
           " province = " + std::to_string(province) +
           " date = { year = 1938 month = january day = 0 hour = 0 } " + middle + " }\n";
  }

  static DynamicID NewID() { return CVXDynamicObject::GetUniqueDynamicID(); }
};

// What a land battle leaves after some hours: its block, then every division's strength and
// organisation and the battle's phase count.
struct Fought {
  std::string saved, after;
  std::vector<float> state;
};

class SavedBattle : public CombatSave {
 protected:
  // Three of our divisions attack three of theirs from the border; after three hours the battle
  // is saved with an ambush running; with reload it is closed and read again; one more hour.
  Fought Fight(bool reload) {
    TestArmy& ours = Army(own_, kEnemy, 3, 60.0f);
    ours.previousProvince = kBorder;
    TestArmy& theirs = Army(foe_, kEnemy, 3, 60.0f);
    Lead(ours, 5);  // a surprise check draws from the stream
    vxsrand(5);
    CVXCombatServer::NewUnitArrived(&ours, kEnemy);
    RunHours(3);
    CVXCombat* battle = BattleIn(kEnemy);
    EXPECT_NE(battle, nullptr);
    if (battle == nullptr) return {};
    CDate end = CVXGame::GetCurrentDate();
    end.AddHours(8);
    battle->AssignCombatEvent(new CCombatEvent(CE_AMBUSH, end));
    Fought fought;
    fought.saved = Written(kEnemy);
    if (reload) {
      Close(kEnemy);
      Read(fought.saved);
    }
    vxsrand(9);
    RunHours(1);
    fought.after = Written(kEnemy);
    for (CVXUnit* unit : {static_cast<CVXUnit*>(&ours), static_cast<CVXUnit*>(&theirs)})
      for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
        fought.state.push_back(it.Get()->strength);
        fought.state.push_back(it.Get()->organisation);
      }
    if (CVXCombat* now = BattleIn(kEnemy))
      fought.state.push_back(static_cast<float>(now->GetPhaseCount()));
    return fought;
  }
};

TEST_F(SavedBattle, ABattleReadAgainFightsItsNextHourAsTheOneNeverSaved) {
  const Fought kept = Fight(false);
  // The same world again, from scratch.
  TearDown();
  SetUp();
  const Fought reloaded = Fight(true);
  ASSERT_FALSE(kept.saved.empty());
  EXPECT_EQ(kept.saved, reloaded.saved);
  EXPECT_NE(kept.after, kept.saved) << "the battle went on";
  EXPECT_NE(kept.after.find("frequency = 4"), std::string::npos) << kept.after;
  EXPECT_EQ(kept.after, reloaded.after);
  EXPECT_EQ(kept.state, reloaded.state);
}

// Write, read, write: the same text, with every statement of the block in its place.
TEST_F(CombatSave, ABattleWrittenReadAndWrittenAgainGivesTheSameText) {
  TestArmy& ours = Army(own_, kEnemy, 2, 60.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 2, 60.0f);
  CVXCombatServer::NewUnitArrived(&ours, kEnemy);
  RunHours(2);
  CVXCombat* battle = BattleIn(kEnemy);
  ASSERT_NE(battle, nullptr);
  CDate end = CVXGame::GetCurrentDate();
  end.AddHours(5);
  battle->AssignCombatEvent(new CCombatEvent(CE_DELAY, end));
  const DynamicID sunk1 = NewID(), sunk2 = NewID();
  battle->GetSunkShips().AddTail(sunk1);
  battle->GetSunkShips().AddTail(sunk2);
  battle->GetDefender()->SetSurprised(true);
  const std::string first = Written(kEnemy);
  Close(kEnemy);
  Read(first);
  ASSERT_NE(BattleIn(kEnemy), nullptr);
  EXPECT_EQ(Written(kEnemy), first);

  // The statements in the block's order.
  const std::string in[] = {"id = " + IdText(battle == nullptr ? NOID : BattleIn(kEnemy)->GetID()),
                            "type = land",
                            "province = 3",
                            "date = ",
                            "attackers = { " + IdText(ours.CVXDynamicObject::GetID()),
                            "defenders = { " + IdText(theirs.CVXDynamicObject::GetID()),
                            "event = { type = delay date = ",
                            "sunk = " + IdText(sunk1),
                            "sunk = " + IdText(sunk2),
                            "surprise = no",
                            "surprise = yes",
                            "frequency = 2"};
  size_t at = 0;
  for (const std::string& part : in) {
    const size_t found = first.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after " << at << " in " << first;
    at = found + part.size();
  }
  EXPECT_EQ(first.find("distance"), std::string::npos) << "a land battle has no distance";
}

// On the host, a battle none of whose saved units exists any more is dropped at once, and its
// block still counts as read (reading goes on); a strategic bombardment needs no defender.
TEST_F(CombatSave, MissingUnitsDropTheBattleButABombardmentNeedsNoDefender) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  const DynamicID gone = NewID();
  const DynamicID lost = NewID(), raid = NewID();
  Read(Block(lost, "land", kEnemy,
             "attackers = { " + IdText(ours.CVXDynamicObject::GetID()) + " } defenders = { " +
                 IdText(gone) + " }") +
       Block(raid, "strategic_bomber", kEnemy,
             "attackers = { " + IdText(ours.CVXDynamicObject::GetID()) + " } defenders = { }"));
  EXPECT_EQ(FindCombat(lost), nullptr);
  EXPECT_EQ(ours.combats.GetSize(), 0) << "no unit keeps the dropped battle";
  ASSERT_NE(FindCombat(raid), nullptr);
  EXPECT_EQ(FindCombat(raid)->GetKind(), COMBAT_STRATEGIC_BOMBER);
  EXPECT_TRUE(FindCombat(raid)->IsStarted());
}

// Missing surprise statements leave both flags false; a third is ignored. A naval distance is
// kept within 0.01..2 and the positions within 0..1.
TEST_F(CombatSave, SurpriseFlagsAndNavalValuesAreKeptInRange) {
  TestFleet& ours = Unit<TestFleet>(own_, kSea);
  TestFleet& theirs = Unit<TestFleet>(foe_, kSea);
  for (TestFleet* fleet : {&ours, &theirs}) {
    P(kSea).GetUnitList().AddTail(fleet);
    Add<CNavalDivision>(*fleet, DIV_DESTROYER).SetCountry(fleet->GetCountry());
  }
  const std::string sides = "attackers = { " + IdText(ours.CVXDynamicObject::GetID()) +
                            " } defenders = { " + IdText(theirs.CVXDynamicObject::GetID()) + " } ";
  const DynamicID far = NewID();
  Read(Block(far, "naval", kSea,
             sides + "distance = 3.5 attacker_position = -0.2 defender_position = 1.5 "
                     "surprise = no surprise = yes surprise = yes"));
  auto* naval = dynamic_cast<CVXNavalCombat*>(FindCombat(far));
  ASSERT_NE(naval, nullptr);
  float distance = -1.0f, attacker = -1.0f, defender = -1.0f;
  ASSERT_TRUE(naval->GetNavalState(distance, attacker, defender));
  EXPECT_FLOAT_EQ(distance, 2.0f);
  EXPECT_FLOAT_EQ(attacker, 0.0f);
  EXPECT_FLOAT_EQ(defender, 1.0f);
  EXPECT_FALSE(naval->GetAttacker()->IsSurprised());
  EXPECT_TRUE(naval->GetDefender()->IsSurprised());
  Close(kSea);

  const DynamicID near = NewID();
  Read(Block(near, "naval", kSea, sides + "distance = 0"));
  naval = dynamic_cast<CVXNavalCombat*>(FindCombat(near));
  ASSERT_NE(naval, nullptr);
  ASSERT_TRUE(naval->GetNavalState(distance, attacker, defender));
  EXPECT_FLOAT_EQ(distance, 0.01f);
  EXPECT_FLOAT_EQ(attacker, 0.5f);
  EXPECT_FALSE(naval->GetAttacker()->IsSurprised());
  EXPECT_FALSE(naval->GetDefender()->IsSurprised());
  Close(kSea);
}

// A real naval battle takes its distance and positions from the block and writes them back.
TEST_F(CombatSave, ANavalBattleKeepsItsDistanceAndPositions) {
  TestFleet& ours = Unit<TestFleet>(own_, kSea);
  TestFleet& theirs = Unit<TestFleet>(foe_, kSea);
  for (TestFleet* fleet : {&ours, &theirs}) {
    P(kSea).GetUnitList().AddTail(fleet);
    Add<CNavalDivision>(*fleet, DIV_DESTROYER).SetCountry(fleet->GetCountry());
  }
  const DynamicID id = NewID();
  Read(Block(id, "naval", kSea,
             "attackers = { " + IdText(ours.CVXDynamicObject::GetID()) + " } defenders = { " +
                 IdText(theirs.CVXDynamicObject::GetID()) +
                 " } distance = 1.25 attacker_position = 0.25 defender_position = 0.75"));
  auto* naval = dynamic_cast<CVXNavalCombat*>(FindCombat(id));
  ASSERT_NE(naval, nullptr);
  EXPECT_FLOAT_EQ(naval->GetDistance(), 1.25f);
  EXPECT_FLOAT_EQ(naval->Attacker().GetPosition(), 0.25f);
  EXPECT_FLOAT_EQ(naval->Defender().GetPosition(), 0.75f);
  const std::string first = Written(kSea);
  EXPECT_NE(first.find("distance"), std::string::npos) << first;
  Close(kSea);
  Read(first);
  EXPECT_EQ(Written(kSea), first);
  Close(kSea);
}

// Two battles of one province are written newest first and stand in that order once read.
TEST_F(CombatSave, TwoBattlesOfAProvinceKeepTheirOrder) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  TestAir& planes = Unit<TestAir>(own_, kEnemy);
  Add<CAirDivision>(planes, DIV_STRATEGIC_BOMBER).SetCountry(own_);
  const DynamicID older = NewID(), newer = NewID();
  const std::string units = IdText(ours.CVXDynamicObject::GetID());
  Read(Block(newer, "strategic_bomber", kEnemy,
             "attackers = { " + IdText(planes.CVXDynamicObject::GetID()) + " }") +
       Block(older, "land", kEnemy,
             "attackers = { " + units + " } defenders = { " +
                 IdText(theirs.CVXDynamicObject::GetID()) + " }"));
  ASSERT_NE(FindCombat(newer), nullptr);
  ASSERT_NE(FindCombat(older), nullptr);
  EXPECT_EQ(BattleIn(kEnemy), FindCombat(newer));
  const std::string written = Written(kEnemy);
  EXPECT_LT(written.find(IdText(newer)), written.find(IdText(older)));
}

// A damaged block makes no battle: a key the block does not know, a kind, province or id the
// game has not, an id another object holds, or a list that is no list of ids.
TEST_F(CombatSave, ADamagedBlockMakesNoBattle) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  const std::string sides = "attackers = { " + IdText(ours.CVXDynamicObject::GetID()) +
                            " } defenders = { " + IdText(theirs.CVXDynamicObject::GetID()) + " }";
  struct Damaged {
    const char* why;
    std::string block;
  };
  const DynamicID id = NewID();
  const Damaged cases[] = {
      {"an unknown key", Block(id, "land", kEnemy, sides + " colour = red")},
      {"no kind", Block(id, "parade", kEnemy, sides)},
      {"no such province", Block(id, "land", 9999, sides)},
      {"province 0, which is never written", Block(id, "land", 0, sides)},
      {"an id a unit holds", "combat = { id = " + IdText(ours.CVXDynamicObject::GetID()) +
                                 " type = land province = 3 " + sides + " }\n"},
      {"no id", "combat = { type = land province = 3 " + sides + " }\n"},
      {"a word among the ids", Block(id, "land", kEnemy, "attackers = { tank } " + sides)},
      {"morale without its brace", Block(id, "land", kEnemy, sides + " morale = { 1 2 3 }")},
  };
  for (const Damaged& c : cases) {
    Read(c.block);
    EXPECT_EQ(BattleIn(kEnemy), nullptr) << c.why;
    EXPECT_EQ(ours.combats.GetSize(), 0) << c.why;
    Close(kEnemy);
  }
  // Morale with its two numbers is read and ignored.
  Read(Block(id, "land", kEnemy, sides + " morale = { 1 2 }"));
  EXPECT_NE(FindCombat(id), nullptr);
}

// A client builds the battle and takes its event, phase count and flags from the block; the
// units and the start come from the host's events.
TEST_F(CombatSave, AClientBuildsTheBattleWithoutItsUnits) {
  FakeNetwork client;
  client.host = false;
  gpEventNetwork = &client;
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  const DynamicID id = NewID();
  Read(Block(id, "land", kEnemy,
             "attackers = { " + IdText(ours.CVXDynamicObject::GetID()) +
                 " } defenders = { } event = { type = assault date = { year = 1938 } } "
                 "surprise = yes frequency = 7"));
  CVXCombat* battle = FindCombat(id);
  ASSERT_NE(battle, nullptr);
  EXPECT_FALSE(battle->IsStarted());
  EXPECT_EQ(battle->GetAttacker()->GetUnits()->GetSize(), 0);
  EXPECT_EQ(battle->GetPhaseCount(), 7);
  ASSERT_NE(battle->GetCombatEvent(), nullptr);
  EXPECT_EQ(battle->GetCombatEvent()->GetKind(), CE_ASSAULT);
  EXPECT_TRUE(battle->GetAttacker()->IsSurprised());
  Close(kEnemy);
  gpEventNetwork = nullptr;
}

}  // namespace
