// Tests of the linked list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/List.h"
#include "core/Point.h"
#include "core/VXID.h"

namespace {

// Follows the Next links from Head until an iterator is none and copies the elements out. A node
// marked as removed on a locked list is still copied, which the lock tests below count on. The
// elements must be storable in a vector, so lists of references are checked through Head and Tail
// instead.
template <class T>
std::vector<T> Walk(const CList<T>& list) {
  std::vector<T> values;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) values.push_back(*it);
  return values;
}

// Uses the Previous links alone, so a wrong back link shows up even when Walk gives the right
// order.
template <class T>
std::vector<T> WalkBack(const CList<T>& list) {
  std::vector<T> values;
  for (auto it = list.Tail(); !it.IsNone(); it = it.Previous()) values.push_back(*it);
  return values;
}

// Checks the links both ways against the count.
template <class T>
void ExpectConsistent(const CList<T>& list) {
  std::vector<T> forward = Walk(list);
  std::vector<T> backward = WalkBack(list);
  // The size checks are fatal because the loop below indexes both vectors by the forward length. A
  // mismatch leaves this function at once, but the calling test still runs on.
  ASSERT_EQ(static_cast<int>(forward.size()), list.GetSize());
  ASSERT_EQ(forward.size(), backward.size());
  // The backward walk must mirror the forward one: with three elements, forward[0] is held against
  // backward[2].
  for (size_t i = 0; i < forward.size(); ++i)
    EXPECT_EQ(forward[i], backward[backward.size() - 1 - i]);
  EXPECT_EQ(list.IsEmpty(), list.Head().IsNone());
  EXPECT_EQ(list.IsEmpty(), list.Tail().IsNone());
  if (!list.IsEmpty()) {
    EXPECT_TRUE(list.Head().Previous().IsNone());
    EXPECT_TRUE(list.Tail().Next().IsNone());
  }
}

// The index counts from zero at the head and is not checked. An index equal to the size gives a
// none iterator; a larger one would step on from none.
CList<int>::Iterator At(const CList<int>& list, int index) {
  auto it = list.Head();
  while (index-- > 0) it = it.Next();
  return it;
}

void Fill(CList<int>& list, const std::vector<int>& values) {
  for (int v : values) list.AddTail(v);
}

}  // namespace

// Each way of adding, from a given start, leaves the expected order and sound links.
TEST(List, AddingKeepsOrderAndLinks) {
  // The lambdas capture nothing, so they convert to plain function pointers; the list has to come
  // in as the argument.
  struct Case {
    const char* name;
    std::vector<int> start;
    void (*add)(CList<int>&);
    std::vector<int> expected;
  };
  // On an empty list Head and Tail are none iterators, and both insert calls must accept them and
  // create the first node.
  const Case cases[] = {
      {"AddHead on empty", {}, [](CList<int>& l) { l.AddHead(1); }, {1}},
      {"AddTail on empty", {}, [](CList<int>& l) { l.AddTail(1); }, {1}},
      {"AddHead", {1, 2}, [](CList<int>& l) { l.AddHead(0); }, {0, 1, 2}},
      {"AddTail", {1, 2}, [](CList<int>& l) { l.AddTail(3); }, {1, 2, 3}},
      {"InsertBefore none on empty", {}, [](CList<int>& l) { l.InsertBefore(7, l.Head()); }, {7}},
      {"InsertAfter none on empty", {}, [](CList<int>& l) { l.InsertAfter(7, l.Tail()); }, {7}},
      {"InsertBefore head", {1, 2}, [](CList<int>& l) { l.InsertBefore(0, l.Head()); }, {0, 1, 2}},
      {"InsertBefore middle",
       {1, 3},
       [](CList<int>& l) { l.InsertBefore(2, At(l, 1)); },
       {1, 2, 3}},
      {"InsertAfter tail", {1, 2}, [](CList<int>& l) { l.InsertAfter(3, l.Tail()); }, {1, 2, 3}},
      {"InsertAfter middle", {1, 3}, [](CList<int>& l) { l.InsertAfter(2, l.Head()); }, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CList<int> list;
    Fill(list, c.start);
    c.add(list);
    EXPECT_EQ(Walk(list), c.expected);
    ExpectConsistent(list);
    // Every case leaves at least one element, so Head stands on a real node here.
    EXPECT_FALSE(list.Head().IsRemoved());
  }
}

// Indices 0, 1 and 2 take out the head, the middle and the tail, since each place changes
// different links.
TEST(List, UnlockedRemovalUnlinksAtEveryPlace) {
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    CList<int> list;
    Fill(list, {10, 11, 12});
    // These iterators are taken before the removal, to show that it leaves iterators on other
    // nodes usable. For index 1 they stand on 10 and 12, which must be neighbours afterwards.
    std::vector<CList<int>::Iterator> others;
    for (int other = 0; other < 3; ++other)
      if (other != index) others.push_back(At(list, other));
    EXPECT_TRUE(list.Remove(At(list, index)));
    std::vector<int> expected = {10, 11, 12};
    expected.erase(expected.begin() + index);
    EXPECT_EQ(Walk(list), expected);
    ExpectConsistent(list);
    // Iterators on the other nodes still read their elements and step over the gap.
    EXPECT_EQ(*others[0], expected[0]);
    EXPECT_EQ(*others[1], expected[1]);
    EXPECT_EQ(others[0].Next(), others[1]);
    EXPECT_EQ(others[1].Previous(), others[0]);
  }
  // Removing the sole node has to clear both ends of the list at once.
  CList<int> single;
  single.AddTail(1);
  EXPECT_TRUE(single.Remove(1));
  ExpectConsistent(single);
  EXPECT_TRUE(single.Head().IsNone());
}

