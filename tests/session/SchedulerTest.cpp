// The scheduler: order of release, removal, the outgoing and input lists.
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "session/WorldLinks.h"
#include "tests/core/LinkedHeapReference.h"

namespace {

// Events that say who they are when processed: the value is their name's number.
std::vector<int>& Order() {
  // A function static, because both Recorder and the captureless callbacks of the tests must reach
  // it. It outlives each test, so SetUp empties it.
  static std::vector<int> order;
  return order;
}

// Stands in as country 1, the receiver of the events Tagged makes, and turns the order of
// processing into a list of numbers the tests can compare.
class Recorder : public CVXStaticObject {
 public:
  Recorder() : CVXStaticObject(StaticID(ID_COUNTRY, 1)) {}
  int Update(CVXEvent* event) override {
    // The cast holds only for int events, so nothing else may be addressed to country 1. The value
    // is noted before onUpdate runs, so a callback that overwrites it does not change the record.
    Order().push_back(static_cast<CVXIntEvent*>(event)->GetBlock()->value);
    if (onUpdate) onUpdate(event);
    return 3;
  }
  // A plain function pointer: callbacks cannot capture, and whatever they share with a test has to
  // be static or global.
  void (*onUpdate)(CVXEvent*) = nullptr;
};

// The country lookup is a captureless function and finds the recorder of the running test through
// this pointer.
Recorder* gRecorder = nullptr;

// The default date has no day, month or year, which makes the event an immediate one. The caller
// owns the result until it hands it to the scheduler.
CVXIntEvent* Tagged(int value, const CDate& date = CDate{}) {
  CVXIntEvent* event = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->value = value;
  event->SetDate(date);
  return event;
}

class SchedulerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    Order().clear();
    gRecorder = &recorder;
    // Only index 1 has a receiver. Events for other countries, such as country 5 in Relayed, find
    // nobody and are left unchanged.
    CVXStaticObject::SetCountryLookup(
        [](uint32_t index) -> CVXStaticObject* { return index == 1 ? gRecorder : nullptr; });
    MakeClock(CDate{0, 10, 4, 1937});
  }
  void TearDown() override {
    // Cleared first, since the recorder is a member and is destroyed with the fixture.
    gRecorder = nullptr;
    EventTest::TearDown();
  }
  Recorder recorder;
};

// The fields are hour, day, month and year. This is where SetUp puts the clock, so an event with
// this date is already due; kLater is two days ahead.
const CDate kDay{0, 10, 4, 1937};
const CDate kLater{0, 12, 4, 1937};

}  // namespace

// An hour alone does not make a date: 5, 0, 0, 0 still goes to the immediate queue, while a lone
// day or a lone month sends the event to the dated ones.
TEST_F(SchedulerTest, DatedTestLooksAtDayMonthAndYearOnly) {
  const struct {
    CDate date;
    bool dated;
  } cases[] = {{CDate{}, false},
               {CDate{5, 0, 0, 0}, false},
               {CDate{0, 1, 0, 0}, true},
               {CDate{0, 0, 1, 0}, true},
               {kDay, true}};
  for (const auto& c : cases) {
    CVXIntEvent* event = Tagged(1, c.date);
    gEventScheduler.Push(event, false);
    // The queue is empty exactly when the event went to the dated side; the size below counts both
    // sides.
    EXPECT_EQ(gEventScheduler.IsQueueEmpty(), c.dated)
        << int(c.date.hour) << " " << int(c.date.day);
    EXPECT_EQ(gEventScheduler.GetSize(), 1);
    // Erase also disposes of the event, so each case starts with an empty scheduler.
    gEventScheduler.Erase();
  }
  // Pushed as immediate, a dated event still goes to the queue.
  gEventScheduler.Push(Tagged(1, kLater), true);
  EXPECT_FALSE(gEventScheduler.IsQueueEmpty());
}

