// A joiner at the host's day marker: what it queued itself, and the dated events now due, run
// before its day's digest; what the host sent behind the marker waits in its order.
#include <vector>

#include "../session/EventFixture.h"
#include "tools/runner/NetSession.h"

namespace {

constexpr unsigned long kHostPlayer = 7;  // the session id the host's messages come with
constexpr unsigned long kThisMachine = 0;

const CDate kDay{0, 10, 4, 1937};
const CDate kLater{0, 12, 4, 1937};

std::vector<int>& Order() {
  static std::vector<int> order;
  return order;
}

CVXIntEvent* Tagged(int value, unsigned long from) {
  auto* event = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->value = value;
  event->fromPlayer = from;
  return event;
}

// Writes down the value of each event it gets; the one of value 2 queues a follow-up (8) of
// this machine, as a deleted unit queues its kill.
class Recorder : public CVXStaticObject {
 public:
  Recorder() : CVXStaticObject(StaticID(ID_COUNTRY, 1)) {}
  int Update(CVXEvent* event) override {
    const int value = static_cast<CVXIntEvent*>(event)->GetBlock()->value;
    Order().push_back(value);
    if (value == 2) PostLocalEvent(Tagged(8, kThisMachine));
    return 3;
  }
};

Recorder* gRecorder = nullptr;

class CatchUpWithHostTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    Order().clear();
    gRecorder = &recorder;
    CVXStaticObject::SetCountryLookup(
        [](uint32_t index) -> CVXStaticObject* { return index == 1 ? gRecorder : nullptr; });
    MakeClock(kDay);
  }
  void TearDown() override {
    gRecorder = nullptr;
    EventTest::TearDown();
  }
  Recorder recorder;
};

}  // namespace

TEST_F(CatchUpWithHostTest, ThisMachinesQueueAndDueEventsRunTheHostsLaterEventsWait) {
  // Behind the marker: the host's next hour (1, 3) mixed with what this machine queued (2, 4).
  PostLocalEvent(Tagged(1, kHostPlayer));
  PostLocalEvent(Tagged(2, kThisMachine));
  PostLocalEvent(Tagged(3, kHostPlayer));
  PostLocalEvent(Tagged(4, kThisMachine));
  ScheduleLocalEvent(Tagged(5, kThisMachine), kDay);    // due at the marker's hour
  ScheduleLocalEvent(Tagged(6, kThisMachine), kLater);  // not yet
  runner::net::CatchUpWithHost();
  EXPECT_EQ(Order(), (std::vector<int>{2, 4, 8, 5}));
  EXPECT_EQ(gEventScheduler.GetSize(), 3) << "the host's two events and the later dated one";
  // The host's events come out next, in the order they came.
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Order(), (std::vector<int>{2, 4, 8, 5, 1, 3}));
  EXPECT_EQ(gEventScheduler.GetSize(), 1);
}
