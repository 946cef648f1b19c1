// Tests of the ternary tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Ternary.h"

namespace {

// Opens the tree's shape to the tests.
class Tree : public CTernary<char*> {
 public:
  Node* Root() const { return _pRoot; }
};

// The tree's nodes as a string: character, then (lower)(equal)(higher) where present.
std::string Shape(const CTernary<char*>::Node* node) {
  if (node == nullptr) return "";
  std::string s(1, node->character);
  if (node->lower || node->equal || node->higher)
    s += "(" + Shape(node->lower) + "|" + Shape(node->equal) + "|" + Shape(node->higher) + ")";
  return s;
}

char gValues[32][8];
char* V(int i) { return gValues[i]; }

}  // namespace

TEST(Ternary, LookupsIgnoreCaseAndNeedTheWholeKey) {
  Tree tree;
  tree.Add("MixedKey", V(1));
  tree.Add("abc", V(2));
  tree.Add("ab_", V(3));
  struct Case {
    const char* key;
    char* value;
  };
  const Case cases[] = {
      {"MIXEDKEY", V(1)}, {"mixedkey", V(1)}, {"MixedKey", V(1)}, {"ABC", V(2)},
      {"ab", nullptr},    {"abcd", nullptr},  {"a", nullptr},     {"ab_", V(3)},
      {"AB_", V(3)},      {"abd", nullptr},   {"x", nullptr},     {"MixedKe", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(tree.Get(c.key), c.value) << c.key;
}

// Only A..Z fold to small letters: "[" (just after Z) is no letter and stays apart from "{"
// (just after z).
TEST(Ternary, OnlyLettersFoldForTheOrder) {
  Tree tree;
  tree.Add("z", V(1));
  tree.Add("[", V(2));
  tree.Add("Z", V(3));
  EXPECT_EQ(tree.Get("z"), V(3));
  EXPECT_EQ(tree.Get("["), V(2));
  EXPECT_EQ(tree.Get("{"), nullptr);
  EXPECT_EQ(tree.GetCount(), 3u);
}

TEST(Ternary, AddingUnderAnExistingKeyReplacesAndCounts) {
  Tree tree;
  char* x = new char[2]{'x', 0};
  char* y = new char[2]{'y', 0};
  tree.Add("key", x);
  tree.Add("KEY", y);
  EXPECT_EQ(tree.Get("key"), y);
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_STREQ(x, "x");  // still alive: the tree does not delete replaced values
  delete[] x;
  tree.DeleteAll();
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.Get("key"), nullptr);
}

TEST(Ternary, LockedAdditionsWaitUntilUnlock) {
  Tree tree;
  tree.Add("early", V(1));
  tree.Lock();
  EXPECT_TRUE(tree.IsLocked());
  tree.Add("late", V(2));
  tree.Add("Early", V(3));
  EXPECT_EQ(tree.Get("late"), nullptr);
  EXPECT_EQ(tree.Get("early"), V(1));
  EXPECT_EQ(tree.GetCount(), 1u);
  tree.Lock();  // nothing more
  tree.Unlock();
  EXPECT_FALSE(tree.IsLocked());
  EXPECT_EQ(tree.Get("late"), V(2));
  EXPECT_EQ(tree.Get("early"), V(3));
  EXPECT_EQ(tree.GetCount(), 3u);
  tree.Unlock();  // nothing pending: nothing happens
  EXPECT_EQ(tree.GetCount(), 3u);
}

// Unlocking inserts the sorted pending keys middle first. The shapes below follow from the
// insertion orders 3 1 5 0 2 4 6 (seven keys) and 5 2 8 1 3 7 9 0 4 6 (ten keys); the longer
// cases were worked out apart from this code, from the written steps.
TEST(Ternary, UnlockInsertsInBalancedOrder) {
  struct Case {
    const char* keys;  // one-letter keys, added in this order
    const char* shape;
  };
  const Case cases[] = {
      {"a", "a"},
      {"ab", "b(a||)"},
      {"abc", "b(a||c)"},
      {"gfedcba", "d(b(a||c)||f(e||g))"},
      {"ABCDEFG", "D(B(A||C)||F(E||G))"},
      {"jihgfedcba", "f(c(b(a||)||d(||e))||i(h(g||)||j))"},
      {"dbacfeg", "d(b(a||c)||f(e||g))"},
      // Thirteen keys go in 6 3 7 11 1 5 9 0 2 4 8 10 12: h is the next key after the root g,
      // so it has no lower side.
      {"mlkjihgfedcba", "g(d(b(a||c)||f(e||))||h(||l(j(i||k)||m)))"},
      {"zyxwvutsrqponmlkjihgfedcba",
       "n(g(d(b(a||c)||f(e||))||h(||l(j(i||k)||m)))||u(p(o||t(r(q||s)||))||x(v(||w)||z(y||))))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Tree tree;
    tree.Lock();
    for (const char* k = c.keys; *k; ++k) {
      char key[2] = {*k, 0};
      tree.Add(key, V(*k - (*k >= 'a' ? 'a' : 'A')));
    }
    EXPECT_EQ(tree.Root(), nullptr);
    tree.Unlock();
    EXPECT_EQ(Shape(tree.Root()), c.shape);
    for (const char* k = c.keys; *k; ++k) {
      char key[2] = {*k, 0};
      EXPECT_EQ(tree.Get(key), V(*k - (*k >= 'a' ? 'a' : 'A')));
    }
  }
}

// Sorting ignores case, and a key that begins another sorts first: the middle of seven mixed
// keys goes in first.
TEST(Ternary, UnlockSortsWithoutCase) {
  Tree tree;
  tree.Lock();
  const char* keys[] = {"Delta", "alpha", "BRAVO", "echo", "Charlie", "ech", "Fox"};
  for (int i = 0; i < 7; ++i) tree.Add(keys[i], V(i));
  tree.Unlock();
  // Sorted: alpha BRAVO Charlie Delta ech echo Fox; the fourth is Delta.
  ASSERT_NE(tree.Root(), nullptr);
  EXPECT_EQ(tree.Root()->character, 'D');
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tree.Get(keys[i]), V(i)) << keys[i];
}

TEST(Ternary, ForEachVisitsInKeyOrder) {
  static std::vector<char*> seen;
  struct Case {
    std::vector<const char*> keys;
    std::vector<int> order;  // indexes into keys
  };
  const Case cases[] = {
      {{"b", "a", "ab"}, {1, 2, 0}},
      {{"Cat", "car", "CA", "dog", "a"}, {4, 2, 1, 0, 3}},
  };
  for (bool locked : {false, true}) {
    for (const Case& c : cases) {
      Tree tree;
      if (locked) tree.Lock();
      for (size_t i = 0; i < c.keys.size(); ++i) tree.Add(c.keys[i], V(static_cast<int>(i)));
      tree.Unlock();
      seen.clear();
      tree.ForEach([](char* v) { seen.push_back(v); });
      std::vector<char*> expected;
      for (int i : c.order) expected.push_back(V(i));
      EXPECT_EQ(seen, expected) << (locked ? "locked" : "unlocked");
    }
  }
}

namespace {
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  virtual ~Counted() { --alive; }
};
}  // namespace

