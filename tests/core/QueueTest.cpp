// Tests of the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Queue.h"
#include "core/Stack.h"

// Drives the queue and the stack through their public calls and checks order, size and what an
// empty container answers. The queue hands out handles that compare equal to nullptr when nothing
// is left, while the stack returns the value itself and throws. Further tests cover ownership of
// stored pointers and removal from a locked stack.
TEST(Queue, ServesFirstInFirstOut) {
  CQueue<char> queue;
  for (char c : {'a', 'b', 'c'}) queue.Push(c);
  std::string out;
  while (auto cell = queue.Pop()) out += *cell;
  EXPECT_EQ(out, "abc");
  EXPECT_EQ(queue.GetSize(), 0);
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_TRUE(queue.Peek().IsNone());
}

TEST(Queue, PopOnEmptyGivesAnEmptyHandle) {
  CQueue<int> queue;
  EXPECT_EQ(queue.Pop(), nullptr);
  EXPECT_EQ(queue.GetSize(), 0);
  queue.Push(1);
  queue.Pop();
  EXPECT_EQ(queue.Pop(), nullptr);
  queue.Push(2);  // usable after emptying
  EXPECT_EQ(*queue.Peek(), 2);
}

TEST(Queue, PeekLeavesTheElementForPop) {
  CQueue<int> queue;
  queue.Push(7);
  queue.Push(8);
  // Peek returns a handle to the front cell without unlinking it, so the size stays 2 and the next
  // Pop yields the same 7.
  auto front = queue.Peek();
  EXPECT_EQ(*front, 7);
  EXPECT_EQ(queue.GetSize(), 2);
  EXPECT_EQ(*queue.Pop(), 7);
  EXPECT_EQ(*queue.Peek(), 8);
}

TEST(Queue, ForEachRunsFrontToBackAndEraseEmpties) {
  // Static storage lets the lambda use the vector without a capture; clearing it keeps a repeated
  // run from seeing old values.
  static std::vector<int> seen;
  seen.clear();
  CQueue<int> queue;
  for (int v : {3, 1, 2}) queue.Push(v);
  queue.ForEach([](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
  queue.Erase();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.Pop(), nullptr);
}

// Erase empties through RemoveAll in the virtual table, so a derived queue's own RemoveAll runs.
TEST(Queue, EraseReachesADerivedRemoveAll) {
  struct Counting : CQueue<int> {
    int removeAll = 0;
    void RemoveAll() override {
      ++removeAll;
      CQueue<int>::RemoveAll();
    }
  } queue;
  queue.Push(1);
  queue.Push(2);
  queue.Erase();
  EXPECT_EQ(queue.removeAll, 1);
  EXPECT_EQ(queue.GetSize(), 0);
  EXPECT_TRUE(queue.Peek().IsNone());
}

TEST(Queue, DestroyingAQueueOfPointersLeavesTheObjectsAlive) {
  std::string* kept = new std::string("kept");
  {
    CQueue<std::string*> queue;
    // The same pointer goes in twice, so a queue that deleted its elements would free the string
    // twice.
    queue.Push(kept);
    queue.Push(kept);
  }
  EXPECT_EQ(*kept, "kept");
  delete kept;
}

// The loop asks GetSize before each Pop, since popping an empty stack throws.
TEST(Stack, ServesLastInFirstOut) {
  CStack<char> stack;
  for (char c : {'a', 'b', 'c'}) stack.Push(c);
  std::string out;
  while (stack.GetSize() > 0) out += stack.Pop();
  EXPECT_EQ(out, "cba");
  EXPECT_TRUE(stack.Head().IsNone());
  EXPECT_TRUE(stack.Tail().IsNone());
}

TEST(Stack, PopWhileLockedOnlyMarksTheTop) {
  CStack<int> stack;
  stack.Push(1);
  stack.Push(2);
  stack.Lock();
  // Under the lock Pop still returns 2, but the cell stays linked and counted, marked as removed;
  // Unlock then drops it and the size falls to 1.
  EXPECT_EQ(stack.Pop(), 2);
  EXPECT_EQ(stack.GetSize(), 2);
  EXPECT_TRUE(stack.Head().IsRemoved());
  stack.Unlock();
  EXPECT_EQ(stack.GetSize(), 1);
  EXPECT_EQ(stack.Pop(), 1);
}

TEST(Stack, PopOnEmptyStopsWithTheReleaseAssertion) {
  CStack<int> stack;
  EXPECT_THROW(stack.Pop(), CReleaseAssertion);
}
