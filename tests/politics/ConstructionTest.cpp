// Constructions on the map: the bar day by day up to the expiry that takes the construction out of
// its province, the time left in the roll-over, the cancellation, and the block read and written
// alone and inside the province block.
#include <string>
#include <vector>

#include "PoliticsTestSupport.h"
#include "map/Province.h"
#include "politics/Construction.h"
#include "politics/ConstructionLinks.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"

namespace {

// A picture that records what the construction asked of it.
struct Recorded {
  std::vector<int> bars;  // each percentage the bar was redrawn with
  int country = -1;
  int action = -1;
  int level = -1;
  int x = 0, y = 0;
  bool hit = true;
  int draws = 0;
};
// Pictures are made inside the constructions, out of the tests' reach, so each one records into
// this shared object. SetUp resets it; the -1 values then mean that the call has not come yet.
Recorded gSeen;

class RecordingPicture : public CConstructionPicture {
 public:
  void SetAction(int action) override { gSeen.action = action; }
  void SetLevel(int level) override { gSeen.level = level; }
  void MoveTo(int x, int y) override { gSeen.x = x, gSeen.y = y; }
  bool Within(int, int) override { return gSeen.hit; }
  void ReDrawBar(int percentage, int country) override {
    gSeen.bars.push_back(percentage);
    gSeen.country = country;
  }
  void Draw(int) override { ++gSeen.draws; }
  int Update(CVXEvent*) override { return 0; }
};

constexpr int kProvince = 5;
constexpr int kOwner = 5;  // POR in the country table

// Months count from 0, so May is 4, and the tests reckon with months of 30 days: 1936-2-0 is 60
// days after 1936-0-0. The remaining fields stay zero.
CDate Day(int year, int month, int day) {
  CDate date{};
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int8_t>(month);
  date.day = static_cast<int8_t>(day);
  return date;
}

class ConstructionTest : public PoliticsTest {
 protected:
  // The links are saved before MakePicture is replaced, and the replacement is in place before a
  // construction can ask for its picture. The province needs its id from Create, because ticks and
  // expiries are addressed to it by CVXID.
  void SetUp() override {
    PoliticsTest::SetUp();
    savedLinks_ = gWorldLinks;
    gWorldLinks.MakePicture = []() -> CConstructionPicture* { return new RecordingPicture; };
    gSeen = Recorded{};
    CGameMapProvince::AllocateProvinces();
    CProvince& p = Province();
    p.InitData();
    p.Create(ID_PROVINCE, kProvince);
    owner_ = &Make(kOwner);
    gEventScheduler.Erase();
    CVXConstruction::_Rollover[0] = '\0';
  }
  // The reverse order matters: waiting expiries go first, then the constructions while their
  // province still exists, then the provinces, and the links last.
  void TearDown() override {
    gEventScheduler.Erase();
    DeleteConstructions(Province());
    CGameMapProvince::FreeProvinces();
    gWorldLinks = savedLinks_;
    PoliticsTest::TearDown();
  }
  static CProvince& Province() { return *CProvince::GetProvince(kProvince); }
  // A province may have no list at all, which counts as 0 constructions.
  static int Count() {
    const CVXConstructionList* list = Province().GetConstructions();
    return list ? list->GetSize() : 0;
  }
  // The construction the country records now, due on the date.
  CVXConstruction* Add(const CDate& due, DynamicID id = CVXDynamicObject::GetUniqueDynamicID()) {
    CPoint point;
    point.x = 120;
    point.y = 40;
    // Goes through the country as the game does: action 7, map mode flags 16 and level 0, starting
    // on the current date. The call returns no pointer, so the construction is looked up by its
    // id; the result is null if nothing of this type is registered there.
    owner_->AddConstruction(7, kProvince, due, 16, point, id, 0, true);
    return dynamic_cast<CVXConstruction*>(CVXDynamicObject::GetObjectFromID(id));
  }
  // One pass of the clock's tick loop through the province.
  static void Tick() {
    // The tick is handed straight to the province and does not run the scheduler, so a
    // construction can stand at 100 percent until ProcessAll delivers its expiry.
    CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, CVXID(ID_PROVINCE, kProvince));
    Province().Update(&tick);
  }
  CVXCountry* owner_ = nullptr;

