// The lobby library's toolkit: the registry of lobby objects by id, the polling semaphore and
// the thread objects with their join.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "multiplayer/lobby/PSemaphore.h"
#include "multiplayer/lobby/VLT_PThread.h"
#include "multiplayer/lobby/VNIdentity.h"

namespace {

// The registry is reached through static calls, so ids left by one test would be seen by the next.
// SetUp starts it from VNNOID, and TearDown clears it after the test body's local objects are
// gone.
class LobbyIdentity : public testing::Test {
 protected:
  void SetUp() override { CVNIdentity::TotalInit(VNNOID); }
  void TearDown() override { CVNIdentity::TotalCleanup(); }
};

TEST_F(LobbyIdentity, ASecondCreateLeavesTheObjectUnderTheSecondIdOnly) {
  CVNIdentity object;
  EXPECT_FALSE(object.IsCreated());
  object.Create(7, 8);
  // No Destroy comes between the two calls: the second Create itself has to take the object out
  // from under {7, 8}, or the count below would be 2.
  object.Create(3333, 666);
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{3333, 666}), &object);
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{7, 8}), nullptr);
  EXPECT_EQ(CVNIdentity::RegisteredCount(), 1u);
}

TEST_F(LobbyIdentity, IdsOfOneBucketAreEachFound) {
  CVNIdentity one, other;
  one.Create(0, 1);
  other.Create(0, 8192);  // (0 << 16) + 8192 is 1 modulo 8191
  // The premise of the test: 8192 - 8191 = 1, so both ids hash to 1 and the lookups must compare
  // the ids themselves.
  EXPECT_EQ(VNCID({0, 1}).GetHashValue(8191), VNCID({0, 8192}).GetHashValue(8191));
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{0, 1}), &one);
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{0, 8192}), &other);
}

TEST_F(LobbyIdentity, UniqueIdsFollowTheBaseAndThisMachinesHighestId) {
  // Replaces the base set by SetUp; the next unique id is one above it, 10 + 1 = 11.
  CVNIdentity::TotalInit(VNCID{5, 10});
  EXPECT_EQ(CVNIdentity::GetUniqueID(), (VNCID{5, 11}));
  CVNIdentity mine, foreign;
  mine.Create(5, 20);
  // Its 50 is higher than 20 but stands under 6, not under this machine's 5, so the next id is {5,
  // 21} and not 51.
  foreign.Create(6, 50);
  EXPECT_EQ(CVNIdentity::GetUniqueID(), (VNCID{5, 21}));
  CVNIdentity::UpdateCurrentID(VNCID{5, 30});
  // A lower number must not pull the count back: 30 stays the highest, and 31 follows.
  CVNIdentity::UpdateCurrentID(VNCID{5, 3});
  EXPECT_EQ(CVNIdentity::GetUniqueID(), (VNCID{5, 31}));
  CVNIdentity fresh;
  // Create without arguments takes the next unique id. 31 was handed out above and is spent
  // although no object was registered under it.
  fresh.Create();
  EXPECT_EQ(fresh.GetID(), (VNCID{5, 32}));
}

TEST_F(LobbyIdentity, DestroyOfAnUnregisteredObjectIsFalseAndGivesTheNullId) {
  CVNIdentity object;
  EXPECT_FALSE(object.Destroy());
  object.Create(1, 2);
  EXPECT_TRUE(object.Destroy());
  EXPECT_EQ(object.GetID(), VNNOID);
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{1, 2}), nullptr);
}

TEST_F(LobbyIdentity, TwoObjectsOfOneIdLeaveTheRegistryEachForItself) {
  auto* first = new CVNIdentity;
  CVNIdentity second;
  first->Create(3333, 666);
  second.Create(3333, 666);
  // The first object must remove its own entry and not just any entry of that id; otherwise the
  // lookup would lose the second object or give a deleted one.
  delete first;
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{3333, 666}), &second);
  EXPECT_EQ(CVNIdentity::RegisteredCount(), 1u);
}

