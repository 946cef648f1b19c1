// Tests of the release assertion.
#include <gtest/gtest.h>

#include <string>

#include "core/Debug.h"

// Checks that _AssertRelease fills in its arguments as printf does and throws the text with code
// -1; FAIL catches a call that returns.
TEST(ReleaseAssertion, ThrowsWithTheFormattedMessageAndCodeMinusOne) {
  try {
    _AssertRelease("Illegal id-type %d", 42);
    FAIL() << "must throw";
  } catch (const CReleaseAssertion& e) {
    EXPECT_STREQ(e.what(), "Illegal id-type 42");
    EXPECT_EQ(e.Code(), -1);
  }
}

TEST(ReleaseAssertion, CutsALongMessageAt1023Characters) {
  // Far above the limit, so just the first 1023 characters remain.
  const std::string longText(5000, 'x');
  try {
    _AssertRelease("%s", longText.c_str());
    FAIL() << "must throw";
  } catch (const CReleaseAssertion& e) {
    EXPECT_EQ(std::string(e.what()), std::string(1023, 'x'));
  }
}
