// Tests of the Windows C library functions.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "WindowsCompat/stubs.h"

// The result is compared exactly, not just by its sign.
struct CompareCase {
  const char* a;
  const char* b;
  int result;
};

TEST(CLibrary, StricmpIgnoresCaseAndGivesMinusOneZeroOrOne) {
  // Bytes above 0x7F order as negative numbers, so 0xA7 comes before "alpha" and "a" after 0xC9.
  // They are not case-folded: 0xE9 and 0xC9 differ. The end of a text is handled apart from this:
  // the shorter text is lower even when the other goes on with such a byte.
  const CompareCase cases[] = {
      {"PROVINCE", "province", 0},
      {"", "a", -1},
      {"a", "", 1},
      {"abc", "ABD", -1},
      {"Zulu", "alpha", 1},
      {"", "", 0},
      {"\xA7"
       "Zulu",
       "alpha", -1},
      {"a", "\xC9", 1},
      {"\xE9", "\xC9", 1},
      {"", "\xA7", -1},
      {"ab\xE9", "ab", 1},
      {"AB", "ab\xE9", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Windows::stricmp(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(CLibrary, StrnicmpStopsAfterNCharacters) {
  EXPECT_EQ(Windows::strnicmp("GERmany", "germ", 4), 0);
  // The fifth step compares 'a' with the terminator of "germ", so the longer text is higher. With
  // a count of 0 nothing is compared and the texts are equal.
  EXPECT_EQ(Windows::strnicmp("GERmany", "germ", 5), 1);
  EXPECT_EQ(Windows::strnicmp("abc", "abd", 0), 0);
  EXPECT_EQ(Windows::strnicmp("ab", "ab\xE9", 3), -1);  // the shorter text is the lower
}

TEST(CLibrary, UpperAndLowerLeaveDigitsAndPunctuation) {
  // An array, not a pointer to a literal, because both functions change the text in place.
  char text[] = "Ab1;z-9";
  EXPECT_STREQ(Windows::strupr(text), "AB1;Z-9");
  EXPECT_STREQ(Windows::strlwr(text), "ab1;z-9");
}

TEST(CLibrary, ItoaWritesDecimalOrLowerHexAndRefusesOtherBases) {
  // Twelve bytes hold the longest decimal int, "-2147483648", and its terminator.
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

TEST(CLibrary, MulDivTruncatesTowardZeroInSinglePrecision) {
  struct Case {
    int a, b, c, result;
  };
  // 7 * 3 / 2 is 10.5 and gives 10, and the negative case gives -10, not -11. A zero divisor and a
  // result beyond int both give -1, which a caller cannot tell from a real -1. The product -65536
  // * 32768 is exactly the lowest int and still passes.
  const Case cases[] = {
      {7, 3, 2, 10},
      {-7, 3, 2, -10},
      {100, 100, 3, 3333},
      {640, 480, 640, 480},
      {1, 1, 0, -1},           // no division by zero
      {2000000000, 4, 1, -1},  // out of range
      {-2147483647 - 1, 1, 1, -2147483647 - 1},
      {-65536, 32768, 1, -2147483647 - 1},  // the lowest int
  };
  for (const auto& c : cases)
    EXPECT_EQ(Windows::MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(CLibrary, LstrcpynAlwaysTerminatesWithinN) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // The count includes the terminator: 5 leaves room for four letters, and the byte at index 4
  // ends the text.
  EXPECT_EQ(Windows::lstrcpynA(buffer, "province", 5), buffer);
  EXPECT_STREQ(buffer, "prov");
  EXPECT_EQ(buffer[5], 'x') << "nothing written past n";
  Windows::lstrcpynA(buffer, "ok", 8);
  EXPECT_STREQ(buffer, "ok");
  buffer[0] = 'y';
  // A count of 0 writes nothing, not even a terminator, so the marker 'y' survives.
  Windows::lstrcpynA(buffer, "abc", 0);
  EXPECT_EQ(buffer[0], 'y');
  char two[] = "ab";
  // The calls nest because the copy and the append return their destination. The buffer then holds
  // "abc" for the comparison below.
  EXPECT_EQ(Windows::lstrlenA(Windows::lstrcatA(Windows::lstrcpyA(buffer, two), "c")), 3);
  EXPECT_EQ(Windows::lstrcmpA(buffer, "abc"), 0);
}

TEST(CLibrary, WsprintfFormatsAndStopsAtTheWindowsLimit) {
  // The extra 16 bytes keep the first byte past the limit inside the array, where it can be
  // checked.
  char buffer[Windows::kWsprintfLimit + 16];
  EXPECT_EQ(Windows::wsprintfA(buffer, "%s-%d", "army", 12), 7);
  EXPECT_STREQ(buffer, "army-12");
  std::memset(buffer, 'x', sizeof buffer);
  const std::string longText(2000, 'a');
  EXPECT_EQ(Windows::wsprintfA(buffer, "%s", longText.c_str()), Windows::kWsprintfLimit - 1);
  EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(Windows::kWsprintfLimit - 1));
  EXPECT_EQ(buffer[Windows::kWsprintfLimit], 'x');
}

TEST(CLibrary, MultiByteToWideCharWritesOnlyWhatFits) {
  Windows::WCHAR wide[8];
  for (auto& w : wide) w = u'#';
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, "Paris", -1, wide, 8), 6)
      << "-1 counts the terminator";
  EXPECT_EQ(std::u16string(wide), u"Paris");
  // Three characters overwrite "Par" of the earlier "Paris", so "is" and the old terminator remain
  // behind them.
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, "Rom", 3, wide, 8), 3) << "a count short of the end";
  EXPECT_EQ(std::u16string(wide), u"Romis") << "no terminator of its own: the rest stays";
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, "Par\0is", 6, wide, 8), 4)
      << "the count covered a terminator";
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, "caf\xe9", -1, wide, 8), 5);
  EXPECT_EQ(std::u16string(wide), u"caf?");

  for (auto& w : wide) w = u'#';
  // Eight letters and a terminator need 9 places, one more than there are. Nothing is written and
  // the result is 2 * 8 + 2 = 18, so a result above the buffer size means failure.
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, "Belgrade", -1, wide, 8), 18)
      << "too small: 2 * length + 2";
  EXPECT_EQ(wide[0], u'#');
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, "Belgrade", -1, nullptr, 0), 18);
  const std::string longText(3000, 'q');
  EXPECT_EQ(Windows::MultiByteToWideChar(0, 0, longText.c_str(), -1, wide, 8), 6002);
}