TEST_F(LobbyIdentity, AnObjectLeavesTheRegistryWithItsDestruction) {
  {
    CVNIdentity object;
    object.Create(9, 9);
  }
  EXPECT_EQ(CVNIdentity::GetObjectFromID(VNCID{9, 9}), nullptr);
  EXPECT_EQ(CVNIdentity::RegisteredCount(), 0u);
}

TEST(LobbySemaphore, PostsBeforeWaitsLetTheWaitsGoAtOnce) {
  PSemaphore semaphore;
  // With the count at zero tryTake answers false at once, where wait would block.
  EXPECT_FALSE(semaphore.tryTake());
  semaphore.post();
  semaphore.post();
  semaphore.wait();
  semaphore.wait();
  EXPECT_EQ(semaphore.value(), 0);
}

TEST(LobbySemaphore, AWaitReturnsOnlyAfterAPost) {
  PSemaphore semaphore;
  std::atomic<bool> returned{false};
  std::thread waiter([&] {
    semaphore.wait();
    returned = true;
  });
  // Gives the waiter time to return wrongly. A waiter that starts late can't fail the check, since
  // the flag is then still false.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned) << "no post yet";
  semaphore.post();
  waiter.join();
  EXPECT_TRUE(returned);
}

TEST(LobbySemaphore, AListMatchesEachItemWithOnePost) {
  PSemaphoreList<int> list;
  list.push(4);
  list.push(5);
  EXPECT_EQ(list.value(), 2);
  int item = 0;
  ASSERT_TRUE(list.pop(&item));
  EXPECT_EQ(item, 4);
  ASSERT_TRUE(list.pop(&item));
  EXPECT_EQ(item, 5);
  // A post without an item: the waiter finds the list empty.
  list.post();
  EXPECT_FALSE(list.pop(&item));
}

// A thread body that the test holds back: it spins until open is set, then counts its run. Both
// fields are atomic because two threads use them.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<int> runs{0};
  void body() {
    while (!open) std::this_thread::yield();
    ++runs;
  }
};

TEST(LobbyThread, AJoinWaitsForTheBodyAndASecondJoinIsFalse) {
  Gate gate;
  PThread<Gate> thread(&gate, &Gate::body);
  EXPECT_FALSE(thread.join()) << "never started";
  ASSERT_TRUE(thread.start());
  // The gate opens about 20 ms later from another thread, so the join below normally begins while
  // the body still spins.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.open = true;
  });
  EXPECT_TRUE(thread.join());
  opener.join();
  EXPECT_EQ(gate.runs, 1);
  EXPECT_EQ(thread.state(), PThread<Gate>::kJoined);
  EXPECT_FALSE(thread.join()) << "joined already";
}

TEST(LobbyThread, ThreadObjectsAreCountedUntilDestroyedNotUntilTheirBodyEnds) {
  // The counter is shared by all thread objects, so the test compares with its value on entry
  // instead of with zero.
  const int before = PThreadBase::_objects;
  {
    Gate gate;
    gate.open = true;
    PThread<Gate> thread(&gate, &Gate::body);
    EXPECT_EQ(PThreadBase::_objects, before + 1);
    ASSERT_TRUE(thread.start());
    while (gate.runs == 0) std::this_thread::yield();
    thread.join();
    EXPECT_EQ(PThreadBase::_objects, before + 1);
  }
  EXPECT_EQ(PThreadBase::_objects, before);
}

TEST(LobbyThread, WithoutATargetTheThreadRunsItsRunAndEnds) {
  // There is no object to call the body on, so the thread must skip it and still start and end.
  PThread<Gate> thread(nullptr, &Gate::body);
  ASSERT_TRUE(thread.start());
  thread.join();
  // A second join finds it ended, however quick the body was.
  EXPECT_FALSE(thread.join());
}

}  // namespace
