// Tests of the class each control kind makes, of the country's destruction and of what it owns.
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "CountryFixture.h"
#include "ai/AI.h"
#include "ai/Aliens.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "politics/TechnologyTeam.h"
#include "session/EventHooks.h"
#include "session/ScenarioInformation.h"
#include "session/WorldLinks.h"

namespace {

// The classes that other folders own, as the tests stand them in: each says what it is.
class MarkedCountry : public CVXCountry {
 public:
  explicit MarkedCountry(std::string kind) : kind(std::move(kind)) {}
  bool IsAI() const override { return kind == "computer" || kind == "aliens"; }
  std::string kind;
};

// A session seen from one machine.
class FakeSession : public CEventNetwork {
 public:
  explicit FakeSession(bool host) : host_(host) {}
  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return host_; }
  int SendEvent(CVXNetEvent*) override { return 0; }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long, void*) override { return false; }
  bool SendData(unsigned long, void*, unsigned long) override { return false; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long) const override { return false; }
  int GetPlayerCountry(unsigned long) const override { return -1; }

 private:
  bool host_;
};

int gTutorialsRead = 0;

class CountryClassesTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    gTutorialsRead = 0;
    gWorldLinks.NewPlayer = [] { return static_cast<CVXCountry*>(new MarkedCountry("player")); };
    gWorldLinks.NewTutorial = [] {
      return static_cast<CVXCountry*>(new MarkedCountry("tutorial"));
    };
    gWorldLinks.ParseTutorial = [](CVXCountry*) { ++gTutorialsRead; };
  }
  void TearDown() override {
    gpEventNetwork = nullptr;
    delete gGlobal.m_pScenarioInformation;
    gGlobal.m_pScenarioInformation = nullptr;
    CountryFixture::TearDown();
  }

  // What ConstructCountry made for the control kind: the marked kind, "plain" or "rebels".
  std::string KindMade(int id, int control) {
    gCountryControl[id] = control;
    CVXCountry::ConstructCountry(id);
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) return "nothing";
    if (auto* marked = dynamic_cast<MarkedCountry*>(country)) return marked->kind;
    if (dynamic_cast<CVXAliens*>(country)) return "aliens";
    if (dynamic_cast<CVXAI*>(country)) return "computer";
    if (dynamic_cast<CVXRebels*>(country)) return "rebels";
    return "plain";
  }
};

TEST_F(CountryClassesTest, EachControlKindMakesItsClass) {
  const struct {
    int control;
    const char* kind;
  } cases[] = {{CONTROL_COMPUTER, "computer"},
               {CONTROL_LOCAL, "player"},
               {CONTROL_REMOTE, "plain"},
               {3, "plain"},
               {CONTROL_REBELS, "rebels"},
               {CONTROL_ALIENS, "aliens"},
               {6, "plain"},
               {-1, "plain"},
               {1000, "plain"}};
  int id = 1;
  for (const auto& c : cases) EXPECT_EQ(KindMade(id++, c.control), c.kind) << c.control;
}

TEST_F(CountryClassesTest, AClientMakesAPlainCountryForAComputerRunOne) {
  FakeSession client(false);
  gpEventNetwork = &client;
  EXPECT_EQ(KindMade(7, CONTROL_COMPUTER), "plain");
  EXPECT_FALSE(CVXCountry::Get(7)->IsAI());
  FakeSession host(true);
  gpEventNetwork = &host;
  EXPECT_EQ(KindMade(8, CONTROL_COMPUTER), "computer");
  EXPECT_TRUE(CVXCountry::Get(8)->IsAI());
}

TEST_F(CountryClassesTest, TheLocalPlayerOfATutorialGetsTheTutorialWithItsSteps) {
  gGlobal.m_pScenarioInformation = new CVXScenarioInformation;
  gGlobal.m_pScenarioInformation->m_Tutorial = true;
  EXPECT_EQ(KindMade(2, CONTROL_LOCAL), "tutorial");
  EXPECT_EQ(gTutorialsRead, 1);
}