TEST(List, FailedRemovalsAndSearchesReportNothing) {
  CList<int> list;
  EXPECT_FALSE(list.Remove(CList<int>::Iterator()));
  EXPECT_FALSE(list.Remove(5));
  EXPECT_TRUE(list.Find(5).IsNone());
  EXPECT_FALSE(list.Contains(5));
  Fill(list, {1, 2});
  EXPECT_FALSE(list.Remove(CList<int>::Iterator()));
  EXPECT_FALSE(list.Remove(5));
  EXPECT_TRUE(list.Find(5).IsNone());
  // A none start finds nothing although 1 is in the list: the search does not fall back to the
  // head.
  EXPECT_TRUE(list.FindNext(CList<int>::Iterator(), 1).IsNone());
  EXPECT_EQ(list.GetSize(), 2);
}

// FindNext tests its start node first. A caller who wants the following match must step with Next
// before asking again, or it gets the same node forever. In {4, 7, 4, 7} the first 7 is at index
// 1, and the step leads to the one at index 3.
TEST(List, FindNextStartsAtItsOwnNode) {
  CList<int> list;
  Fill(list, {4, 7, 4, 7});
  auto first = list.Find(7);
  EXPECT_EQ(first, At(list, 1));
  EXPECT_EQ(list.FindNext(first, 7), first);
  EXPECT_EQ(list.FindNext(first.Next(), 7), At(list, 3));
  // Stepping past the tail gives none, which FindNext accepts, so a loop over all matches needs no
  // special end case.
  EXPECT_TRUE(list.FindNext(At(list, 3).Next(), 7).IsNone());
}

// While locked a removal only marks; the marked element is still seen by every walk.
TEST(List, LockedRemovalOnlyMarksUntilUnlock) {
  CList<int> list;
  Fill(list, {1, 2, 3});
  list.Lock();
  auto two = list.Find(2);
  EXPECT_TRUE(list.Remove(two));
  EXPECT_TRUE(two.IsRemoved());
  EXPECT_EQ(*two, 2);
  // The count still includes the marked node, in step with what the walks see.
  EXPECT_EQ(list.GetSize(), 3);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(list.Contains(2));
  EXPECT_EQ(list.Find(2), two);
  // The callback cannot capture, so it needs a variable with static storage. That outlives a run
  // of the test, hence the clear before use.
  static std::vector<int> seen;
  seen.clear();
  list.ForEach([](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  // Unlocking does the postponed removal. The iterator on 2 is not used after this, because its
  // node has left the list.
  list.Unlock();
  EXPECT_FALSE(list.IsLocked());
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 3}));
  ExpectConsistent(list);
}

