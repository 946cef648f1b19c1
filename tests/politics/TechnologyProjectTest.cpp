// Tests of research: the daily progress of a project, research teams, completion and the blocks
// of projects and teams.
#include <memory>

#include "PoliticsTestSupport.h"
#include "history/Command.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/Global.h"

namespace {

// Technologies of the years 1934 and 1941; components of difficulty 3, 1 and 200 (artillery),
// and a double-time one of difficulty 3.
const char* const kGroup =
    "id = 1000 category = infantry "
    "application = { id = 1010 year = 1934 component = { id = 1011 type = artillery difficulty = 3 "
    "} "
    "  component = { id = 1012 type = artillery difficulty = 1 } } "
    "application = { id = 1020 year = 1941 component = { id = 1021 type = artillery difficulty = 3 "
    "} } "
    "application = { id = 1030 year = 1934 component = { id = 1031 type = artillery difficulty = "
    "200 } } "
    "application = { id = 1040 year = 1934 component = { id = 1041 difficulty = 3 double_time = "
    "yes } } "
    "}";

// Gives each test one technology group in slot 0, country 3 run by the computer and a team of
// skill 5 that works for that country. Tests change these directly, so a case that alters the team
// or the country has to undo it before the next rate is measured.
class TechnologyProjectTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    CTechnology::_TechGroups[0] = new CTechnology(0);
    // The text begins inside the block, without its opening brace, and ends with the closing one,
    // which is the form that ParseFields is given here.
    TextParser parser(kGroup);
    CTechnology::_TechGroups[0]->ParseFields(*parser);
    // The research variables are global, so they are saved before they are overwritten and
    // TearDown puts them back. The expected numbers rest on these three: 1.5 is the factor of a
    // blueprint, -0.001 the change for each early day and 0.5 a factor of the salary.
    std::memcpy(savedVars_, gGlobal.m_ResearchVars, sizeof savedVars_);
    gGlobal.m_ResearchVars[0] = 1.5f;
    gGlobal.m_ResearchVars[1] = -0.001f;
    gGlobal.m_ResearchVars[2] = 0.5f;
    country = &Make(3);
    // A computer-run country pays no salaries, so the rate tests need no money and run at the paid
    // rate.
    gCountryControl[3] = CONTROL_COMPUTER;
    team.CVXDynamicObject::Create(DynamicID(10, 1));
    team.m_Country = 3;
    team.SetSkill(5.0f);
  }
  void TearDown() override {
    std::memcpy(gGlobal.m_ResearchVars, savedVars_, sizeof savedVars_);
    // The loop takes each slot by reference, so the slot itself becomes null after the delete. It
    // runs over the whole array because a test may fill another slot, as the completion test does
    // with slot 4.
    for (CTechnology*& g : CTechnology::_TechGroups) {
      delete g;
      g = nullptr;
    }
    PoliticsTest::TearDown();
  }
  // One day of research on a fresh project of the technology; the progress of component 0.
  float OneDay(uint32_t tech, int number = 0) {
    // A new project starts at zero, so what component 0 holds after a single tick is the rate of
    // that day.
    CTechnologyProject project(country);
    project.SetTechnology(CTechnology::FindApp(tech));
    project.SetTeam(&team);
    project.TickProgress(number);
    return project.GetRawProgress(0);
  }

  CVXCountry* country = nullptr;
  CTechnologyTeam team;

 private:
  float savedVars_[RESEARCH_VAR_COUNT];
};