 private:
  CWorldLinks savedLinks_;
};

TEST_F(ConstructionTest, TheBarFollowsTheDaysAndTheExpiryTakesItOutOfItsProvince) {
  // Started on 1936-0-0, due 60 days later: the bar shows (days gone) x 100 / 60.
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  CVXConstruction* construction = Add(Day(1936, 2, 0), id);
  ASSERT_NE(construction, nullptr) << "registered under the id given";
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(construction->GetOwner(), kOwner);
  EXPECT_EQ(construction->GetProvince(), kProvince);
  EXPECT_EQ(gSeen.action, 7);
  EXPECT_EQ(gSeen.level, -1) << "level 0 leaves the counter's own level";
  // -1 differs from every real percentage, so the first tick draws the bar even at 0.
  EXPECT_EQ(construction->GetLastPercentage(), -1);
  EXPECT_EQ(gSeen.x, 120);
  EXPECT_EQ(gSeen.y, 40);

  const struct {
    int month, day;
    int shown;
    size_t redraws;
  } days[] = {{0, 0, 0, 1},  {0, 0, 0, 1},   {0, 15, 25, 2}, {1, 0, 50, 3},
              {1, 0, 50, 3}, {1, 15, 75, 4}, {1, 29, 98, 5}, {2, 0, 100, 6}};
  // The redraw counts add up over the whole run: the second tick at 0 leaves the count at 1.
  // Percentages are cut, not rounded: on 1-29, 59 days are gone and 59 x 100 / 60 = 98.
  for (const auto& d : days) {
    SetDate(1936, d.month, d.day);
    Tick();
    EXPECT_EQ(construction->GetLastPercentage(), d.shown) << d.month << "-" << d.day;
    EXPECT_EQ(gSeen.bars.size(), d.redraws) << "redrawn only when the value changes";
    EXPECT_EQ(gSeen.country, kOwner) << "in the owner's colour";
  }

  // The expiry waits for its date, then the province drops and deletes the construction.
  SetDate(1936, 1, 29);
  // One day early the expiry has to stay queued, although this call runs the queue.
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Count(), 1);
  SetDate(1936, 2, 0);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Count(), 0);
  // Asked by id, because the pointer construction has been dangling since the expiry ran.
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(id), nullptr);
}

TEST_F(ConstructionTest, OneDueOnItsStartDateIsComplete) {
  CVXConstruction* construction = Add(Day(1936, 0, 0));
  ASSERT_NE(construction, nullptr);
  // Start and due date are the same, so the span to divide by is 0 days; this case must be
  // answered with 100 before any division.
  EXPECT_EQ(construction->Percentage(Day(1936, 0, 0)), 100);
  Tick();
  ASSERT_EQ(gSeen.bars.size(), 1u);
  EXPECT_EQ(gSeen.bars[0], 100);
}

TEST_F(ConstructionTest, TheRolloverTellsTheTimeLeft) {
  AddTexts({{"CONSTRUCTIONREMAIN", "%d month(s) to go"},
            {"CONSTRUCTIONREMAIN2", "Less than a month to go"}});
  CVXConstruction* construction = Add(Day(1936, 2, 15));
  ASSERT_NE(construction, nullptr);
  const struct {
    int month, day;
    bool hit;
    const char* text;  // null: no text
  } cases[] = {
      {1, 0, true, "1 month(s) to go"},          // 45 days left
      {1, 25, true, "Less than a month to go"},  // 20 days left
      {0, 0, true, "2 month(s) to go"},          // 75 days left
      {2, 15, true, ""},                         // due: the shared text unchanged
      {1, 0, false, nullptr},                    // the point misses it
  };
  // Whole months of 30 days are shown: 75 days left give 75 / 30 = 2 and 45 give 1, while 20 days
  // fall below a month and take the second text.
  for (const auto& c : cases) {
    SetDate(1936, c.month, c.day);
    gSeen.hit = c.hit;
    // On the due date the call leaves the shared text as it was; without this clearing the fourth
    // case would still show the third one's 2 months.
    CVXConstruction::_Rollover[0] = '\0';
    const char* text = construction->GetInstantRollover(0, 0);
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.text) << c.month << "-" << c.day;
    }
  }
  // The list answers with the first non-empty text, none when every text is empty.
  SetDate(1936, 2, 15);
  gSeen.hit = true;
  EXPECT_EQ(Province().GetConstructions()->GetInstantRollover(0, 0), nullptr);
}