// A table of lock sequences: the lock is a flag, not a count.
TEST(List, LockIsAFlagNotACount) {
  struct Case {
    const char* name;
    void (*run)(CList<int>&);
    bool locked;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"lock lock unlock removes the marks",
       [](CList<int>& l) {
         l.Lock();
         // The second Lock does not nest: the single Unlock below already sweeps out the marked 2.
         l.Lock();
         l.Remove(2);
         l.Unlock();
       },
       false,
       {1, 3, 2}},
      {"unlock without marks only clears the flag",
       [](CList<int>& l) {
         l.Lock();
         l.Unlock();
       },
       false,
       {1, 2, 3, 2}},
      {"unlock of an unlocked list", [](CList<int>& l) { l.Unlock(); }, false, {1, 2, 3, 2}},
      {"removing the same value twice marks the first node twice",
       [](CList<int>& l) {
         l.Lock();
         EXPECT_TRUE(l.Remove(2));
         // The search stops at the first 2 again, marked or not, and removing it again still
         // reports true. The last 2 is therefore untouched and {1, 3, 2} remains.
         EXPECT_TRUE(l.Remove(2));
         l.Unlock();
       },
       false,
       {1, 3, 2}},
      {"every node marked",
       [](CList<int>& l) {
         l.Lock();
         for (int v : {1, 2, 3}) l.Remove(v);
         // The last 2 must be marked by position, since removing by value would hit the first 2
         // again.
         l.Remove(l.Tail());
         l.Unlock();
       },
       false,
       {}},
      {"adding while locked",
       [](CList<int>& l) {
         l.Lock();
         l.Remove(1);
         // Additions take effect at once even under the lock. Unlock then takes out the marked 1
         // alone, so {1, 2, 3, 2} becomes {0, 2, 3, 2, 9}.
         l.AddHead(0);
         l.AddTail(9);
         l.Unlock();
       },
       false,
       {0, 2, 3, 2, 9}},
      {"removal of a head and tail while locked, still locked",
       [](CList<int>& l) {
         l.Lock();
         // Without an Unlock both marked ends stay linked, so the full list is expected. It is
         // also destroyed in this state, locked and with marks pending.
         l.Remove(l.Head());
         l.Remove(l.Tail());
       },
       true,
       {1, 2, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CList<int> list;
    // The value 2 appears twice so that the cases can tell which of two equal nodes was removed.
    Fill(list, {1, 2, 3, 2});
    c.run(list);
    EXPECT_EQ(list.IsLocked(), c.locked);
    EXPECT_EQ(Walk(list), c.expected);
    ExpectConsistent(list);
  }
}

// RemoveAll does not wait for the unlock as Remove does; it empties the list at once but leaves
// the flag set.
TEST(List, RemoveAllOnALockedListFreesMarkedNodesAndStaysLocked) {
  CList<int> list;
  Fill(list, {1, 2, 3});
  list.Lock();
  list.Remove(2);
  list.RemoveAll();
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_TRUE(list.IsLocked());
  ExpectConsistent(list);
  list.AddTail(4);  // usable again
  // The new 4 carries no mark, so this unlock must leave it in place.
  list.Unlock();
  EXPECT_EQ(Walk(list), std::vector<int>{4});
}

// A walk that locks the list survives removals made by the work it calls.
TEST(List, LockedWalkSurvivesRemovalOfOtherNodes) {
  CList<int> list;
  Fill(list, {1, 2, 3, 4});
  std::vector<int> visited;
  // The lock keeps 2 and 4 linked while the walk stands on 1. Without it they would be unlinked at
  // once and only 1 and 3 would be visited.
  list.Lock();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    visited.push_back(*it);
    if (*it == 1) {
      list.Remove(2);  // the next node
      list.Remove(4);
    }
  }
  list.Unlock();
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 3}));
}