TEST_F(TechnologyProjectTest, TheDailyRate) {
  // Skill 5 on difficulty 3: T = 1.0, V = 1.1, R = 3 V / T.
  EXPECT_FLOAT_EQ(OneDay(1010), 3.3f);
  // The number shifts V by a small step: 7 gives V = 1.12 and 3 × 1.12 / 1.0 = 3.36, while -7
  // takes the same 0.02 off, so V = 1.08 and the rate is 3.24.
  EXPECT_FLOAT_EQ(OneDay(1010, 7), 3.36f) << "number 7: V + 0.02";
  EXPECT_FLOAT_EQ(OneDay(1010, -7), 3.24f) << "the remainder keeps the sign";
  // Difficulty 200 meets the upper limit of T, so the rate is 3 × 1.1 / 20 = 0.165.
  EXPECT_FLOAT_EQ(OneDay(1030), 0.165f) << "T is at most 20";
  // Speciality 0 is artillery, the type of component 1011, so V becomes 2.2 and the rate 3 × 2.2 =
  // 6.6. The flag is cleared afterwards, or the next cases would be doubled too.
  team.SetSpeciality(0);
  EXPECT_FLOAT_EQ(OneDay(1010), 6.6f) << "the speciality doubles V";
  team.m_Specialities[0] = false;
  country->m_ResearchMod = 2.0f;
  EXPECT_FLOAT_EQ(OneDay(1010), 6.6f) << "research modifier 2: F = 0.5, T = 0.5";
  country->m_ResearchMod = 1.0f;
  // The blueprint is matched by the id of the technology, type 17 and number 1010. It multiplies
  // the finished rate: 3.3 × 1.5 = 4.95.
  country->m_Blueprints.AddTail(CVXID(17, 1010));
  EXPECT_FLOAT_EQ(OneDay(1010), 4.95f) << "a blueprint: times research value 0";
  country->m_Blueprints.RemoveAll();

  // 1939-01-01 against a technology of 1941: 720 early days, 720 × -0.001 + 1 = 0.28.
  SetDate(1939, 0, 0);
  // Month and day count from 0 and a year has 360 days, so two years early make the 720 days. The
  // rate falls to 3.3 × 0.28 = 0.924.
  EXPECT_FLOAT_EQ(OneDay(1020), 3.3f * 0.28f);
  // At the start of the technology's own year no early days are left, and the full rate returns.
  SetDate(1941, 0, 0);
  EXPECT_FLOAT_EQ(OneDay(1020), 3.3f);
}

TEST_F(TechnologyProjectTest, SalariesOfAHumanCountry) {
  gCountryControl[3] = CONTROL_LOCAL;
  // Salary: skill 5 × research value 2 (0.5) × the policy's 0.91 at sliders 4.
  EXPECT_FLOAT_EQ(team.GetSalary(), 2.275f);
  // The salary is taken in full on the first tick: 10 - 2.275 = 7.725, and the same sum appears as
  // the country's research cost.
  country->m_Money = 10.0f;
  CTechnologyProject project(country);
  project.SetTechnology(CTechnology::FindApp(1010));
  project.SetTeam(&team);
  project.TickProgress(0);
  EXPECT_TRUE(project.m_bPaid);
  EXPECT_FLOAT_EQ(country->m_Money, 7.725f);
  EXPECT_FLOAT_EQ(country->m_ResearchCost, 2.275f);
  EXPECT_FLOAT_EQ(project.GetRawProgress(0), 3.3f);
  // One unit of money does not cover 2.275. Nothing is taken, not even a part, and the work goes
  // on more slowly: 3 × 0.6 = 1.8 on top of the 3.3 of the first day.
  country->m_Money = 1.0f;
  project.TickProgress(0);
  EXPECT_FALSE(project.m_bPaid);
  EXPECT_FLOAT_EQ(country->m_Money, 1.0f);
  EXPECT_FLOAT_EQ(project.GetRawProgress(0), 3.3f + 1.8f) << "unpaid: V = 0.6";
  gCountryControl[3] = CONTROL_COMPUTER;
  project.TickProgress(0);
  EXPECT_TRUE(project.m_bPaid) << "a computer-run country pays nothing";
  EXPECT_FLOAT_EQ(country->m_Money, 1.0f);
}