TEST_F(CountryClassesTest, AClassWhoseOwnerIsNotRunningIsReportedAndAPlainCountryStandsIn) {
  FakeSession host(true);
  gpEventNetwork = &host;
  const struct {
    int id, control;
    const char* missing;
  } cases[] = {{2, CONTROL_LOCAL, "CVXPlayer"}};
  gWorldLinks.NewPlayer = nullptr;
  // A plain country's own construction reports what it lacks; the stand-in reports one more.
  int before = NotBuiltCallCount();
  EXPECT_EQ(KindMade(4, CONTROL_REMOTE), "plain");
  const int plainReports = NotBuiltCallCount() - before;
  int made = 1;
  for (const auto& c : cases) {
    before = NotBuiltCallCount();
    EXPECT_EQ(KindMade(c.id, c.control), "plain") << c.missing;
    EXPECT_EQ(NotBuiltCallCount(), before + plainReports + 1);
    EXPECT_EQ(Queue().GetSize(), ++made) << "the stand-in belongs to the game";
    EXPECT_EQ(CVXCountry::Get(c.id)->GetCountryID(), c.id);
  }
}

// ---- Destruction ----

std::vector<std::string> gDeleted;

// A unit or research team of a kind that notes its deletion.
template <class Kind>
class Named : public Kind {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  ~Named() override { gDeleted.push_back(name_); }

 private:
  std::string name_;
};

class CountryDestructionTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    gDeleted.clear();
  }
};

TEST_F(CountryDestructionTest, UnitsGoLandFirstThenAirThenTheRest) {
  CVXCountry& country = Make(2);
  for (CVXUnit* unit : {static_cast<CVXUnit*>(new Named<CVXNavalUnit>("fleet")),
                        static_cast<CVXUnit*>(new Named<CVXLandUnit>("army1")),
                        static_cast<CVXUnit*>(new Named<CVXAirUnit>("wing")),
                        static_cast<CVXUnit*>(new Named<CVXLandUnit>("army2"))})
    country.m_Units.AddTail(unit);
  Queue().Delete(&country);
  EXPECT_EQ(gDeleted, (std::vector<std::string>{"army1", "army2", "wing", "fleet"}));
  EXPECT_EQ(CVXCountry::Get(2), nullptr);
}

TEST_F(CountryDestructionTest, LeadersCommandingAnotherCountrysUnitsGoOverToIt) {
  CVXCountry& leaving = Make(2);
  CVXCountry& other = Make(3);
  CVXLeader commander, inList, foreign;
  commander.SetCountry(&leaving);
  inList.SetCountry(&leaving);
  foreign.SetCountry(&other);
  Named<CVXLandUnit> army("army"), army2("army2");
  army.SetCommander(&commander);
  army2.SetCommander(&foreign);
  other.m_Units.AddTail(&army);
  other.m_Units.AddTail(&army2);
  other.m_Leaders.AddTail(&inList);
  Queue().Delete(&leaving);
  EXPECT_EQ(commander.GetCountry(), &other);
  EXPECT_EQ(commander.country, 3);
  EXPECT_EQ(inList.GetCountry(), &other);
  EXPECT_EQ(inList.country, 3);
  EXPECT_EQ(foreign.GetCountry(), &other);
  // The other country's lists are not the leaving country's to delete.
  other.m_Units.RemoveAll();
  other.m_Leaders.RemoveAll();
  EXPECT_TRUE(gDeleted.empty());
  army.SetCommander(nullptr);
  army2.SetCommander(nullptr);
}

TEST_F(CountryDestructionTest, TeamsThatTheWorldStateAlsoHoldsStay) {
  CVXCountry& country = Make(2);
  auto* ownTeam = new Named<CTechnologyTeam>("own team");
  Named<CTechnologyTeam> sharedTeam("shared team");
  country.m_Teams.AddTail(ownTeam);
  country.m_Teams.AddTail(&sharedTeam);
  gGlobal.m_TechnologyTeams.AddTail(&sharedTeam);
  Queue().Delete(&country);
  gGlobal.m_TechnologyTeams.RemoveAll();
  EXPECT_EQ(gDeleted, (std::vector<std::string>{"own team"}));
}

