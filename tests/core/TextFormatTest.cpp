// Tests of formatting with a text taken from data as the format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/TextFormat.h"

namespace {

// Covers the check of a format against its arguments and the bounded formatting that depends on
// it. FormatMatches compares the placeholders with a string holding one letter per argument: s for
// text, d for an integer, f for a floating value. FormatText returns true when they agree and
// formats; otherwise it returns false and copies the format as it stands.
TEST(TextFormatTest, PlaceholdersMustMatchTheArgumentsInNumberAndKind) {
  // %c, %ld and %hd count as d, whereas %Lf, %lf, %zu and %p are refused even beside a plausible
  // letter.
  const struct {
    const char* format;
    const char* kinds;
    bool fits;
  } cases[] = {
      {"plain text", "", true},
      {"100%% sure", "", true},
      {"%s has %d divisions", "sd", true},
      {"%-8.2f IC", "f", true},
      {"%05d", "d", true},
      {"%ld and %hd", "dd", true},
      {"%c", "d", true},
      {"%s", "", false},  // a placeholder without an argument
      {"%s %s", "s", false},
      {"%d", "s", false},  // an integer read from a text
      {"%s", "d", false},  // a text read from a number
      {"%f", "d", false},
      {"no placeholder", "d", false},  // an argument the text never takes
      {"%n", "d", false},              // writes through an argument
      {"%*d", "dd", false},
      {"%1$s", "s", false},
      {"%Lf", "f", false},
      {"%lf", "f", false},
      {"%zu", "d", false},
      {"%", "", false},
      {"%5", "d", false},
      {"%p", "d", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatMatches(c.format, c.kinds), c.fits) << c.format << " / " << c.kinds;
}

TEST(TextFormatTest, AFittingTextIsFormattedAsPrintfWould) {
  char buffer[128];
  EXPECT_TRUE(
      FormatText(buffer, sizeof(buffer), "%s: %d (%.1f%%) %c %x", "GER", 42, 12.25, 'Z', 255));
  EXPECT_STREQ(buffer, "GER: 42 (12.2%) Z ff");
  // The width 5 pads ab with three spaces, which follow the one written in the format.
  EXPECT_TRUE(FormatText(buffer, sizeof(buffer), "%ld %hd %5s|", 7L, static_cast<short>(3), "ab"));
  EXPECT_STREQ(buffer, "7 3    ab|");
}

TEST(TextFormatTest, ATextThatDoesNotFitIsShownUnformatted) {
  char buffer[64];
  // Too few arguments and the %n each rule this format out.
  EXPECT_FALSE(FormatText(buffer, sizeof(buffer), "%s%s%s%s%n", "a"));
  EXPECT_STREQ(buffer, "%s%s%s%s%n");
  EXPECT_FALSE(FormatText(buffer, sizeof(buffer), "%d", "text"));
  EXPECT_STREQ(buffer, "%d");
}

TEST(TextFormatTest, TheBufferIsNeverOverrunAndAlwaysTerminated) {
  char buffer[8];
  // Filled with x, so a missing terminator would show up in the comparisons.
  std::memset(buffer, 'x', sizeof(buffer));
  // Eight bytes hold seven characters and the terminator. The result is still true: it reports
  // matching placeholders, not that the whole text had room.
  EXPECT_TRUE(FormatText(buffer, sizeof(buffer), "%s and more", "a long text"));
  EXPECT_EQ(std::string(buffer), "a long ");
  EXPECT_TRUE(FormatText(buffer, sizeof(buffer), "%999999d", 1));
  EXPECT_EQ(std::strlen(buffer), sizeof(buffer) - 1);
  EXPECT_FALSE(FormatText(buffer, sizeof(buffer), "%d is too long", "x"));
  EXPECT_STREQ(buffer, "%d is t");
  // A null text argument prints as nothing.
  EXPECT_TRUE(FormatText(buffer, sizeof(buffer), "%s", static_cast<const char*>(nullptr)));
  EXPECT_STREQ(buffer, "");
}

}  // namespace