// The clock stands at kDay. The queue gives 1 and 2 in the order posted, then the dated side gives
// the overdue 10 and the 20 due now, although 30 and 20 were scheduled before it.
TEST_F(SchedulerTest, ImmediateEventsComeFirstThenDueDatedOnesEarliestFirst) {
  ScheduleLocalEvent(Tagged(30, kLater), kLater);
  ScheduleLocalEvent(Tagged(20, kDay), kDay);
  ScheduleLocalEvent(Tagged(10, CDate{0, 1, 0, 1937}), CDate{0, 1, 0, 1937});  // overdue
  PostLocalEvent(Tagged(1));
  PostLocalEvent(Tagged(2, kLater));  // its date does not matter in the queue
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 10, 20}));
  EXPECT_EQ(gEventScheduler.GetSize(), 1) << "the later event waits for its date";
  // The result is 0 if nothing is due and 1 if one event was processed.
  EXPECT_EQ(gEventScheduler.ProcessNext(), 0);
  gpTimer->SetDate(kLater);
  EXPECT_EQ(gEventScheduler.ProcessNext(), 1);
  EXPECT_EQ(Order().back(), 30);
  EXPECT_TRUE(gEventScheduler.IsEmpty());
}

TEST_F(SchedulerTest, AnHourLaterIsNotYetDue) {
  CVXIntEvent* dated = Tagged(1);
  ScheduleLocalEvent(dated, CDate{1, 10, 4, 1937});
  EXPECT_EQ(gEventScheduler.Pop(), nullptr);
  // Peek disregards the clock where Pop obeys it, so a non-null Peek does not mean that Pop will
  // return an event.
  EXPECT_EQ(gEventScheduler.Peek(), dated) << "peeked whatever its date";
  // Without a clock no date is reached.
  CVXTimer* clock = gpTimer;
  // The pointer is only set aside for one Pop; it has to be back before SetDate is called through
  // it.
  gpTimer = nullptr;
  EXPECT_EQ(gEventScheduler.Pop(), nullptr);
  gpTimer = clock;
  gpTimer->SetDate(CDate{1, 10, 4, 1937});
  CVXEvent* event = gEventScheduler.Pop();
  EXPECT_EQ(event, dated);
  EXPECT_TRUE(gEventScheduler.IsEmpty());
  // Pop hands the event over to the caller, who must delete it.
  delete event;
}

// Year is compared first, then month, day and hour. Hour 23 of day 9 is due although 23 is more
// than 0, because day 9 is before day 10; day 0 of month 5 is not due although 0 is less than 10.
TEST_F(SchedulerTest, ADatedEventIsDueOnceTheClockReachesItsDateFieldByField) {
  // The clock stands at hour 0, day 10, month 4 of 1937; a later field never outweighs an earlier
  // one.
  const struct {
    CDate date;
    bool due;
  } cases[] = {
      {CDate{0, 10, 4, 1937}, true},   {CDate{1, 10, 4, 1937}, false},
      {CDate{23, 9, 4, 1937}, true},   {CDate{0, 11, 4, 1937}, false},
      {CDate{23, 29, 3, 1937}, true},  {CDate{0, 0, 5, 1937}, false},
      {CDate{23, 29, 11, 1936}, true}, {CDate{0, 0, 0, 1938}, false},
      {CDate{0, 1, 0, 1}, true},       {CDate{0, 10, 4, 32000}, false},
  };
  for (const auto& c : cases) {
    CVXIntEvent* event = Tagged(1, c.date);
    ScheduleLocalEvent(event, c.date);
    CVXEvent* popped = gEventScheduler.Pop();
    EXPECT_EQ(popped, c.due ? event : nullptr) << int(c.date.hour) << " " << int(c.date.day) << " "
                                               << int(c.date.month) << " " << c.date.year;
    // Nothing is left to release in either case: the event was taken by Pop, or it is not due yet.
    EXPECT_EQ(gEventScheduler.PopDue(), nullptr);
    delete popped;
    // Removes the event that was not due, which would otherwise still be waiting in the next case.
    gEventScheduler.Erase();
  }
}