// A whole world freed, countries made in the order 6, 4, 3, 2, 5 and so freed 5, 2, 3, 4, 6: each
// leader starts named by object and by id, held as a unit's commander or in a free-leader list,
// and ends where the hand-backs take him (worked through in that order; 0 is no object). Leaders
// e and f go over twice: the first hand-back makes them abroad for 2, which nothing named before.
struct SAbroadCase {
  const char* name;
  int object, id;             // the country he names at the start
  int commands;               // the country whose unit he commands, or 0
  std::vector<int> listedBy;  // the countries whose free leaders he is among
  int endObject, endId;
};

const std::vector<SAbroadCase>& AbroadCases() {
  static const std::vector<SAbroadCase> cases = {
      {"a commander named by object", 5, 9, 6, {}, 6, 6},
      {"b commander named by id", 0, 3, 4, {}, 0, 4},
      {"c free leader named by object", 3, 9, 0, {6}, 6, 6},
      {"d free leader named by id", 0, 4, 0, {6}, 0, 6},
      {"e listed twice, named by object", 5, 5, 0, {2, 3}, 3, 3},
      {"f commander and listed, named by id", 0, 5, 2, {4}, 0, 4},
      {"g at home", 6, 6, 0, {6}, 6, 6},
      {"h at home with a country that hands others back", 2, 2, 0, {2}, 2, 2},
  };
  return cases;
}

class LeadersAbroadTest : public CountryDestructionTest {
 protected:
  void TearDown() override {
    CVXCountry::ForgetLeadersAbroad();
    CountryDestructionTest::TearDown();
  }

  // Builds the world, frees it (with or without the note) and checks every leader.
  void FreeTheWorld(bool noted) {
    CVXCountry* at[7] = {};
    for (int id : {6, 4, 3, 2, 5}) at[id] = &Make(id);
    const auto& cases = AbroadCases();
    std::vector<CVXLeader> leaders(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
      const SAbroadCase& c = cases[i];
      CVXLeader& leader = leaders[i];
      if (c.object != 0) leader.SetCountry(at[c.object]);
      leader.country = c.id;
      if (c.commands != 0) {
        auto* army = new CVXLandUnit;
        army->SetCommander(&leader);
        leader.SetUnit(army);
        at[c.commands]->m_Units.AddTail(army);
      }
      for (int holder : c.listedBy) at[holder]->m_Leaders.AddTail(&leader);
    }
    if (noted) {
      CVXCountry::NoteLeadersAbroad();
      ASSERT_TRUE(CVXCountry::LeadersAbroadNoted());
    }
    while (!Queue().IsEmpty()) Queue().Delete(Queue().Head().Get());
    CVXCountry::ForgetLeadersAbroad();
    for (size_t i = 0; i < cases.size(); ++i) {
      const SAbroadCase& c = cases[i];
      EXPECT_EQ(leaders[i].GetCountry(), at[c.endObject]) << c.name << (noted ? " (noted)" : "");
      EXPECT_EQ(leaders[i].country, c.endId) << c.name << (noted ? " (noted)" : "");
      EXPECT_EQ(leaders[i].GetUnit(), nullptr) << c.name << ": his unit went with its country";
    }
  }
};

TEST_F(LeadersAbroadTest, EveryWalkTakesTheLeadersWhereTheyEnd) { FreeTheWorld(false); }

TEST_F(LeadersAbroadTest, TheNotedWalksTakeThemToTheSamePlaces) { FreeTheWorld(true); }