TEST(Ternary, EraseKeepsValuesAndDeleteAllDeletesEachOnce) {
  std::vector<Counted*> values;
  Counted* kept = nullptr;
  {
    CTernary<Counted*> tree;
    for (const char* key : {"one", "two", "three", "on"}) {
      values.push_back(new Counted);
      tree.Add(key, values.back());
    }
    tree.Erase();
    EXPECT_EQ(Counted::alive, 4);
    EXPECT_EQ(tree.Get("one"), nullptr);
    EXPECT_EQ(tree.GetCount(), 0u);

    tree.Lock();
    for (size_t i = 0; i < values.size(); ++i) tree.Add(i % 2 ? "odd" : "even", values[i]);
    tree.Erase();  // drops the pending additions too
    tree.Unlock();
    EXPECT_EQ(tree.Get("odd"), nullptr);
    EXPECT_EQ(Counted::alive, 4);

    for (size_t i = 0; i < values.size(); ++i) tree.Add(std::to_string(i).c_str(), values[i]);
    tree.DeleteAll();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(tree.Get("0"), nullptr);

    kept = new Counted;
    tree.Add("kept", kept);
  }
  EXPECT_EQ(Counted::alive, 1);  // the destructor does not delete values
  delete kept;
}

TEST(Ternary, EmptyKeysAreIgnored) {
  Tree tree;
  tree.Add("", V(1));
  tree.Add(nullptr, V(1));
  tree.Lock();
  tree.Add("", V(1));
  tree.Unlock();
  EXPECT_EQ(tree.Root(), nullptr);
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.Get(""), nullptr);
  tree.Add("a", V(1));
  EXPECT_EQ(tree.Get(""), nullptr);  // does not read past the end of the key
  EXPECT_EQ(tree.Get(nullptr), nullptr);
}

TEST(Ternary, TextValuesAreDeletedAsArrays) {
  CTernary<char*> tree;
  tree.Add("a", new char[10]);
  tree.Add("b", new char[1]);
  tree.DeleteAll();  // a plain delete of an array would be reported by the sanitizer
  EXPECT_EQ(tree.GetCount(), 0u);
}

// DeleteAll reaches a subclass's DeleteData for every node, nodes without a key included (null),
// value first, then the equal, lower and higher subtrees; Erase and the destructor never call it.
namespace {

class Recording : public CTernary<char*> {
 public:
  explicit Recording(std::string& log) : _log(log) {}
  void DeleteData(char* value) override { _log += value ? *value : '-'; }

 private:
  std::string& _log;
};

}  // namespace

TEST(Ternary, DeleteAllCallsTheSubclassForEveryNodeInItsOrder) {
  static char b[] = "b", a[] = "a", ab[] = "A", c[] = "c", bc[] = "B";
  std::string log;
  {
    Recording tree(log);
    // Root "b" (value b): its lower "a" (value a) with the equal "b" (value ab), its higher "c"
    // (no value) with the equal "c" (value cc), its equal "c" (value bc).
    tree.Add("b", b);
    tree.Add("a", a);
    tree.Add("ab", ab);
    tree.Add("cc", c);
    tree.Add("bc", bc);
    tree.DeleteAll();
    EXPECT_EQ(log, "bBaA-c");
    EXPECT_EQ(tree.Get("b"), nullptr);

    log.clear();
    tree.Add("b", b);
    tree.Add("a", a);
    tree.Erase();
    EXPECT_EQ(log, "");
    tree.Add("b", b);
  }
  EXPECT_EQ(log, "");  // nor does the destructor
}