TEST(CLibrary, WideCharToMultiByteGivesTheLengthAndStaysInTheBuffer) {
  char text[6];
  std::memset(text, 'x', sizeof text);
  // The terminator is added when there is room but is not counted: the buffer was filled with 'x',
  // yet the text ends after four letters.
  EXPECT_EQ(Windows::WideCharToMultiByte(0, 0, u"Oslo", 4, text, 6, nullptr, nullptr), 4);
  EXPECT_STREQ(text, "Oslo");
  EXPECT_EQ(Windows::WideCharToMultiByte(0, 0, u"Z\u00fcrich", -1, text, 6, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(text, 6), "Z?rich") << "fills the buffer, no room for a terminator";
  std::memset(text, 'x', sizeof text);
  // The result is the length needed, so a caller has to compare it with the buffer size to learn
  // that nothing was written.
  EXPECT_EQ(Windows::WideCharToMultiByte(0, 0, u"Stockholm", -1, text, 6, nullptr, nullptr), 9);
  EXPECT_EQ(text[0], 'x') << "too long: nothing written";
  EXPECT_EQ(Windows::WideCharToMultiByte(0, 0, nullptr, 3, text, 6, nullptr, nullptr), 0);

  // A count that takes in the terminator converts it too and counts it.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(Windows::WideCharToMultiByte(0, 0, u"Oslo", 5, text, 6, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(text, 5), std::string("Oslo\0", 5));
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(Windows::WideCharToMultiByte(0, 0, u"Rome", 5, text, 4, nullptr, nullptr), 5);
  EXPECT_EQ(text[0], 'x') << "with the terminator it does not fit";
}

TEST(WindowsStubs, ModuleNameAndStringsAreCutToTheBuffer) {
  char buffer[16];
  EXPECT_EQ(Windows::GetModuleFileNameA(nullptr, buffer, sizeof buffer), 10u);
  EXPECT_STREQ(buffer, ".\\game.exe");
  char small[5];
  // The result stays the full length of 10 although four characters fit, which is how a cut shows.
  // LoadStringA below returns the cut length instead.
  EXPECT_EQ(Windows::GetModuleFileNameA(nullptr, small, sizeof small), 10u);
  EXPECT_STREQ(small, ".\\ga");
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(
      Windows::GetModuleFileNameA(reinterpret_cast<Windows::HMODULE>(1), buffer, sizeof buffer),
      0u);
  EXPECT_STREQ(buffer, "untouched");

  EXPECT_EQ(Windows::LoadStringA(nullptr, 7, buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "mac_stub");
  EXPECT_EQ(Windows::LoadStringA(nullptr, 7, small, sizeof small), 4);
  EXPECT_STREQ(small, "mac_");
  EXPECT_STREQ(Windows::GetCommandLineA(), "game.app");
}

TEST(WindowsStubs, FixedRecordsAndResults) {
  Windows::MEMORYSTATUS status;
  // Filling with 0xff first proves that the zeros found afterwards were written by the call.
  std::memset(&status, 0xff, sizeof status);
  Windows::GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, 0u);
  EXPECT_EQ(status.dwTotalPhys, 536870912u);
  EXPECT_EQ(status.dwAvailPhys, 536870912u);
  EXPECT_EQ(status.dwTotalVirtual, 0u);

  Windows::WSADATA data;
  std::memset(&data, 0xff, sizeof data);
  EXPECT_EQ(Windows::WSAStartup(0x202, &data), 0);
  // 257 is 0x101, Winsock version 1.1, although 2.2 was asked for.
  EXPECT_EQ(data.wVersion, 257);
  EXPECT_EQ(data.szDescription[0], 0);

  EXPECT_EQ(Windows::MapVirtualKeyExA(0x41, 0, nullptr), 0x41u);
  // These handles are -1, not null, so a test for null does not catch them.
  EXPECT_EQ(reinterpret_cast<intptr_t>(Windows::LoadImageA(nullptr, "x", 0, 0, 0, 0)), -1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(Windows::GetFocus()), -1);
  Windows::WCHAR date[4] = {u'a', u'b'};
  Windows::wstrdate(date);
  EXPECT_EQ(date[0], u'\0');
  EXPECT_EQ(Windows::GetLastError(), 0u);
}

#include "WindowsCompat/TextCopy.h"

TEST(CLibrary, CopyTextCutsTerminatesAndTakesNull) {
  struct Case {
    const char* source;
    size_t size;
    const char* expected;
    size_t copied;
  };
  // The size counts the terminator: 4 copies three letters and 1 leaves room for the terminator
  // alone. A null source is treated as empty text.
  const Case cases[] = {
      {"hello", 16, "hello", 5},
      {"hello", 4, "hel", 3},
      {"hello", 1, "", 0},
      {nullptr, 8, "", 0},
  };
  for (const auto& c : cases) {
    // One byte more than the largest size, so the marker at index 16 exists.
    char buffer[17];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Kestrel::CopyText(buffer, c.size, c.source), c.copied);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the size";
  }
}
