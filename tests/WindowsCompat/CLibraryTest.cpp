#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "WindowsCompat/stubs.h"

struct CompareCase {
  const char* a;
  const char* b;
  int result;
};

TEST(CLibrary, StricmpIgnoresCaseAndGivesMinusOneZeroOrOne) {
  const CompareCase cases[] = {
      {"PROVINCE", "province", 0}, {"", "a", -1}, {"a", "", 1},
      {"abc", "ABD", -1},          {"Zulu", "alpha", 1}, {"", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Windows::stricmp(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(CLibrary, StrnicmpStopsAfterNCharacters) {
  EXPECT_EQ(Windows::strnicmp("GERmany", "germ", 4), 0);
  EXPECT_EQ(Windows::strnicmp("GERmany", "germ", 5), 1);
  EXPECT_EQ(Windows::strnicmp("abc", "abd", 0), 0);
}

TEST(CLibrary, UpperAndLowerLeaveDigitsAndPunctuation) {
  char text[] = "Ab1;z-9";
  EXPECT_STREQ(Windows::strupr(text), "AB1;Z-9");
  EXPECT_STREQ(Windows::strlwr(text), "ab1;z-9");
}

TEST(CLibrary, ItoaWritesDecimalOrLowerHexAndRefusesOtherBases) {
  char buffer[12];
  EXPECT_STREQ(Windows::itoa(255, buffer, 16), "ff");
  EXPECT_STREQ(Windows::itoa(-42, buffer, 10), "-42");
  try {
    Windows::itoa(5, buffer, 2);
    FAIL() << "base 2 must throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Unknown base value.");
  }
}
