#include <gtest/gtest.h>

#include "WindowsCompat/GDI.h"

namespace {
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
  EXPECT_EQ(Windows::SelectObject(nullptr, second), nullptr);
  EXPECT_EQ(Windows::SelectObject(&context, nullptr), nullptr);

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
  const Windows::RECT other{5, 5, 10, 10};
  Windows::RECT out{9, 9, 9, 9};
  EXPECT_EQ(Windows::IntersectRect(&out, &rect, &other), 0);
  EXPECT_EQ(Windows::InflateRect(&rect, 3, 3), 0);
  EXPECT_EQ(out.left, 9);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(Windows::PtInRect(&rect, Windows::POINT{5, 5}), 0);
}