TEST_F(TechnologyProjectTest, ComponentsInTurnAndTheTargets) {
  CTechnologyProject project(country);
  project.SetTechnology(CTechnology::FindApp(1010));
  project.SetTeam(&team);
  // SetTeam links both sides: the team points back to the project it works on.
  EXPECT_EQ(team.m_pProject, &project);
  // A day's 3.3 would carry the component to 102.8. It stops at its target of 100, and the surplus
  // is not passed on, since the second component has exactly one day's 5.5 after the next tick.
  project.SetProgress(0, 99.5f);
  project.TickProgress(0);
  EXPECT_EQ(project.GetProgress(0), 100) << "kept at the target";
  EXPECT_FALSE(project.IsFinished());
  project.TickProgress(0);
  // The second component, difficulty 1: T = 0.6, R = 3.3 / 0.6 = 5.5.
  EXPECT_FLOAT_EQ(project.GetRawProgress(1), 5.5f);
  // The percentage is the mean over the components and counts whole points: 5.5 enters as 5 of
  // 100, which gives 0.525.
  EXPECT_FLOAT_EQ(project.GetProgressPercent(), (1.0f + 0.05f) / 2.0f);
  project.SetProgress(1, 150.0f);
  EXPECT_EQ(project.GetProgress(1), 100);
  EXPECT_TRUE(project.IsFinished());
  // Both arguments are brought into range: index -4 means component 0, and a negative progress
  // becomes 0.
  project.SetProgress(-4, -3.0f);
  EXPECT_EQ(project.GetProgress(0), 0);

  CTechnologyProject doubled(country);
  doubled.SetTechnology(CTechnology::FindApp(1040));
  // A double-time component has a target of 200. So 250 is cut to 200, and 100 is only half of the
  // way and not finished.
  doubled.SetProgress(0, 250.0f);
  EXPECT_EQ(doubled.GetProgress(0), 200);
  doubled.SetProgress(0, 100.0f);
  EXPECT_FLOAT_EQ(doubled.GetProgressPercent(), 0.5f);
  EXPECT_FALSE(doubled.IsFinished());

  // A project without a technology has no components to average. It reports 0 and does not count
  // as finished.
  CTechnologyProject empty(country);
  EXPECT_FALSE(empty.IsFinished());
  EXPECT_EQ(empty.GetProgressPercent(), 0.0f);
}

TEST_F(TechnologyProjectTest, TeamsSkillsYearsAndSlots) {
  // SetSkill keeps the skill between 1 and 10.
  team.SetSkill(0.3f);
  EXPECT_FLOAT_EQ(team.GetSkill(), 1.0f);
  team.SetSkill(14.0f);
  EXPECT_FLOAT_EQ(team.GetSkill(), 10.0f);
  team.m_StartYear = 1936;
  team.m_EndYear = 1940;
  EXPECT_TRUE(team.IsAvailable());
  // The end year is exclusive: on its first day the team is no longer available.
  SetDate(1940, 0, 0);
  EXPECT_FALSE(team.IsAvailable());
  EXPECT_FALSE(team.IsActive());
  // A team that sits in a tech slot of its country is active even though its years are over.
  country->SetTechSlot(2, team.GetID());
  EXPECT_TRUE(team.IsActive());

  STechTeamRow row;
  row.id = 44;
  row.country = 3;
  row.skill = 12.0f;
  row.startYear = 41;
  row.endYear = 1950;
  row.name = "Works";
  row.picture = "T44";
  // The names become speciality numbers: rocketry is 6 and piloting 33, while an unknown name
  // falls back to 5, general equipment.
  const char* kinds[] = {"rocketry", "piloting", "nonsense"};
  for (const char* kind : kinds) row.specialities[row.specialityCount++] = kind;
  std::unique_ptr<CTechnologyTeam> made(CTechnologyTeam::MakeFromRow(row));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_StartYear, 1941) << "a table year below 100 is of the 1900s";
  EXPECT_FLOAT_EQ(made->GetSkill(), 10.0f);
  EXPECT_TRUE(made->HasSpeciality(6));
  EXPECT_TRUE(made->HasSpeciality(33));
  EXPECT_TRUE(made->HasSpeciality(5));
  // The first team is still alive in the unique_ptr and holds id 44, so the same row makes no
  // second one.
  EXPECT_EQ(CTechnologyTeam::MakeFromRow(row), nullptr) << "a team whose id is known";
}