// Equal dates do not leave first in, first out. The expected 1, 3, 2 fits a heap whose last item
// fills the empty root: once 1 is gone, 3 takes its place and does not sink below an equal 2. With
// two events the same step gives 1, 2.
TEST_F(SchedulerTest, EqualDatesLeaveInHeapOrder) {
  for (int tag : {1, 2, 3}) ScheduleLocalEvent(Tagged(tag), kDay);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Order(), (std::vector<int>{1, 3, 2}));
  Order().clear();
  for (int tag : {1, 2}) ScheduleLocalEvent(Tagged(tag), kDay);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
}

// Dated events released in the order the linked tree the game was first written with gives them,
// item for item, with few distinct dates so that ties are everywhere; the clock releases what is
// due in between.
TEST_F(SchedulerTest, DatedEventsLeaveInTheLinkedTreesOrder) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    // The seed fixes the whole sequence, so a failure can be repeated from the seed in the trace.
    std::mt19937 random(seed);
    // Holds the same event pointers as the scheduler, so the two can be compared by address and
    // ties with equal dates are told apart.
    reference::LinkedHeap<CVXEvent> linked;
    gpTimer->SetDate(kDay);
    for (int step = 0; step < 600; ++step) {
      // About two steps in three push and the rest pop, so the heap grows over the run and the
      // pops meet many ties.
      if (random() % 3 != 0) {
        CDate date = kDay;
        // The cast comes before the arithmetic: the generator's result is unsigned, and 0 * 24 -
        // 24 would wrap around instead of giving -24.
        date.AddHours(static_cast<int>(random() % 4) * 24 - 24);  // a day before to two after
        CVXIntEvent* event = Tagged(step, date);
        gEventScheduler.Push(event, false);
        linked.Insert(event);
      } else {
        // The reference knows nothing of the clock. The test looks at its first item and applies
        // the due check itself, and takes the item only if the scheduler had to release one;
        // otherwise the two would drift apart.
        CVXEvent* first = linked.Peek();
        CVXEvent* popped = gEventScheduler.Pop();
        if (first != nullptr && gpTimer->GetDate() >= first->GetDate()) {
          ASSERT_EQ(popped, linked.Pop()) << "step " << step;
          // Deleted only after the reference has given up the same pointer, since it may still
          // read the event's date while it reorders.
          delete popped;
        } else {
          ASSERT_EQ(popped, nullptr) << "step " << step;
        }
      }
      // Moves the clock on by a day after steps 149, 299, 449 and 599. New dates stay around kDay,
      // so more and more of them are due as the run goes on.
      if (step % 150 == 149) {
        CDate next = gpTimer->GetDate();
        next.AddHours(24);
        gpTimer->SetDate(next);
      }
    }
    // Later than any date pushed, so the loop drains the scheduler completely and checks the order
    // of what was left.
    gpTimer->SetDate(CDate{0, 0, 0, 1940});
    while (CVXEvent* event = gEventScheduler.Pop()) {
      ASSERT_EQ(event, linked.Pop());
      delete event;
    }
    EXPECT_TRUE(linked.IsEmpty());
  }
}

// ProcessAll goes on until nothing is due and does not stop at the events present when it was
// called. Event 1 posts 2 to the queue, and 2 schedules 3 for the clock's own date, so all three
// run.
TEST_F(SchedulerTest, EventsPostedByHandlersAreProcessedInTheSameCall) {
  recorder.onUpdate = [](CVXEvent* event) {
    const int value = static_cast<CVXIntEvent*>(event)->GetBlock()->value;
    if (value == 1) PostLocalEvent(Tagged(2));
    if (value == 2) ScheduleLocalEvent(Tagged(3), kDay);  // already due
  };
  PostLocalEvent(Tagged(1));
  gEventScheduler.ProcessAll();
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
}

