// Kept event storage: which sizes share a block, the order blocks come back in, and a reused
// block starting as a new one.
#include <gtest/gtest.h>

#include <cstring>

#include "session/EventClasses.h"
#include "session/EventPool.h"

TEST(EventPool, AGivenBlockServesTheNextTakeOfItsSixteenByteClass) {
  struct Case {
    std::size_t given;
    std::size_t asked;
    bool same;
  };
  // Sizes are kept in classes of 16 bytes: 33 to 48 share one.
  const Case cases[] = {{40, 33, true}, {40, 48, true},  {40, 49, false},  {40, 32, false},
                        {1, 16, true},  {16, 17, false}, {512, 497, true}, {496, 497, false}};
  for (const Case& c : cases) {
    void* block = EventPool::Take(c.given);
    std::memset(block, 0xAB, c.given);
    EventPool::Give(block, c.given);
    void* next = EventPool::Take(c.asked);
    std::memset(next, 0xCD, c.asked);
    EXPECT_EQ(next == block, c.same) << c.given << " then " << c.asked;
    EventPool::Give(next, c.asked);
  }
}

TEST(EventPool, KeptBlocksComeBackLastGivenFirst) {
  void* first = EventPool::Take(64);
  void* second = EventPool::Take(64);
  void* third = EventPool::Take(64);
  EventPool::Give(first, 64);
  EventPool::Give(second, 64);
  EventPool::Give(third, 64);
  EXPECT_EQ(EventPool::Take(64), third);
  EXPECT_EQ(EventPool::Take(64), second);
  EXPECT_EQ(EventPool::Take(64), first);
  for (void* block : {first, second, third}) EventPool::Give(block, 64);
}

TEST(EventPool, AnEventMadeWhereOneWasDroppedStartsWithAZeroBlock) {
  auto* dropped = new CVXIntEvent(_CVXEVT_AI_TICK_, CVXID(3, 9));
  dropped->GetBlock()->value = 77;
  dropped->SetDate(CDate{5, 6, 7, 1940});
  dropped->sendToNet = 1;
  const void* object = dropped;
  const void* block = dropped->pData;
  delete dropped;

  auto* made = new CVXIntEvent(_CVXEVT_AI_TICK_, CVXID(3, 10));
  // The storage of the dropped one, object and block, is used again...
  EXPECT_EQ(static_cast<const void*>(made), object);
  EXPECT_EQ(static_cast<const void*>(made->pData), block);
  // ... and nothing of it shows through.
  EXPECT_EQ(made->GetBlock()->value, 0);
  EXPECT_EQ(made->GetDate().year, 0);
  EXPECT_EQ(made->GetReceiver(), CVXID(3, 10));
  EXPECT_EQ(made->sendToNet, 0);
  delete made;
}
