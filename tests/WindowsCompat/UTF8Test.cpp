// Tests of the UTF-8 conversions.
#include <gtest/gtest.h>

#include <string>

#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UTF8.h"

namespace {

char32_t decodeOne(std::string const& text, size_t& used) {
  used = 0;
  return Kestrel::nextCodePoint(text, used);
}

}  // namespace

TEST(UTF8, DecodesOnlyShortestFormsOfRealCharacters) {
  struct Case {
    const char* text;
    char32_t code;
    size_t used;
  };
  for (const Case& c :
       {Case{"A", U'A', 1}, Case{"\xc3\xa9", 0xE9, 2}, Case{"\xe2\x82\xac", 0x20AC, 3},
        Case{"\xf0\x9f\x98\x80", 0x1F600, 4}, Case{"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
        // Longer forms of "/", NUL and "." than needed.
        Case{"\xc0\xaf", Kestrel::kBadUTF8, 2}, Case{"\xc1\xbf", Kestrel::kBadUTF8, 2},
        Case{"\xc0\x80", Kestrel::kBadUTF8, 2}, Case{"\xe0\x80\xae", Kestrel::kBadUTF8, 3},
        Case{"\xf0\x80\x80\xaf", Kestrel::kBadUTF8, 4},
        // Surrogate halves and code points past U+10FFFF.
        Case{"\xed\xa0\x80", Kestrel::kBadUTF8, 3}, Case{"\xf4\x90\x80\x80", Kestrel::kBadUTF8, 4},
        // A cut sequence and a lone continuation byte.
        Case{"\xe2\x82", Kestrel::kBadUTF8, 2}, Case{"\x80", Kestrel::kBadUTF8, 1}}) {
    size_t used = 0;
    EXPECT_EQ(decodeOne(c.text, used), c.code) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
  std::string encoded;
  for (char32_t code : {U'A', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}})
    Kestrel::appendUTF8(encoded, code);
  EXPECT_EQ(encoded, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

// A name on disk that spells separators in a longer form must not become a path that climbs.
TEST(UTF8, DiskNamesWithLongerFormsStayAsTheyAre) {
  const char* sneaky =
      "..\xc0\xaf..\xc0\xaf"
      "etc";
  EXPECT_EQ(Windows::GetGameSuitablePath(sneaky), sneaky);
}
