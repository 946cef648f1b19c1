// Missions: the type table, which unit may take which mission, assignment through the set-mission
// event, the path requests it sends, the texts and the mission block.
#include <string>
#include <vector>

#include "military/Mission.h"
#include "savefiles/Script.h"
#include "script/Keywords.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "tests/military/UnitsFixture.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

// The unit server as the tests see it: it writes down the path requests it gets.
class RecordingServer : public CVXStaticObject {
 public:
  // The base class is given UNIT_SERVER as its identity, so this object stands in the unit
  // server's place once the lookup in SetUp returns it.
  RecordingServer() : CVXStaticObject(UNIT_SERVER) {}
  // Path requests are noted down and never carried out: no unit's path changes here, so a test
  // that needs a different path has to edit it by hand. Other event types pass through unrecorded
  // with the same result.
  int Update(CVXEvent* event) override {
    if (event->GetType() == _CVXEVT_UNITMOVE_ADD_DEST_) {
      // The cast is unchecked and relies on the type test just above it. Reading the block before
      // that test would misread other events.
      const auto* block = static_cast<CVXUnitMoveAddDestEvent*>(event)->GetBlock();
      // The values are copied out of the block, so a record stays readable after the event itself
      // is gone.
      requests.push_back({block->province, block->flag != 0});
    }
    return 3;
  }
  struct Request {
    int province;
    // True when the event's flag is nonzero. A halting unit sends it together with its own
    // province.
    bool replace;
  };
  std::vector<Request> requests;
};

// Non-owning pointer to the fixture's server. The lookup lambda captures nothing, so it needs a
// global to find the current server.
RecordingServer* gServer = nullptr;

class MissionTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    // A fresh server for each test starts with an empty request list, so the counts below are
    // absolute numbers.
    server_ = std::make_unique<RecordingServer>();
    gServer = server_.get();
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return gServer; });
    // The fields run from the hour through the month in third place to the year. The tests lean on
    // this date: 1940 and 1941 are in the future, and a date holding just the year 1939 is already
    // past.
    SetDate(CDate{12, 10, 5, 1939});
  }
  void TearDown() override {
    // The lookup and the global are cleared before the server is destroyed, so nothing run during
    // the base teardown can reach a dead object.
    CVXStaticObject::SetServerLookup(nullptr);
    gServer = nullptr;
    server_.reset();
    UnitsFixture::TearDown();
  }
  std::unique_ptr<RecordingServer> server_;
};