// What can put a leader abroad after the note drops the note.
TEST_F(LeadersAbroadTest, ACommanderTakenALeaderGivenOutOrACountryMadeDropsTheNote) {
  CVXCountry& first = Make(2);
  CVXLeader leader, spare;
  leader.SetCountry(&first);
  spare.country = 2;
  CVXLandUnit army;
  const struct {
    const char* what;
    std::function<void()> grow;
  } growths[] = {
      {"a commander taken", [&] { army.SetCommander(&leader); }},
      {"a leader given out", [&] { EXPECT_TRUE(GiveOutLeader(&spare)); }},
      {"a country made",
       [&] {
         gCountryControl[4] = CONTROL_REMOTE;
         CVXCountry::ConstructCountry(4);
       }},
  };
  for (const auto& g : growths) {
    CVXCountry::NoteLeadersAbroad();
    ASSERT_TRUE(CVXCountry::LeadersAbroadNoted());
    g.grow();
    EXPECT_FALSE(CVXCountry::LeadersAbroadNoted()) << g.what;
  }
  // A commander let go keeps the note.
  CVXCountry::NoteLeadersAbroad();
  army.SetCommander(nullptr);
  EXPECT_TRUE(CVXCountry::LeadersAbroadNoted());
  first.m_Leaders.Remove(&spare);
}

// A leader who changes country while the note stands has his new country named: here he sits
// with the second country and goes over to it when the first, named by nothing before, is freed.
TEST_F(LeadersAbroadTest, ALeaderChangingCountryNamesHisNewOne) {
  CVXCountry& first = Make(2);
  CVXCountry& second = Make(3);
  CVXLeader leader;
  leader.SetCountry(&second);
  second.m_Leaders.AddTail(&leader);
  CVXCountry::NoteLeadersAbroad();
  leader.SetCountry(&first);
  Queue().Delete(&first);
  EXPECT_EQ(leader.GetCountry(), &second);
  EXPECT_EQ(leader.country, 3);
  second.m_Leaders.RemoveAll();
}

}  // namespace

namespace {

std::string gBitmap;
int gFrames = 0;
std::string gPalette;

TEST_F(CountryClassesTest, TheFlagOfANewCountryHasItsTagAnd25Frames) {
  static int sprite = 0;
  gWorldLinks.NewSprite = [] { return reinterpret_cast<CSprite*>(&sprite); };
  gWorldLinks.DeleteSprite = [](CSprite*) {};
  gWorldLinks.FindPalette = [](const char* name) {
    gPalette = name;
    return reinterpret_cast<CPalette*>(&sprite);
  };
  gWorldLinks.SetupSprite = [](CSprite*, const char* bitmap, int frames, CPalette*) {
    gBitmap = bitmap;
    gFrames = frames;
  };
  EXPECT_EQ(KindMade(3, CONTROL_REMOTE), "plain");
  EXPECT_EQ(gBitmap, "gfx\\map\\flags\\flag_GER.bmp");
  EXPECT_EQ(gFrames, 25);
  EXPECT_EQ(gPalette, "flag palette.bmp");
}

}  // namespace

namespace {

// A failure in the middle of construction releases what was built and passes on.
TEST_F(CountryDestructionTest, AFailedConstructionReleasesWhatItBuilt) {
  static int made = 0, released = 0;
  made = released = 0;
  gWorldLinks.NewSprite = [] {
    ++made;
    return reinterpret_cast<CSprite*>(new int(0));
  };
  gWorldLinks.DeleteSprite = [](CSprite* s) {
    ++released;
    delete reinterpret_cast<int*>(s);
  };
  gWorldLinks.FindPalette = [](const char*) -> CPalette* { throw std::bad_alloc(); };
  EXPECT_THROW(CVXCountry country, std::bad_alloc);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(released, 1);
}

std::vector<int> gShutDown;

class ShutdownCountry : public CVXCountry {
 public:
  int Shutdown() override {
    gShutDown.push_back(GetCountryID());
    return 0;
  }
};

TEST_F(CountryDestructionTest, TheGameShutsTheCountriesDownInIdOrder) {
  gShutDown.clear();
  for (int id : {40, 3, 185}) {
    auto* country = new ShutdownCountry;
    country->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    CVXCountry::_pCountry[id] = country;
    Queue().AddHead(country);
  }
  CVXCountry::ShutDownAll();
  EXPECT_EQ(gShutDown, (std::vector<int>{3, 40, 185}));
}

}  // namespace