TEST(List, ForEachMayRemoveTheElementItIsGiven) {
  static CList<int>* target;
  static std::vector<int> seen;
  CList<int> list;
  Fill(list, {1, 2, 3});
  target = &list;
  seen.clear();
  // The test takes no lock itself, yet the walk must go on to 2 and 3 after the current element is
  // removed. By the time ForEach returns, the removals must be complete.
  list.ForEach([](int v) {
    seen.push_back(v);
    target->Remove(v);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(list.IsEmpty());
  ExpectConsistent(list);
}

// Derived lists override list operations; the list reaches them through the virtual table, also
// when the derived list is handled through the base.
namespace {

// Each override notes one letter and then runs the base version by its qualified name. Calls made
// inside the base version are still virtual, so the letters give the whole chain in order.
struct Recording : CList<int> {
  // Mutable because the comparing and searching overrides are const.
  mutable std::string calls;
  // Equal when the node's element is at least the sought value: shows which argument is which.
  bool IsEqual(int element, int sought) const override {
    calls += 'e';
    return element >= sought;
  }
  Iterator FindNext(Iterator from, int element) const override {
    calls += 'n';
    return CList<int>::FindNext(from, element);
  }
  Iterator Find(int element) const override {
    calls += 'f';
    return CList<int>::Find(element);
  }
  bool Remove(Iterator it) override {
    calls += 'r';
    return CList<int>::Remove(it);
  }
  bool Remove(int element) override {
    calls += 'R';
    return CList<int>::Remove(element);
  }
  void RemoveAll() override {
    calls += 'A';
    CList<int>::RemoveAll();
  }
};

}  // namespace

TEST(List, OperationsReachOverridesThroughTheVirtualTable) {
  struct Case {
    const char* name;
    std::string (*run)(CList<int>&);  // what the operation gave, in words
    std::string result;
    std::string calls;  // e IsEqual, n FindNext, f Find, r/R Remove of a node/value, A RemoveAll
    std::vector<int> left;
  };
  // The lopsided IsEqual makes the traces exact. Contains(25) compares 10, 20 and 30 and stops at
  // 30, giving "eee"; with swapped arguments it would stop at 10 with "e". Remove(11) gives
  // "Rfneer": the value removal, Find, FindNext, 10 fails, 20 matches, then the node removal. For
  // 31 all three fail, and the final r receives a none iterator and returns false.
  const Case cases[] = {
      {"Contains compares element first",
       [](CList<int>& l) { return std::to_string(l.Contains(25)); },
       "1",
       "eee",
       {10, 20, 30}},
      {"Find goes through FindNext",
       [](CList<int>& l) { return std::to_string(*l.Find(15)); },
       "20",
       "fnee",
       {10, 20, 30}},
      {"FindNext starts at its node",
       [](CList<int>& l) { return std::to_string(*l.FindNext(l.Tail(), 0)); },
       "30",
       "ne",
       {10, 20, 30}},
      {"Remove of a value finds, then removes the node",
       [](CList<int>& l) { return std::to_string(l.Remove(11)); },
       "1",
       "Rfneer",
       {10, 30}},
      {"Remove of an absent value still asks Remove of the node",
       [](CList<int>& l) { return std::to_string(l.Remove(31)); },
       "0",
       "Rfneeer",
       {10, 20, 30}},
      {"Unlock removes each marked node through Remove",
       [](CList<int>& l) {
         l.Lock();
         // Two r come from marking the ends and two more from Unlock, which passes each marked
         // node to Remove again.
         l.Remove(l.Head());
         l.Remove(l.Tail());
         l.Unlock();
         return std::to_string(l.GetSize());
       },
       "1",
       "rrrr",
       {20}},
      {"Erase empties through RemoveAll",
       [](CList<int>& l) {
         // The trace holds no r, so RemoveAll must not go through Remove for its nodes.
         l.Erase();
         return std::to_string(l.GetSize());
       },
       "0",
       "A",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording derived;
    for (int v : {10, 20, 30}) derived.AddTail(v);
    // The operations run through the base type, so an override is reached only if the base
    // declares that function virtual.
    CList<int>& base = derived;
    EXPECT_EQ(c.run(base), c.result);
    EXPECT_EQ(derived.calls, c.calls);
    EXPECT_EQ(Walk(base), c.left);
  }
}

// Equality per element type.
TEST(List, EqualityFollowsTheElementType) {
  // Two arrays with the same text at different addresses: char pointers are compared as pointers,
  // not as strings.
  char text[] = "name";
  char copy[] = "name";
  CList<char*> texts;
  texts.AddTail(text);
  EXPECT_TRUE(texts.Contains(text));
  EXPECT_FALSE(texts.Contains(copy));

  CList<float> floats;
  floats.AddTail(NAN);
  floats.AddTail(0.0f);
  // Floats follow the language's ==: NaN differs from itself and cannot be found, while -0.0
  // equals 0.0 despite its different bits.
  EXPECT_FALSE(floats.Contains(NAN));
  EXPECT_TRUE(floats.Contains(-0.0f));

  CList<short> shorts;
  shorts.AddTail(-2);
  EXPECT_TRUE(shorts.Contains(-2));
  EXPECT_FALSE(shorts.Contains(2));

  // Ids need both the type and the number; points both coordinates.
  CList<CVXID> ids;
  ids.AddTail(CVXID(6, 5));
  EXPECT_TRUE(ids.Contains(CVXID(6, 5)));
  EXPECT_FALSE(ids.Contains(CVXID(7, 5)));
  EXPECT_FALSE(ids.Contains(CVXID(6, 4)));
  CList<DynamicID> dynamicIds;
  dynamicIds.AddTail(DynamicID(4712, 9));
  EXPECT_TRUE(dynamicIds.Contains(DynamicID(4712, 9)));
  EXPECT_FALSE(dynamicIds.Contains(DynamicID(4713, 9)));
  CList<CPoint> points;
  points.AddTail(CPoint{3, 4});
  EXPECT_TRUE(points.Contains(CPoint{3, 4}));
  EXPECT_FALSE(points.Contains(CPoint{4, 3}));
  EXPECT_FALSE(points.Contains(CPoint{3, 5}));
}

// A reference list keeps the referred objects' addresses.
TEST(List, ReferenceElementsKeepTheObject) {
  // This type has neither an equality operator nor an id, so elements match by address.
  struct Province {
    int number;
  } a{1}, b{2};
  CList<Province&> path;
  path.AddTail(a);
  path.AddHead(b);
  // Dereferencing yields the object itself, so its address can be compared. The list keeps no
  // copy, and the objects must outlive it.
  EXPECT_EQ(&*path.Head(), &b);
  EXPECT_EQ(&path.Tail().Get(), &a);
  EXPECT_TRUE(path.Contains(a));
  path.Remove(b);
  EXPECT_EQ(path.GetSize(), 1);
  EXPECT_EQ(path.Head().Get().number, 1);
}

// Provinces of a path are equal when their ids name the same slot, whatever their type field.
TEST(List, ReferenceElementsWithAnIdCompareTheIdNumbers) {
  // Having GetID changes the comparison: the id numbers decide, and here both 12s match although
  // their types differ. A list of the ids themselves, as above, compares the type too.
  struct Slot {
    CVXID id;
    const CVXID& GetID() const { return id; }
  } first{CVXID(4, 12)}, sameSlot{CVXID(0xFFFE, 12)}, other{CVXID(4, 13)};
  CList<Slot&> path;
  path.AddTail(other);
  path.AddTail(first);
  EXPECT_TRUE(path.Contains(sameSlot));
  EXPECT_EQ(&*path.Find(sameSlot), &first);
  // The argument was never added; the removal takes out the node of the equal object, first.
  EXPECT_TRUE(path.Remove(sameSlot));
  EXPECT_EQ(path.GetSize(), 1);
  EXPECT_EQ(&*path.Head(), &other);
  EXPECT_FALSE(path.Contains(first));
}

TEST(List, DestroyingAListOfPointersLeavesTheObjectsAlive) {
  std::string* kept = new std::string("kept");
  {
    CList<std::string*> list;
    list.AddTail(kept);
    // The same pointer is held twice and one node is marked, so a list that deleted its elements
    // would free the string twice.
    list.AddTail(kept);
    list.Lock();
    list.Remove(kept);
  }
  EXPECT_EQ(*kept, "kept");
  delete kept;
}