// RemoveEvents returns how many events it matched by type, receiver and callback, but they keep
// their place: the size is 4 before and after.
TEST_F(SchedulerTest, RemovedEventsStayButDoNothing) {
  PostLocalEvent(new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER));
  ScheduleLocalEvent(new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER), kLater);
  WaitingHistoricalEvent waiting;
  PostLocalEvent(waiting.Request(EVENT_SERVER));
  PostLocalEvent(Tagged(7));
  EXPECT_EQ(
      gEventScheduler.RemoveEvents(_CVXEVT_TIMER_DAY_, EVENT_SERVER, CScheduler::sAlwaysCallback),
      0);
  // The requests for no event go; the one for the waiting event stays.
  EXPECT_EQ(gEventScheduler.RemoveEvents(
                _CVXEVT_EXECUTE_EVENT_, EVENT_SERVER,
                [](CVXEvent* e) {
                  // Number 0 marks the two requests made without an event; the one made by waiting
                  // has its own number and is not matched.
                  return static_cast<CVXGameEventEvent*>(e)->GetBlock()->event.number == 0;
                }),
            2);
  EXPECT_EQ(gEventScheduler.GetSize(), 4);
  // The type matches here but the receiver does not, so nothing is removed.
  EXPECT_EQ(gEventScheduler.RemoveEvents(_CVXEVT_EXECUTE_EVENT_, BASIC_CLIENT,
                                         CScheduler::sAlwaysCallback),
            0);

  gpClient = new CVXClient;
  // Brings the second removed request to its date too, so that it is taken out like the others and
  // must then have no effect.
  gpTimer->SetDate(kLater);
  gEventScheduler.ProcessAll();
  // Only the one left reached the event server, which sent it back for later.
  EXPECT_EQ(gEventScheduler.GetSize(), 1);
  EXPECT_EQ(Order(), (std::vector<int>{7}));
}

// The queue is walked in posting order. Among the dated events 20 was pushed after 30 but is
// earlier, so it has risen to the root and is visited first.
TEST_F(SchedulerTest, ForEachVisitsImmediateEventsBeforeDatedOnes) {
  ScheduleLocalEvent(Tagged(30), kLater);
  PostLocalEvent(Tagged(1));
  ScheduleLocalEvent(Tagged(20), kDay);
  PostLocalEvent(Tagged(2));
  Order().clear();
  gEventScheduler.ForEach(
      [](CVXEvent* e) { Order().push_back(static_cast<CVXIntEvent*>(e)->GetBlock()->value); });
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 20, 30}));
}

TEST_F(SchedulerTest, ForEachWalksTheDatedHeapRootThenLeftSubtreeThenRight) {
  // Pushed earliest first, five dated events keep their push positions 1 to 5; position 2 holds
  // 4 and 5 below it, position 3 nothing.
  for (int day = 1; day <= 5; ++day)
    ScheduleLocalEvent(Tagged(day * 10), CDate{0, static_cast<int8_t>(10 + day), 4, 1937});
  gEventScheduler.ForEach(
      [](CVXEvent* e) { Order().push_back(static_cast<CVXIntEvent*>(e)->GetBlock()->value); });
  // These are the heap positions 1, 2, 4, 5 and 3, so the walk is not in date order and a caller
  // must not rely on one.
  EXPECT_EQ(Order(), (std::vector<int>{10, 20, 40, 50, 30}));
}

// ProcessGlobalEvent processes the event here and keeps a copy for the other machines.
// EmptyExternalList empties that list whether or not the session is active, so the copy of event 1
// is not sent later.
TEST_F(SchedulerTest, OutgoingCopiesAreSentOnlyInAnActiveSession) {
  FakeNetwork network;
  network.active = false;
  gpEventNetwork = &network;
  ProcessGlobalEvent(Tagged(1));
  gEventScheduler.EmptyExternalList();  // deletes the copy unsent (the sanitizer checks the leak)
  EXPECT_TRUE(network.sent.empty());
  network.active = true;
  ProcessGlobalEvent(Tagged(2));
  ProcessGlobalEvent(Tagged(3));
  gEventScheduler.EmptyExternalList();
  ASSERT_EQ(network.sent.size(), 2u);
  // The event header takes 16 bytes, so byte 16 is the low byte of the value.
  EXPECT_EQ(network.sent[1][16], 3) << "sent in the order processed";
  gEventScheduler.EmptyExternalList();
  EXPECT_EQ(network.sent.size(), 2u);
}

