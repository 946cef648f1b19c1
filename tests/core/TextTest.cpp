// Tests of the number parser and the text functions.
#include <gtest/gtest.h>

#include <cstring>

#include "core/Text.h"

// Checks number parsing and the copying functions, which keep within the target array and end it
// with a terminator. Parsing stops at the first character that cannot continue the number, and
// text without a number gives 0, as null does.
TEST(QlnAtof, ParsesDecimalNumbersInTheCLocale) {
  struct Case {
    const char* text;
    float value;
  };
  for (const Case& c :
       {Case{"1.5", 1.5f}, Case{"-0.25", -0.25f}, Case{"  42", 42.0f}, Case{"3.75;next", 3.75f},
        Case{"abc", 0.0f}, Case{"", 0.0f}, Case{"0.1", 0.1f}})
    EXPECT_EQ(qln_atof(c.text), c.value) << c.text;
  EXPECT_EQ(qln_atof(nullptr), 0.0f);
}

TEST(TextFunctions, UpperCaseCopyKeepsDigitsPunctuationAndHighBytes) {
  char target[32];
  toupperstring("Deutsches Reich 1936-b!\xe9", target);
  EXPECT_STREQ(target, "DEUTSCHES REICH 1936-B!\xe9");
  // The ends of the letter range and their neighbours.
  toupperstring("az`{AZ@[", target);
  EXPECT_STREQ(target, "AZ`{AZ@[");
  // Five bytes leave room for four letters and the terminator.
  char small[5];
  toupperstring("germany", small);
  EXPECT_STREQ(small, "GERM");
}

TEST(TextFunctions, UnicodeConversionsCopyUnchangedAndBounded) {
  char target[8];
  // The literal is split because a hex escape would take the following a as another digit.
  ConvertToUnicode(
      "Fran\xe7"
      "ais",
      target);
  EXPECT_STREQ(target,
               "Fran\xe7"
               "ai");
  char other[16];
  EXPECT_EQ(ConvertFromUnicode("abc", other), other);
  EXPECT_STREQ(other, "abc");
}