TEST_F(ConstructionTest, ItIsDrawnInTheMapModesItsFlagsSelect) {
  ASSERT_NE(Add(Day(1937, 0, 0)), nullptr);  // flags 16
  // Static, so that the lambda can read it without a capture and the loop can change it between
  // draws.
  static int mode = 0;
  gWorldLinks.MapModeFlags = [] { return mode; };
  const struct {
    int modeFlags;
    int draws;
  } cases[] = {{0, 0}, {1, 0}, {16, 1}, {17, 1}};
  // A construction is drawn when its flags and the mode's share a bit: 16 and 17 share 16, while
  // 16 and 1 share nothing. Draw answers 0 either way.
  for (const auto& c : cases) {
    mode = c.modeFlags;
    gSeen.draws = 0;
    EXPECT_EQ(Province().GetConstructions()->Draw(0), 0);
    EXPECT_EQ(gSeen.draws, c.draws) << c.modeFlags;
  }
}

TEST_F(ConstructionTest, TheHostsCancellationRemovesItOnThisMachine) {
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  ASSERT_NE(Add(Day(1937, 0, 0), id), nullptr);
  // The host's basic server learns whose construction it is, and of none for an unknown id.
  const auto* made = dynamic_cast<CVXConstruction*>(CVXDynamicObject::GetObjectFromID(id));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetOwner(), kOwner);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(CVXDynamicObject::GetUniqueDynamicID()), nullptr);

  // The event is addressed to the owning country, not to the province; the block carries the id
  // that tells which construction to remove.
  CVXIdentityEvent* cancel =
      new CVXIdentityEvent(_CVXEVT_CANCEL_CONSTRUCTION_, CVXID(ID_COUNTRY, kOwner));
  cancel->GetBlock()->object = id;
  ProcessLocalEvent(cancel);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(id), nullptr);
  // Its expiry later finds nothing to remove.
  SetDate(1937, 0, 0);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Count(), 0);
}

// ---- The block ----

std::string Block(const DynamicID& id) {
  // There is no opening brace, as ParseFields begins after it and reads up to the closing one.
  return "id = { type = " + std::to_string(id.type) + " id = " + std::to_string(id.number) +
         " } action = 3 level = 2 success = yes province = 5 flags = 16 tag = POR"
         " startdate = { year = 1936 month = january day = 3 hour = 0 }"
         " enddate = { year = 1936 month = may day = 1 hour = 0 } x = 300 y = 90 }";
}