// The copy is taken before the receiver runs. The callback sets the value to 99, yet 5 and 6 are
// sent, so the other machines get the event as it was issued.
TEST_F(SchedulerTest, AnOutgoingCopyIsTheBlockAsItWasWhenProcessed) {
  FakeNetwork network;
  gpEventNetwork = &network;
  recorder.onUpdate = [](CVXEvent* event) {
    static_cast<CVXIntEvent*>(event)->GetBlock()->value = 99;
  };
  ProcessGlobalEvent(Tagged(5));
  ProcessGlobalEvent(Tagged(6));
  EXPECT_EQ(Order(), (std::vector<int>{5, 6}));
  gEventScheduler.EmptyExternalList();
  ASSERT_EQ(network.sent.size(), 2u);
  ASSERT_EQ(network.sent[0].size(), 20u) << "header and value";
  EXPECT_EQ(network.sent[0][16], 5) << "the value before the receiver changed it";
  EXPECT_EQ(network.sent[1][16], 6);
  gpEventNetwork = nullptr;
}

namespace {

// A session that keeps each copy's whole wire buffer: the length word, the fill, the payload and
// the zeros up to the next word.
class WireNetwork : public FakeNetwork {
 public:
  // Adds the 4 bytes before the payload and rounds up to whole words: a payload of 18 gives (18 +
  // 4 + 3) / 4 * 4 = 24. The bytes are copied because the buffer belongs to the event.
  int SendEvent(CVXNetEvent* event) override {
    const uint8_t* buffer = reinterpret_cast<const uint8_t*>(event->GetBuffer());
    const size_t bytes = (static_cast<size_t>(event->GetDataSize()) + 4 + 3) / 4 * 4;
    wires.emplace_back(buffer, buffer + bytes);
    return FakeNetwork::SendEvent(event);
  }
  std::vector<std::vector<uint8_t>> wires;
};

// A received message of the given payload size for a country nobody answers for, its payload
// bytes counting up from 1 after the header.
CVXNetEvent* Relayed(size_t payload) {
  // The payload must be at least as long as the 16-byte event header, which is copied in whole
  // below.
  std::vector<uint8_t> buffer(4 + payload, 0);
  // The length word counts two bytes more than the payload: 18 for a payload of 16.
  const uint16_t length = static_cast<uint16_t>(payload + 2);
  std::memcpy(buffer.data(), &length, 2);
  CVXEventData header{};
  header.type = _CVXEVT_GAIN_MANPOWER_;
  header.receiver = CVXID(ID_COUNTRY, 5);
  std::memcpy(buffer.data() + 4, &header, sizeof header);
  // The first byte after the header has index 16 and gets 1, the next 2, so a shifted or lost byte
  // shows.
  for (size_t i = sizeof header; i < payload; ++i) buffer[4 + i] = static_cast<uint8_t>(i - 15);
  auto* event = new CVXNetEvent;
  // ConvertFrom takes the size of the whole buffer, with the 4 bytes before the payload, and
  // returns 1 when it accepts the message.
  EXPECT_EQ(event->ConvertFrom(reinterpret_cast<CVXNetEventData*>(buffer.data()), buffer.size()),
            1);
  return event;
}

}  // namespace