// Uses no fixture: these lookups depend on the mission type alone, with no unit, date or server
// set up.
TEST(MissionTypeTest, ClassesKeywordsAndTexts) {
  // The three flags are independent of one another. Ground attack is bombardment but no war task,
  // amphibious assault is a war task but no bombardment, and port strike is both without being
  // strategic.
  const struct {
    VLTMissionType type;
    uint32_t keyword;
    EMissionTarget target;
    bool war, bombardment, strategic;
  } cases[] = {
      {MISSION_NONE, KW_NONE, TARGET_NOTHING, false, false, false},
      {MISSION_ATTACK, KW_ATTACK, TARGET_PROVINCE, false, false, false},
      {MISSION_RESERVES, KW_RESERVES, TARGET_NOTHING, false, false, false},
      {MISSION_AIR_SUPERIORITY, KW_AIR_SUPERIORITY, TARGET_AREA, true, false, false},
      {MISSION_GROUND_ATTACK, KW_GROUND_ATTACK, TARGET_AREA, false, true, false},
      {MISSION_STRATEGIC_BOMBARDMENT, KW_STRATEGIC_BOMBARDMENT, TARGET_AREA, true, true, true},
      {MISSION_NAVAL_STRIKE, KW_NAVAL_STRIKE, TARGET_AREA, true, true, false},
      {MISSION_PORT_STRIKE, KW_PORT_STRIKE, TARGET_PROVINCE, true, true, false},
      {MISSION_NUKE, KW_NUKE, TARGET_PROVINCE, true, true, true},
      {MISSION_AMPHIBIOUS_ASSAULT, KW_AMPHIBIOUS_ASSAULT, TARGET_PROVINCE, true, false, false},
      {MISSION_NAVAL_COMBAT_PATROL, KW_NAVAL_COMBAT_PATROL, TARGET_REGION, true, false, false},
      {MISSION_NAVAL_AIRBASE_STRIKE, KW_NAVAL_AIRBASE_STRIKE, TARGET_PROVINCE, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CMission mission;
    mission.type = c.type;
    EXPECT_EQ(CMission::GetToken(c.type), c.keyword);
    // The reverse of the check above, so a type must survive the trip to its keyword and back.
    EXPECT_EQ(CMission::FindType(CToken(static_cast<CVXTokenType>(c.keyword), "")), c.type);
    EXPECT_EQ(CMission::GetTargetKind(c.type), c.target);
    EXPECT_EQ(CMission::IsWarTask(c.type), c.war);
    // Unlike the static checks above, the two bombardment checks are asked of a mission object,
    // which is why one is built and given its type.
    EXPECT_EQ(mission.IsBombardmentMission(), c.bombardment);
    EXPECT_EQ(mission.IsStrategicBombardmentMission(), c.strategic);
  }
  // A value without a table entry must give a harmless answer: KW_NONE as keyword, and null as
  // name. Callers of the name and description lookups therefore have to expect null.
  EXPECT_EQ(CMission::GetToken(static_cast<VLTMissionType>(30)), uint32_t{KW_NONE});
  // A valid keyword that names no mission falls back to none; the reader of saved missions depends
  // on this.
  EXPECT_EQ(CMission::FindType(CToken(static_cast<CVXTokenType>(KW_YES), "yes")), MISSION_NONE);
  EXPECT_EQ(CMission::GetMissionName(static_cast<VLTMissionType>(31)), nullptr);
  EXPECT_EQ(CMission::GetTypeDesc(MISSION_NONE, false), nullptr);
}

TEST_F(MissionTest, WhichUnitMayTakeWhichMission) {
  auto& army = Unit<TestArmy>(own_, kBorder);
  Add(army, DIV_INFANTRY);
  auto& garrison = Unit<TestArmy>(own_, kBorder);
  Add(garrison, DIV_GARRISON);
  auto& air = Unit<TestAir>(own_, kHome);
  Add<CAirDivision>(air, DIV_STRATEGIC_BOMBER).strategicattack = 3.0f;
  auto& fighters = Unit<TestAir>(own_, kHome);
  // Exactly 2 on purpose: the limit for air superiority is exclusive, so this value must still
  // fail in the table.
  Add<CAirDivision>(fighters, DIV_INTERCEPTOR).airattack = 2.0f;
  auto& fleet = Unit<TestFleet>(own_, kSea);
  Add<CNavalDivision>(fleet, DIV_DESTROYER).subattack = 1.0f;
  // The rows share the units above, so the whole table has to run before the later lines change
  // attack values, fuel or the country's enabled missions. The name is printed when a row fails.
  const struct {
    const char* name;
    CVXUnit* unit;
    VLTMissionType type;
    int target;
    bool allowed;
  } cases[] = {
      {"army attacks a neighbour", &army, MISSION_ATTACK, kEnemy, true},
      {"army attacks where it stands", &army, MISSION_ATTACK, kBorder, false},
      {"a garrison never attacks", &garrison, MISSION_ATTACK, kEnemy, false},
      {"air units never attack", &air, MISSION_ATTACK, kEnemy, false},
      {"a fleet's attack needs a target", &fleet, MISSION_ATTACK, 0, false},
      {"support next door", &army, MISSION_SUPPORT_DEFENSE, kHome, true},
      {"support far away", &army, MISSION_SUPPORT_DEFENSE, kSea, false},
      {"reserves where it stands", &army, MISSION_RESERVES, kBorder, true},
      {"reserves elsewhere", &army, MISSION_RESERVES, kHome, false},
      {"garrisons hunt partisans", &garrison, MISSION_ANTI_PARTISAN_DUTY, 0, true},
      {"garrisons are no reserves", &garrison, MISSION_RESERVES, 0, false},
      {"redeploy needs a target", &army, MISSION_STRAT_REDEPLOY, 0, false},
      {"bombers strike the enemy", &air, MISSION_STRATEGIC_BOMBARDMENT, kEnemy, true},
      {"bombers spare their own", &air, MISSION_LOGISTICAL_STRIKE, kHome, false},
      {"fighters lack strategic attack", &fighters, MISSION_STRATEGIC_BOMBARDMENT, kEnemy, false},
      {"air superiority needs attack above 2", &fighters, MISSION_AIR_SUPERIORITY, kEnemy, false},
      {"naval strikes are over water", &air, MISSION_NAVAL_STRIKE, kSea, false},
      {"anti-submarine patrol at sea", &fleet, MISSION_ASW, kSea, true},
      {"anti-submarine patrol on land", &fleet, MISSION_ASW, kEnemy, false},
      {"convoy raiding needs detection", &fleet, MISSION_CONVOY_RAIDING, kSea, false},
      {"no mission is always possible", &army, MISSION_NONE, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CMission::IsMissionForUnitType(*c.unit, c.type, c.target), c.allowed) << c.name;
  // Nothing but the attack value changes, from 2.0 to 2.5, so the switch from refused to allowed
  // must come from crossing the limit.
  fighters.Head().Get()->airattack = 2.5f;
  EXPECT_TRUE(CMission::IsMissionForUnitType(fighters, MISSION_AIR_SUPERIORITY, kEnemy));
  // Missing fuel outweighs a sufficient attack value: the same call that has just succeeded now
  // fails.
  fighters.Head().Get()->m_bNoFuel = true;
  EXPECT_FALSE(CMission::IsMissionForUnitType(fighters, MISSION_AIR_SUPERIORITY, kEnemy));
  // The country must have the mission type available.
  own_->m_EnabledTasks[MISSION_ATTACK] = false;
  // The same unit, type and target as the first table row, which was allowed; the country's switch
  // alone makes the difference.
  EXPECT_FALSE(CMission::IsMissionForUnitType(army, MISSION_ATTACK, kEnemy));
  // The stricter check of a target picked on the map.
  EXPECT_FALSE(CMission::IsNewMissionPossible(air, MISSION_STRATEGIC_BOMBARDMENT, kSea));
  EXPECT_TRUE(CMission::IsNewMissionPossible(air, MISSION_STRATEGIC_BOMBARDMENT, kEnemy));
  EXPECT_FALSE(CMission::IsNewMissionPossible(army, MISSION_SUPPORT_ATTACK, kBorder));
}

TEST_F(MissionTest, AssignmentReachesTheUnitThroughItsEvent) {
  auto& army = Unit<TestArmy>(own_, kBorder);
  Add(army, DIV_INFANTRY);
  // The arguments after the target are percentage, day, night, start and end. A zero start date
  // means the mission has already begun.
  CMission::AssignMission(army, MISSION_SUPPORT_DEFENSE, kHome, 0.5f, true, false, CDate{},
                          CDate{0, 0, 0, 1940}, true);
  const CMission& mission = army.GetMission();
  EXPECT_EQ(mission.type, MISSION_SUPPORT_DEFENSE);
  EXPECT_EQ(mission.target, kHome);
  EXPECT_FLOAT_EQ(mission.percentage, 0.5f);
  EXPECT_TRUE(mission.day);
  EXPECT_FALSE(mission.night);
  EXPECT_EQ(mission.endDate.year, 1940);
  EXPECT_EQ(mission.subTask, SUBTASK_NONE);
  // The sub-task province follows the target even while there is no sub-task.
  EXPECT_EQ(mission.subTaskProvince, kHome);
  EXPECT_TRUE(server_->requests.empty());  // standing still, no path request
  // An attack that starts now marches at once; a later one waits.
  CMission::AssignMission(army, MISSION_ATTACK, kEnemy, 1.0f, true, true, CDate{}, CDate{}, true);
  // Stops the test here on a wrong count, because the next line indexes the first request.
  ASSERT_EQ(server_->requests.size(), 1u);
  EXPECT_EQ(server_->requests[0].province, kEnemy);
  EXPECT_EQ(army.GetMission().subTask, SUBTASK_MOVE);
  EXPECT_EQ(army.GetMission().subTaskProvince, kEnemy);
  CMission::AssignMission(army, MISSION_ATTACK, kEnemy, 1.0f, true, true, CDate{0, 0, 0, 1941},
                          CDate{}, false);
  // The list is never emptied, so an unchanged count of 1 means the attack set for 1941 sent
  // nothing, with the game date still in 1939.
  EXPECT_EQ(server_->requests.size(), 1u);
  // An attack on the unit's own province is kept as no mission.
  CMission::AssignMission(army, MISSION_ATTACK, kBorder, 1.0f, true, true, CDate{}, CDate{}, true);
  EXPECT_EQ(army.GetMission().type, MISSION_NONE);
}

TEST_F(MissionTest, AMovingUnitHaltsWhenItsMissionChanges) {
  auto& army = Unit<TestArmy>(own_, kBorder);
  Add(army, DIV_INFANTRY);
  CMission::AssignMission(army, MISSION_RESERVES, kBorder, 0.25f, true, false, CDate{}, CDate{},
                          true);
  // A non-empty path is what makes the unit count as moving. Filling it directly avoids a request
  // that would disturb the counts.
  army.path.AddTail(kHome);
  // The same mission and target: no halt.
  CMission::AssignMission(army, MISSION_RESERVES, kBorder, 0.25f, true, false, CDate{}, CDate{},
                          true);
  EXPECT_TRUE(server_->requests.empty());
  // Another target halts it where it stands, and so does clearing the mission.
  CMission::AssignMission(army, MISSION_RESERVES, kHome, 0.25f, true, false, CDate{}, CDate{},
                          true);
  ASSERT_EQ(server_->requests.size(), 1u);
  // A halt is an ordinary path request aimed at the province where the unit stands, with the
  // replace flag set so that the old path is dropped.
  EXPECT_EQ(server_->requests[0].province, kBorder);
  EXPECT_TRUE(server_->requests[0].replace);
  CMission::ClearMission(army);
  // The path still holds kHome because the recording server does not act on the first halt, so
  // clearing the mission asks for a second one.
  EXPECT_EQ(server_->requests.size(), 2u);
  // With the path emptied the unit stands still, and clearing the mission again must leave the
  // count at 2.
  army.path.RemoveAll();
  CMission::ClearMission(army);
  EXPECT_EQ(server_->requests.size(), 2u);
}

TEST_F(MissionTest, ARebaseTiresWingsByDistanceAndRange) {
  auto& air = Unit<TestAir>(own_, kHome);
  air.SetBase(kHome);
  CAirDivision& near = Add<CAirDivision>(air, DIV_INTERCEPTOR, 100, 50);
  CAirDivision& far = Add<CAirDivision>(air, DIV_INTERCEPTOR, 100, 50);
  // Both points of a province are set alike, so the distance is the same whichever of them is
  // measured.
  P(kHome).SetPoints(CMapPoint{0, 0}, CMapPoint{0, 0});
  P(kBorder).SetPoints(CMapPoint{30, 40}, CMapPoint{30, 40});
  // Has to follow SetPoints. Both ranges are derived from this result, so the expected values hold
  // whatever unit the distance is in.
  const float distance = CVXCountry::GetDistance(kHome, kBorder) * 100.0f;
  // Just beyond the distance, which keeps rounding from deciding whether the wing is in range.
  near.range = distance + 1.0f;
  far.range = distance / 2.0f;
  CMission::AssignMission(air, MISSION_REBASE, kBorder, 0.25f, true, false, CDate{}, CDate{}, true);
  // A wing within range loses a tenth: 50 * 0.9 = 45. One whose range covers half the distance
  // keeps half of that as well: 45 * 0.5 = 22.5.
  EXPECT_FLOAT_EQ(near.organisation, 45.0f);
  EXPECT_FLOAT_EQ(far.organisation, 22.5f);
}

TEST_F(MissionTest, DatesStartAndEnd) {
  CMission mission;
  EXPECT_FALSE(mission.IsStarted());  // no mission
  mission.type = MISSION_ATTACK;
  EXPECT_TRUE(mission.IsStarted());  // zero dates: started, never ends
  EXPECT_FALSE(mission.IsEnded());
  mission.startDate = CDate{0, 0, 0, 1940};
  EXPECT_FALSE(mission.IsStarted());
  mission.endDate = CDate{0, 0, 0, 1939};
  // The end is judged without regard to the start: this mission has ended although its start date
  // still lies ahead.
  EXPECT_TRUE(mission.IsEnded());
}

TEST_F(MissionTest, ShortInfoTexts) {
  Text("HAVE_NO_MISSION", "No mission");
  Text("MISSION_ATTACK", "Attack");
  Text("MISSION_MOVE", "Move");
  Text("MISSION_RESERVES", "Reserves");
  Text("MISSION_RETREAT", "Retreat");
  P(kEnemy).SetName("Enemyland");
  P(kHome).SetName("Homeland");
  auto& army = Unit<TestArmy>(own_, kBorder);
  EXPECT_STREQ(army.GetMission().GetShortInfo(army), "No mission");
  army.mission.SetMissionLocal(MISSION_ATTACK, kEnemy, 1.0f, true, true, CDate{}, CDate{});
  EXPECT_STREQ(army.GetMission().GetShortInfo(army), "Attack: Enemyland");
  // The same mission type as before, but a target in the unit's own country turns the wording from
  // attack into move.
  army.mission.SetMissionLocal(MISSION_ATTACK, kHome, 1.0f, true, true, CDate{}, CDate{});
  EXPECT_STREQ(army.GetMission().GetShortInfo(army), "Move: Homeland");
  army.mission.SetMissionLocal(MISSION_RESERVES, kBorder, 1.0f, true, true, CDate{}, CDate{});
  // The separator stays even when no target name follows it.
  EXPECT_STREQ(army.GetMission().GetShortInfo(army), "Reserves: ");
  // A retreat takes precedence over the stored mission, which is still reserves at kBorder. The
  // province named comes from the path instead of the mission's target.
  army.isRetreating = true;
  army.path.AddTail(kHome);
  EXPECT_STREQ(army.GetMission().GetShortInfo(army), "Retreat: Homeland");
}

TEST_F(MissionTest, TheMissionBlockRoundTrips) {
  CMission mission;
  mission.SetMissionLocal(MISSION_NAVAL_STRIKE, kSea, 0.5f, false, true, CDate{0, 1, 2, 1940},
                          CDate{});
  // The caller owns the returned script and must release it. The list belongs to the script and
  // must not be used after that.
  CLScript* script = mission.GetScript();
  CLSList* list = script->GetSList();
  ASSERT_NE(list, nullptr);
  // type, target, percentage, night, day and the start date; no end date, no sub-task.
  EXPECT_EQ(list->GetSize(), 6);
  CLScript::Release(script);
  mission.SetCurrentSubTaskLocal(SUBTASK_MOVE, kBorder);
  script = mission.GetScript();
  // The sub-task and its province add two entries to the six. The script has to be built anew,
  // since the earlier one was released.
  EXPECT_EQ(script->GetSList()->GetSize(), 8);
  CLScript::Release(script);
}

TEST_F(MissionTest, TheMissionBlockIsWrittenReadAndWrittenAlike) {
  CLexer::InitTokens();
  CMission mission;
  mission.SetMissionLocal(MISSION_PORT_STRIKE, kEnemy, 0.5f, false, true, CDate{3, 1, 2, 1940},
                          CDate{0, 0, 6, 1941});
  mission.SetCurrentSubTaskLocal(SUBTASK_MOVE, kBorder);
  // Each call uses its own parser, so the two texts compared at the end cannot run into each
  // other.
  auto write = [](const CMission& m) {
    WritingParser out;
    CLScript* script = m.GetScript();
    out.parser.WriteScript(script);
    CLScript::Release(script);
    return out.Written();
  };
  const std::string first = write(mission);
  CMission read;
  // The block as a saved unit holds it: its opening brace is read by the unit's reader.
  ASSERT_EQ(first.rfind("{", 0), 0u);
  // Drops the opening brace and keeps the closing one, which ends the block for ParseFields. The
  // hand-written inputs below have the same shape.
  MemoryParser in(first.substr(1));
  read.ParseFields(*in);
  EXPECT_EQ(read.type, MISSION_PORT_STRIKE);
  EXPECT_EQ(read.target, kEnemy);
  EXPECT_FLOAT_EQ(read.percentage, 0.5f);
  EXPECT_TRUE(read.night);
  EXPECT_FALSE(read.day);
  EXPECT_EQ(read.startDate.year, 1940);
  EXPECT_EQ(read.startDate.hour, 3);
  EXPECT_EQ(read.endDate.month, 6);
  EXPECT_EQ(read.subTask, SUBTASK_MOVE);
  EXPECT_EQ(read.subTaskProvince, kBorder);
  // Comparing the whole text also covers what is not checked singly above, such as the remaining
  // date fields.
  EXPECT_EQ(write(read), first);
  // An unknown mission keyword reads as none; an unknown key stops the reading.
  CMission other;
  MemoryParser odd("type = yes frequency = 3 }");
  other.ParseFields(*odd);
  EXPECT_EQ(other.type, MISSION_NONE);
  MemoryParser bad("type = attack colour = 3 }");
  // The type before the unknown key is valid, so the assertion must come from the key; its message
  // is searched for the expected words.
  EXPECT_NE(AssertionOf([&] { other.ParseFields(*bad); }).find("unknown lhs in mission"),
            std::string::npos);
}

}  // namespace