TEST_F(TechnologyProjectTest, ACompletedTechnologyChangesTheCountry) {
  auto* group = new CTechnology(4);
  // The group must be in a slot before FindApp can find technology 5010. TearDown deletes it with
  // the others.
  CTechnology::_TechGroups[4] = group;
  TextParser parser(
      "application = { id = 5010 year = 1936 component = { id = 5011 } "
      "effects = { command = { type = research_mod value = 5 } } } }");
  group->ParseFields(*parser);
  CTechnologyApp& app = *CTechnology::FindApp(5010);
  country->m_Blueprints.AddTail(app.GetID());
  // Without the host flag the technology still becomes known and its blueprint is used up; just
  // the effects are held back.
  CompleteTechnology(*country, app, false);
  EXPECT_TRUE(country->m_KnownTechs.Contains(app.GetID()));
  EXPECT_FALSE(country->m_Blueprints.Contains(app.GetID()));
  EXPECT_FLOAT_EQ(country->m_ResearchMod, 1.0f) << "only the host runs the effects";
  CompleteTechnology(*country, app, true);
  // research_mod is applied at once: the modifier rises by 5 / 100.
  EXPECT_FLOAT_EQ(country->m_ResearchMod, 1.05f);
  // Completing the same technology twice leaves a single entry in the known list.
  EXPECT_EQ(country->m_KnownTechs.GetSize(), 1);
}

TEST_F(TechnologyProjectTest, ProjectAndTeamBlocksSurviveAWriteAndARead) {
  team.SetName("Kell \"Works\"");
  team.SetPicName("T31");
  // The field is set directly because SetSkill would cut 14 to 10, and the test needs a value
  // outside the limits to see that reading a block does not cut it.
  team.m_Skill = 14.0f;
  team.SetSpeciality(2);
  team.SetSpeciality(33);
  CTechnologyProject project(country);
  project.CVXDynamicObject::Create(DynamicID(17, 9));
  project.SetTechnology(CTechnology::FindApp(1010));
  project.SetTeam(&team);
  project.SetProgress(0, 100.0f);
  project.SetProgress(1, 12.5f);
  project.m_bOngoing = true;

  const std::string teamText = Written(team.GetScript());
  const std::string projectText = Written(project.GetScript());
  EXPECT_NE(projectText.find("status = ongoing"), std::string::npos);
  // Specialities are written by name: 2 is electronics and 33 piloting.
  EXPECT_NE(teamText.find("research_types = { electronics piloting }"), std::string::npos);

  // Read back into a fresh world of ids.
  const DynamicID teamID = team.GetID();
  // Ids are unique, so the originals have to give theirs up before the copies can take the same
  // ones from the text.
  team.CVXDynamicObject::Destroy();
  project.CVXDynamicObject::Destroy();
  TextParser teamParser(Inside(teamText));
  (*teamParser).SetCurrentCountry(country);
  CTechnologyTeam copy;
  copy.ParseFields(*teamParser);
  EXPECT_EQ(copy.GetID(), teamID);
  EXPECT_FLOAT_EQ(copy.GetSkill(), 14.0f) << "a block's skill is kept as read";
  EXPECT_EQ(copy.m_Country, 3);
  EXPECT_EQ(Written(copy.GetScript()), teamText);

  TextParser projectParser(Inside(projectText));
  CTechnologyProject read(country);
  read.ParseFields(*projectParser);
  // The project finds its team by id, which is why the team block is read first.
  EXPECT_EQ(read.GetTeam(), &copy);
  EXPECT_EQ(copy.m_pProject, &read);
  EXPECT_EQ(read.GetTechnology(), CTechnology::FindApp(1010));
  EXPECT_FLOAT_EQ(read.GetRawProgress(1), 12.5f);
  EXPECT_EQ(Written(read.GetScript()), projectText);

  TextParser six(
      "project = { type = 17 id = 1010 } progress = 1 progress = 2 progress = 3 "
      "progress = 4 progress = 5 progress = 6 status = halted }");
  CTechnologyProject bounded(country);
  bounded.ParseFields(*six);
  // Five values are kept, so index 4 holds the fifth one, 5.
  EXPECT_FLOAT_EQ(bounded.GetRawProgress(4), 5.0f) << "a sixth progress value is left out";
  EXPECT_FALSE(bounded.m_bOngoing);
  EXPECT_EQ(bounded.GetID().type, 17);
  EXPECT_NE(AssertionOf([&] {
              TextParser bad("cost = 3 }");
              CTechnologyProject(country).ParseFields(*bad);
            }).find("unknown lhs in scenario file (tech project)"),
            std::string::npos);
}

}  // namespace
