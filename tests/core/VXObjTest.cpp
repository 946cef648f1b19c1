// Tests of the named objects and the owning list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VXObj.h"
#include "core/VXObjectList.h"

namespace {

// An object that answers every event with a fixed code and records what it was asked.
struct Probe : CVXObj {
  Probe(const char* name, int answer, std::vector<std::string>& asked,
        std::vector<std::string>& died)
      : CVXObj(name), answer(answer), asked(asked), died(died) {}
  ~Probe() override { died.push_back(GetName()); }
  int Update(CVXEvent*) override {
    asked.push_back(GetName());
    return answer;
  }
  int answer;
  std::vector<std::string>& asked;
  std::vector<std::string>& died;
};

class ObjectListTest : public ::testing::Test {
 protected:
  Probe* Make(const char* name, int answer) { return new Probe(name, answer, asked, died); }

  static std::vector<std::string> Names(const CVXObjectList& list) {
    std::vector<std::string> names;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) names.push_back((*it)->GetName());
    return names;
  }

  std::vector<std::string> asked, died;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST(VXObj, NameIsAnOwnedCopyNeverNull) {
  CVXObj unnamed;
  ASSERT_NE(unnamed.GetName(), nullptr);
  EXPECT_STREQ(unnamed.GetName(), "");

  char text[] = "Alliance";
  CVXObj named(text);
  text[0] = 'X';
  EXPECT_STREQ(named.GetName(), "Alliance");

  char* stored = named.SetName("Axis");
  EXPECT_STREQ(stored, "Axis");
  EXPECT_EQ(stored, named.GetName());
  named.SetName(named.GetName());  // its own name: copied before the old one is freed
  EXPECT_STREQ(named.GetName(), "Axis");

  CVXObj copy(named);
  EXPECT_STREQ(copy.GetName(), "Axis");
  EXPECT_NE(copy.GetName(), named.GetName());

  // Assignment gives an own copy too (a shared name would be freed twice), also onto itself.
  CVXObj assigned("Comintern");
  assigned = named;
  EXPECT_STREQ(assigned.GetName(), "Axis");
  EXPECT_NE(assigned.GetName(), named.GetName());
  const CVXObj& same = assigned;
  assigned = same;
  EXPECT_STREQ(assigned.GetName(), "Axis");
}

TEST(VXObj, DefaultAnswersNotHandledAndMalformed) {
  CVXObj object;
  EXPECT_EQ(object.Update(nullptr), 0);
  alignas(16) char parser[64] = {};  // the default never reads from its parser
  EXPECT_EQ(object.ParseFields(reinterpret_cast<CVXParser&>(parser)), -2);
}

TEST_F(ObjectListTest, EmptyListHandlesNothing) {
  CVXObjectList list;
  EXPECT_EQ(list.Update(nullptr), 0);
}

// A, B and C added in that order; each answers with its code. The tail is asked first and the
// walk stops at the first object that takes the event.
TEST_F(ObjectListTest, UpdateOffersFromTailToHead) {
  struct Case {
    const char* name;
    int a, b, c;
    int result;
    Strings asked, died, after;
  };
  const Case cases[] = {
      {"nobody takes it", 0, 0, 0, 0, {"C", "B", "A"}, {}, {"A", "B", "C"}},
      {"all would take it", 3, 3, 3, 3, {"C"}, {}, {"A", "B", "C"}},
      {"the head takes it", 3, 0, 0, 3, {"C", "B", "A"}, {}, {"A", "B", "C"}},
      {"delete me", 0, 1, 0, 3, {"C", "B"}, {"B"}, {"A", "C"}},
      {"move me to the tail", 2, 0, 0, 3, {"C", "B", "A"}, {}, {"B", "C", "A"}},
      {"any other code counts as handled", 0, 7, 0, 3, {"C", "B"}, {}, {"A", "B", "C"}},
      {"negative code", 0, 0, -1, 3, {"C"}, {}, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    died.clear();
    {
      CVXObjectList list;
      list.AddTail(Make("A", c.a));
      list.AddTail(Make("B", c.b));
      list.AddTail(Make("C", c.c));
      EXPECT_EQ(list.Update(nullptr), c.result);
      EXPECT_EQ(asked, c.asked);
      EXPECT_EQ(died, c.died);
      EXPECT_EQ(Names(list), c.after);
    }
    EXPECT_EQ(died.size(), 3u);  // the list deletes what it still holds
  }
}

TEST_F(ObjectListTest, MovedObjectIsAskedFirstNextTime) {
  CVXObjectList list;
  Probe* a = Make("A", 2);
  list.AddTail(a);
  list.AddTail(Make("B", 0));
  list.Update(nullptr);
  EXPECT_EQ(Names(list), (Strings{"B", "A"}));
  asked.clear();
  a->answer = 3;
  EXPECT_EQ(list.Update(nullptr), 3);
  EXPECT_EQ(asked, Strings{"A"});
}

TEST_F(ObjectListTest, DeleteRemovesAndDeletesOnce) {
  {
    CVXObjectList list;
    Probe* a = Make("A", 0);
    list.AddTail(a);
    list.AddTail(Make("B", 0));
    list.Delete(a);
    EXPECT_EQ(died, Strings{"A"});
    EXPECT_EQ(Names(list), Strings{"B"});
    list.Delete(nullptr);
    EXPECT_EQ(list.GetSize(), 1);
  }
  EXPECT_EQ(died, (Strings{"A", "B"}));
}

TEST_F(ObjectListTest, MoveToHandsOverOwnership) {
  {
    CVXObjectList to;
    to.AddTail(Make("X", 0));
    {
      CVXObjectList from;
      from.AddTail(Make("A", 0));
      from.AddTail(Make("B", 0));
      from.MoveTo(to);
      EXPECT_TRUE(from.IsEmpty());
    }
    EXPECT_TRUE(died.empty());
    EXPECT_EQ(Names(to), (Strings{"X", "A", "B"}));
    to.MoveTo(to);  // onto itself: the list keeps its objects
    EXPECT_EQ(Names(to), (Strings{"X", "A", "B"}));
  }
  EXPECT_EQ(died, (Strings{"X", "A", "B"}));
}

// While the list is locked, removed nodes stay linked; their objects are no longer the list's,
// so neither the walk nor the destructor touches them again.
TEST_F(ObjectListTest, LockedListNeverTouchesARemovedObjectAgain) {
  {
    CVXObjectList list;
    list.AddTail(Make("A", 0));
    Probe* b = Make("B", 1);
    list.AddTail(b);
    list.Lock();
    EXPECT_EQ(list.Update(nullptr), 3);  // B deleted, its node only marked
    EXPECT_EQ(died, Strings{"B"});
    EXPECT_EQ(list.GetSize(), 2);
    asked.clear();
    EXPECT_EQ(list.Update(nullptr), 0);
    EXPECT_EQ(asked, Strings{"A"});
    Probe* c = Make("C", 0);
    list.AddTail(c);
    list.Delete(c);
    CVXObjectList other;
    list.MoveTo(other);
    EXPECT_EQ(Names(other), Strings{"A"});
  }
  EXPECT_EQ(died, (Strings{"B", "C", "A"}));
}

// While locked, a marked node can hold the same address as a live node (the object was taken
// out and put back, or a new object was made where a deleted one lived). Deleting the object
// must take its live node, or the list would later delete it a second time.
TEST_F(ObjectListTest, LockedDeleteTakesTheLiveNodeOfAnObject) {
  for (int answer : {-1, 1, 2}) {
    SCOPED_TRACE(answer);
    died.clear();
    {
      CVXObjectList list;
      Probe* a = Make("A", answer < 0 ? 0 : answer);
      list.AddTail(a);
      list.Lock();
      list.CList<CVXObj*>::Remove(a);  // taken out by a caller, node marked
      list.AddTail(a);                 // and put back
      if (answer < 0)
        list.Delete(a);
      else
        EXPECT_EQ(list.Update(nullptr), 3);
      EXPECT_EQ(died, answer == 2 ? Strings{} : Strings{"A"});
      list.Unlock();
      EXPECT_EQ(list.GetSize(), answer == 2 ? 1 : 0);
    }
    EXPECT_EQ(died, Strings{"A"});
  }
}