TEST_F(SchedulerTest, OutgoingCopiesOfEverySizeGoOutWordForWord) {
  WireNetwork network;
  gpEventNetwork = &network;
  // Payload bytes, then the wire: 4 bytes before the payload, rounded up to whole words.
  const struct {
    size_t payload;
    size_t wire;
  } cases[] = {{16, 20}, {18, 24}, {19, 24}, {21, 28}, {24, 28}};
  // All copies are kept before any is sent, so different sizes lie in the list together and a
  // wrong step from one to the next would spoil those after it.
  for (const auto& c : cases) ProcessGlobalEvent(Relayed(c.payload));
  gEventScheduler.EmptyExternalList();
  ASSERT_EQ(network.wires.size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].payload);
    const std::vector<uint8_t>& wire = network.wires[k];
    ASSERT_EQ(wire.size(), cases[k].wire);
    EXPECT_EQ(wire[0] | wire[1] << 8, static_cast<int>(cases[k].payload + 2)) << "length word";
    EXPECT_EQ(wire[2], 0);
    EXPECT_EQ(wire[3], 0);
    EXPECT_EQ(wire[4] | wire[5] << 8, _CVXEVT_GAIN_MANPOWER_);
    for (size_t i = 16; i < cases[k].payload; ++i) EXPECT_EQ(wire[4 + i], i - 15) << i;
    // The fill up to the word boundary must be zero: two bytes for a payload of 18, one for 19,
    // three for 21 and none for 16 or 24.
    for (size_t i = 4 + cases[k].payload; i < wire.size(); ++i) EXPECT_EQ(wire[i], 0) << i;
  }
  gpEventNetwork = nullptr;
}

TEST_F(SchedulerTest, CopiesKeptWhileSendingGoOutInTheSamePass) {
  static int sends = 0;
  // The initialiser of a static runs only once, so the counter is reset for a repeated run.
  sends = 0;
  class EchoNetwork : public FakeNetwork {
   public:
    int SendEvent(CVXNetEvent* event) override {
      // The first send makes the session answer with an event of its own.
      if (++sends == 1) ProcessGlobalEvent(Tagged(8));
      return FakeNetwork::SendEvent(event);
    }
  } network;
  gpEventNetwork = &network;
  ProcessGlobalEvent(Tagged(7));
  gEventScheduler.EmptyExternalList();
  ASSERT_EQ(network.sent.size(), 2u);
  EXPECT_EQ(network.sent[0][16], 7);
  EXPECT_EQ(network.sent[1][16], 8);
  gEventScheduler.EmptyExternalList();
  EXPECT_EQ(network.sent.size(), 2u);
  gpEventNetwork = nullptr;
}

TEST_F(SchedulerTest, AFrameOfManyCopiesAndAFrameOfFewGoOutWhole) {
  FakeNetwork network;
  gpEventNetwork = &network;
  // The remainder keeps the value below 100, so that byte 16 alone identifies it.
  for (int tag = 0; tag < 500; ++tag) ProcessGlobalEvent(Tagged(tag % 100));
  gEventScheduler.EmptyExternalList();
  ProcessGlobalEvent(Tagged(101));
  ProcessGlobalEvent(Tagged(102));
  gEventScheduler.EmptyExternalList();
  ASSERT_EQ(network.sent.size(), 502u);
  // Copy 0 to 499 belong to the first pass, so the later two are found at 500 and 501. Size and
  // value are both checked, since a copy overwritten by a neighbour could still have the right
  // size.
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(network.sent[i].size(), 20u) << i;
    ASSERT_EQ(network.sent[i][16], i % 100) << i;
  }
  EXPECT_EQ(network.sent[500][16], 101) << "the second frame's copies start afresh";
  EXPECT_EQ(network.sent[501][16], 102);
  gpEventNetwork = nullptr;
}

