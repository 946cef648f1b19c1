// The display list: priority order, drawing order, events from the top down and removal while
// the list is walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/DisplayList.h"

namespace {

// Calls in the order they happened. Probes on the stack also log when they are destroyed at the
// end of a test, so SetUp clears it.
std::vector<std::string> gLog;

class Probe : public CDrawable {
 public:
  Probe(std::string name, int answer = 0) : _name(std::move(name)), _answer(answer) {}
  ~Probe() override { gLog.push_back("~" + _name); }
  int Draw(CVXDrawType type) override {
    gLog.push_back(_name + std::to_string(static_cast<int>(type)));
    // The call is logged before the removal, so a drawable that removes its own entry still shows
    // up once.
    if (_removeOnDraw) _removeOnDraw->RemoveThis(_victim);
    return 0;
  }
  int Update(CVXEvent*) override {
    gLog.push_back("u" + _name);
    return _answer;
  }
  std::string _name;
  int _answer;
  CDisplayList* _removeOnDraw = nullptr;
  CDrawable* _victim = nullptr;
};

class DisplayListTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
};

TEST_F(DisplayListTest, PriorityOrderNewestFirstAmongEquals) {
  CDisplayList list;
  Probe a("A"), b("B"), c("C");
  list.Add(&a, 5, DRAW_NORMAL);
  list.Add(&b, 5, DRAW_NORMAL);
  list.Add(&c, 3, DRAW_NORMAL);
  // The same drawable may stand in the list twice under different types; each entry has its own
  // priority and is removed by its type.
  list.Add(&a, 9, DRAW_LAYER4);
  list.Draw();
  // Lower priorities are drawn first and so lie underneath. B was added after A with the same
  // priority and goes before it.
  EXPECT_EQ(gLog, (std::vector<std::string>{"C0", "B0", "A0", "A4"}));

  gLog.clear();
  list.ChangePriority(&c, 5, DRAW_NORMAL);  // before the others of priority 5
  list.ChangePriority(&b, 1, DRAW_LAYER2);  // no such entry: nothing changes
  list.Draw();
  EXPECT_EQ(gLog, (std::vector<std::string>{"C0", "B0", "A0", "A4"}));

  gLog.clear();
  EXPECT_TRUE(list.RemoveThis(&a, DRAW_LAYER4));
  EXPECT_FALSE(list.RemoveThis(&a, DRAW_LAYER4));
  list.RemoveThis(&b);
  list.Draw();
  EXPECT_EQ(gLog, (std::vector<std::string>{"C0", "A0"}));
}

TEST_F(DisplayListTest, EventsGoTopDownToLayerZeroOnly) {
  CDisplayList list;
  Probe low("L"), top("T", 2), layer("X");
  list.Add(&low, 1, DRAW_NORMAL);
  list.Add(&top, 9, DRAW_NORMAL);
  list.Add(&layer, 20, DRAW_LAYER4);
  // The answer 2 from the top drawable does not stop the walk: the lower one still gets the event.
  EXPECT_EQ(list.Update(nullptr), 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"uT", "uL"}));
}

TEST_F(DisplayListTest, AnswerOneDeletesAndStops) {
  CDisplayList list;
  Probe low("L");
  // Made with new because the list deletes a drawable that answers 1. A probe on the stack must
  // never give that answer.
  auto* doomed = new Probe("D", 1);
  list.Add(&low, 1, DRAW_NORMAL);
  list.Add(doomed, 5, DRAW_NORMAL);
  EXPECT_EQ(list.Update(nullptr), 3);
  EXPECT_EQ(gLog, (std::vector<std::string>{"uD", "~D"}));
  EXPECT_EQ(list.GetSize(), 1);
  gLog.clear();
  // There is no entry for this type, so nothing is deleted, which matters here because the probe
  // lives on the stack.
  EXPECT_EQ(list.Delete(&low, DRAW_LAYER1), 0);
  list.Draw();
  EXPECT_EQ(gLog, (std::vector<std::string>{"L0"}));
}

TEST_F(DisplayListTest, DrawablesMayRemoveEntriesWhileDrawn) {
  CDisplayList list;
  Probe a("A"), b("B"), c("C");
  list.Add(&a, 1, DRAW_NORMAL);
  list.Add(&b, 2, DRAW_NORMAL);
  list.Add(&c, 3, DRAW_NORMAL);
  a._removeOnDraw = &list;
  // A is drawn first and takes out the entry the walk would visit next. The walk must skip B and
  // still reach C.
  a._victim = &b;  // the next entry
  list.Draw();
  EXPECT_EQ(gLog, (std::vector<std::string>{"A0", "C0"}));
  EXPECT_EQ(list.GetSize(), 2);
  a._victim = &a;  // its own entry
  gLog.clear();
  list.Draw();
  EXPECT_EQ(gLog, (std::vector<std::string>{"A0", "C0"}));
  EXPECT_EQ(list.GetSize(), 1);
}

}  // namespace
