// Tests of the GDI calls.
#include <gtest/gtest.h>

#include <tuple>

#include "WindowsCompat/GDI.h"

namespace {
// Checks the object and rectangle calls against a small object that notes the context it is
// selected into and counts its own destruction. That count lives in the test, so it can still be
// read after DeleteObject has freed the object. The rectangle half runs a table of calls over
// known rectangles and compares every side afterwards.
struct Font : Kestrel::GDIObjectImp {
  explicit Font(int* freed) : mFreed(freed) {}
  ~Font() override { ++*mFreed; }
  void SelectInto(Kestrel::HDCImp* context) override { mSelectedInto = context; }
  Kestrel::HDCImp* mSelectedInto = nullptr;
  int* mFreed;
};
}  // namespace

TEST(GDI, SelectObjectSelectsAndReturnsTheObjectItself) {
  int freed = 0;
  Kestrel::HDCImp context;
  auto* first = new Font(&freed);
  auto* second = new Font(&freed);
  EXPECT_EQ(Windows::SelectObject(&context, first), first);
  EXPECT_EQ(first->mSelectedInto, &context);
  // The result is not the previous selection: restoring with it selects the same object.
  EXPECT_EQ(Windows::SelectObject(&context, second), second);
  // A null context or a null object gives null, even though the other argument is valid.
  EXPECT_EQ(Windows::SelectObject(nullptr, second), nullptr);
  EXPECT_EQ(Windows::SelectObject(&context, nullptr), nullptr);

  // Frees the object through its virtual destructor, so neither pointer may be used after these
  // two calls.
  EXPECT_EQ(Windows::DeleteObject(first), 1);
  EXPECT_EQ(Windows::DeleteObject(second), 1);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(Windows::DeleteObject(nullptr), 0);
}

TEST(GDI, SetRectSetsButTheOtherRectangleCallsComputeNothing) {
  Windows::RECT rect{};
  EXPECT_EQ(Windows::SetRect(&rect, 1, 2, 30, 40), 1);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 30);
  EXPECT_EQ(rect.bottom, 40);

  // Every other call answers 0 and leaves each rectangle it is given as it was, even where the
  // true answer would be yes (the point lies inside, the two are equal, the result is empty).
  using Windows::RECT;
  // Lambdas without captures convert to plain function pointers, so calls with different
  // parameters fit one signature and ignore the rectangles they don't need.
  const struct {
    const char* name;
    Windows::BOOL (*call)(RECT* out, RECT* a, RECT* b);
  } cases[] = {
      {"SetRectEmpty", [](RECT* out, RECT*, RECT*) { return Windows::SetRectEmpty(out); }},
      {"InflateRect", [](RECT* out, RECT*, RECT*) { return Windows::InflateRect(out, 3, 3); }},
      {"OffsetRect", [](RECT* out, RECT*, RECT*) { return Windows::OffsetRect(out, 3, 3); }},
      {"IntersectRect",
       [](RECT* out, RECT* a, RECT* b) { return Windows::IntersectRect(out, a, b); }},
      {"UnionRect", [](RECT* out, RECT* a, RECT* b) { return Windows::UnionRect(out, a, b); }},
      {"SubtractRect",
       [](RECT* out, RECT* a, RECT* b) { return Windows::SubtractRect(out, a, b); }},
      {"IsRectEmpty",
       [](RECT*, RECT*, RECT*) {
         const RECT empty{0, 0, 0, 0};
         return Windows::IsRectEmpty(&empty);
       }},
      {"EqualRect", [](RECT*, RECT* a, RECT*) { return Windows::EqualRect(a, a); }},
      {"PtInRect",
       [](RECT*, RECT* a, RECT*) {
         return Windows::PtInRect(a, Windows::POINT{5, 5});
       }},
  };
  for (const auto& c : cases) {
    // Made anew for each case, with values that real work would change: inflating out by 3 would
    // give 6, 6, 12, 12, and intersecting a with b would give 5, 5, 10, 10.
    RECT out{9, 9, 9, 9}, a{1, 2, 30, 40}, b{5, 5, 10, 10};
    EXPECT_EQ(c.call(&out, &a, &b), 0) << c.name;
    for (const auto& [r, l, t, ri, bo] :
         {std::tuple{&out, 9, 9, 9, 9}, std::tuple{&a, 1, 2, 30, 40},
          std::tuple{&b, 5, 5, 10, 10}}) {
      EXPECT_EQ(r->left, l) << c.name;
      EXPECT_EQ(r->top, t) << c.name;
      EXPECT_EQ(r->right, ri) << c.name;
      EXPECT_EQ(r->bottom, bo) << c.name;
    }
  }
}