TEST_F(ConstructionTest, TheBlockIsReadAndWrittenBackTheSame) {
  const DynamicID id{4712, 900};
  auto* construction = new CVXConstruction;
  TextParser in(Block(id));
  EXPECT_EQ(construction->ParseFields(*in), 0);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(id), construction);
  EXPECT_EQ(construction->GetAction(), 3);
  EXPECT_EQ(construction->GetLevel(), 2);
  EXPECT_TRUE(construction->GetSuccess());
  EXPECT_EQ(construction->GetOwner(), kOwner);
  EXPECT_EQ(construction->GetFlags(), 16);
  EXPECT_EQ(construction->GetStartDate().day, 3);
  EXPECT_EQ(construction->GetDueDate().month, 4);
  EXPECT_EQ(gSeen.x, 300) << "moved after the closing brace";
  EXPECT_EQ(gSeen.y, 90);

  const std::string written = Compact(Written(construction->GetScript()));
  size_t at = 0;
  // Each search starts where the last key was found, so a key written too early is missed and
  // fails the test. Province has to come before enddate, because reading enddate already schedules
  // the expiry.
  for (const char* key : {"id =", "action = 3", "province = 5", "flags = 16",
                          "startdate =", "enddate =", "x = 300", "y = 90", "tag = POR"}) {
    const size_t found = written.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in order in: " << written;
    at = found;
  }
  EXPECT_EQ(written.find("level"), std::string::npos) << "level is read, not written";
  EXPECT_EQ(written.find("success"), std::string::npos);

  // Read again (under a new id, the first still holding its own), it writes the same statements.
  construction->CVXDynamicObject::Destroy();
  auto* again = new CVXConstruction;
  TextParser back(Inside(written));
  again->ParseFields(*back);
  EXPECT_EQ(Compact(Written(again->GetScript())), written);
  // The level 2 read from the first block is lost here, since the written text does not carry it.
  EXPECT_EQ(again->GetLevel(), 0) << "shows the counter at its default level";
  delete construction;
  delete again;
}

TEST_F(ConstructionTest, ReadingTheDueDateSchedulesTheExpiryForTheProvinceReadSoFar) {
  struct Case {
    const char* what;
    std::string text;
    uint32_t province;
  } cases[] = {
      {"province first", "province = 5 enddate = { year = 1936 month = may day = 1 hour = 0 } }",
       5},
      {"enddate first", "enddate = { year = 1936 month = may day = 1 hour = 0 } province = 5 }", 0},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the event popped below is the one this read has scheduled.
    gEventScheduler.Erase();
    CVXConstruction construction;
    TextParser in(c.text);
    construction.ParseFields(*in);
    SetDate(1936, 4, 1);
    CVXEvent* expiry = gEventScheduler.Pop();
    ASSERT_NE(expiry, nullptr) << c.what;
    EXPECT_EQ(expiry->GetType(), static_cast<unsigned>(_CVXEVT_EXPIRE_CONSTRUCTION_));
    // The receiver is fixed at the moment enddate is read. With enddate first the province is
    // still 0, and the province = 5 that follows does not correct the event.
    EXPECT_EQ(expiry->GetReceiver(), CVXID(ID_PROVINCE, c.province)) << c.what;
    // A popped event has left the queue and belongs to the caller.
    delete expiry;
    SetDate(1936, 0, 0);
  }
}

TEST_F(ConstructionTest, AnUnknownKeyStopsTheRead) {
  CVXConstruction construction;
  TextParser in("province = 5 colour = 3 }");
  const std::string message = AssertionOf([&] { construction.ParseFields(*in); });
  EXPECT_NE(message.find("construction: Unexpected field"), std::string::npos) << message;
}

TEST_F(ConstructionTest, TheProvinceBlockCarriesItsConstructions) {
  Province().SetGeography(3, 0, 0, 0);
  EXPECT_FALSE(Province().ShouldSave());
  ASSERT_NE(Add(Day(1936, 6, 0)), nullptr);
  EXPECT_TRUE(Province().ShouldSave()) << "a construction under way is worth saving";
  const std::string written = Compact(Written(Province().GetScript()));
  const size_t at = written.find("construction = {");
  ASSERT_NE(at, std::string::npos) << written;

  // The top-level reader takes the province's id; its reader the rest.
  DeleteConstructions(Province());
  // The expiry of the deleted construction is still queued; it is dropped so that only the one
  // scheduled by the read remains.
  gEventScheduler.Erase();
  // The text is cut at the construction block, so the province's id in front is skipped, while the
  // brace that closes the province block stays in and ends the read.
  TextParser in(written.substr(at));
  Province().ParseFields(*in);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Compact(Written(Province().GetScript())), written);
}

}  // namespace