// A queue that never runs dry: each event posts the next, a thousand in all, while the
// scheduler's size, head and walk keep to the order posted.
TEST_F(SchedulerTest, ImmediateEventsStayFirstInFirstOutThroughAThousand) {
  recorder.onUpdate = [](CVXEvent* event) {
    const int value = static_cast<CVXIntEvent*>(event)->GetBlock()->value;
    // Each event posts the value two higher, so 1 and 2 start the odd and the even chain. Event
    // 998 posts 1000 and the chains stop there.
    if (value <= 998) PostLocalEvent(Tagged(value + 2));
  };
  EXPECT_EQ(PostLocalEvent(Tagged(1)), 0) << "the position in the queue";
  EXPECT_EQ(PostLocalEvent(Tagged(2)), 1);
  for (int processed = 0; processed < 500; ++processed) {
    // One event leaves and one is posted in each round, so two are waiting every time and the
    // queue does not run empty.
    ASSERT_EQ(gEventScheduler.GetSize(), 2);
    ASSERT_EQ(static_cast<CVXIntEvent*>(gEventScheduler.Peek())->GetBlock()->value, processed + 1);
    ASSERT_EQ(gEventScheduler.ProcessNext(), 1);
  }
  std::vector<int> walk;
  // ForEach takes a function without captures, so the lambda reaches the local vector through this
  // static pointer.
  static std::vector<int>* seen = nullptr;
  seen = &walk;
  gEventScheduler.ForEach(
      [](CVXEvent* e) { seen->push_back(static_cast<CVXIntEvent*>(e)->GetBlock()->value); });
  // After 500 rounds, events 1 to 500 are processed and these two are waiting.
  EXPECT_EQ(walk, (std::vector<int>{501, 502}));
  gEventScheduler.ProcessAll();
  ASSERT_EQ(Order().size(), 1000u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Order()[i], i + 1);
  EXPECT_TRUE(gEventScheduler.IsQueueEmpty());
  EXPECT_EQ(gEventScheduler.Pop(), nullptr);
  // Emptied, the queue starts again from its first place.
  EXPECT_EQ(PostLocalEvent(Tagged(1)), 0);
  gEventScheduler.Erase();
  EXPECT_TRUE(gEventScheduler.IsEmpty());
}

// Erase clears the queue and the dated events but not the input list, so the two input events
// posted before it are still handled afterwards.
TEST_F(SchedulerTest, EraseKeepsPendingInput) {
  static int handled = 0;
  handled = 0;
  // The comma counts the event first and then gives 3 as the handler's result.
  gWorldLinks.InterfaceHandleInput = [](CVXEvent*) { return ++handled, 3; };
  PostInputEvent(new CVXInputEvent(_CVXEVT_MOUSEMOVE_, ALLID));
  PostInputEvent(new CVXInputEvent(_CVXEVT_KEYUP_, ALLID));
  PostLocalEvent(Tagged(1));
  ScheduleLocalEvent(Tagged(2), kLater);
  ProcessGlobalEvent(Tagged(3));
  gEventScheduler.Erase();
  EXPECT_TRUE(gEventScheduler.IsEmpty());
  gEventScheduler.ProcessInput();
  EXPECT_EQ(handled, 2);
  gEventScheduler.ProcessInput();
  EXPECT_EQ(handled, 2) << "the list is empty after processing";
}

// The button event is handled first and posts a key event, which lands behind the mouse move
// already waiting. ProcessInput reaches it in the same pass, so the order is button, move, key.
TEST_F(SchedulerTest, InputPostedByAnInputHandlerIsProcessedInTheSamePass) {
  static std::vector<unsigned> seen;
  // The vector is static because the handler cannot capture, and it keeps its contents when the
  // test is repeated.
  seen.clear();
  gWorldLinks.InterfaceHandleInput = [](CVXEvent* event) {
    seen.push_back(event->GetType());
    if (event->GetType() == _CVXEVT_MOUSELBDOWN_)
      PostInputEvent(new CVXInputEvent(_CVXEVT_KEYUP_, ALLID));
    return 3;
  };
  PostInputEvent(new CVXInputEvent(_CVXEVT_MOUSELBDOWN_, ALLID));
  PostInputEvent(new CVXInputEvent(_CVXEVT_MOUSEMOVE_, ALLID));
  gEventScheduler.ProcessInput();
  EXPECT_EQ(seen,
            (std::vector<unsigned>{_CVXEVT_MOUSELBDOWN_, _CVXEVT_MOUSEMOVE_, _CVXEVT_KEYUP_}));
  gEventScheduler.ProcessInput();
  EXPECT_EQ(seen.size(), 3u) << "the list is empty after the pass";
}
