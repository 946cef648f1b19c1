// Tests of the COM reference count.
#include <gtest/gtest.h>

#include "WindowsCompat/IUnknownImp.h"

namespace {
// Checks a reference count that starts at 1 and frees its object at zero. Tracked reports its
// destruction through a flag owned by the test, which stays readable once the object is gone.
struct Tracked : Kestrel::IUnknownImp {
  explicit Tracked(bool* freed) : mFreed(freed) {}
  ~Tracked() override { *mFreed = true; }
  bool* mFreed;
};
}  // namespace

TEST(IUnknownImp, AddRefCountsUpAndReleaseFreesAtZeroAlwaysGivingZero) {
  bool freed = false;
  auto* object = new Tracked(&freed);
  EXPECT_EQ(object->refCount(), 1);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->AddRef(), 3u);
  EXPECT_EQ(object->Release(), 0u) << "not the remaining count";
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_FALSE(freed);
  // Two AddRef calls made the count 3 and two releases left 1, so this one frees.
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_TRUE(freed);
}

TEST(IUnknownImp, QueryInterfaceWritesNothing) {
  Kestrel::IUnknownImp object;
  void* out = &object;
  EXPECT_EQ(object.QueryInterface(Windows::GUID{}, &out), 0);
  EXPECT_EQ(out, &object);
  EXPECT_EQ(object.refCount(), 1);
}
