// Tests of the calendar.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "core/Date.h"
#include "core/Debug.h"

namespace {

// Fields are stored as given, narrowed to 16 bits for the year and 8 for the rest, so Date(1936,
// 3, 35, 0) keeps its day 35. Normalised months run from 0 to 11 and days from 0 to 29.
CDate Date(int year, int month, int day, int hour) {
  CDate date{};
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int8_t>(month);
  date.day = static_cast<int8_t>(day);
  date.hour = static_cast<int8_t>(hour);
  return date;
}

// Compares field by field, not by hour count: day 35 of month 0 differs from day 5 of month 1,
// although both lie 840 hours into the year.
bool Same(const CDate& a, const CDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour;
}

// std::to_string takes the 8-bit fields as ints, so they print as numbers and not as characters.
std::string Text(const CDate& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) +
         " " + std::to_string(d.hour);
}

// On failure the arguments are evaluated a second time for the message, so they must give the same
// result twice. The macro ends without a semicolon so that a caller can stream more text after it.
#define EXPECT_DATE(actual, expected) \
  EXPECT_TRUE(Same(actual, expected)) << Text(actual) << " != " << Text(expected)

TEST(Date, SixBytesHourDayMonthFillYear) {
  const CDate date = Date(1938, 11, 29, 23);
  // 1938 is 0x0792, stored low byte first. The byte between month and year must be zero.
  const unsigned char expected[6] = {23, 29, 11, 0, 0x92, 0x07};
  EXPECT_EQ(std::memcmp(&date, expected, sizeof expected), 0);
}

// A year is 12 months of 30 days, or 8640 hours. 8639 splits into 11 * 720 + 29 * 24 + 23, and
// -8641 into -1 year with -1 hour left over.
TEST(Date, HourCountsAndTheirNormalisedFields) {
  struct Case {
    int hours;
    CDate fields;
  } cases[] = {
      {0, Date(0, 0, 0, 0)},     {23, Date(0, 0, 0, 23)},
      {24, Date(0, 0, 1, 0)},    {719, Date(0, 0, 29, 23)},
      {720, Date(0, 1, 0, 0)},   {8639, Date(0, 11, 29, 23)},
      {8640, Date(1, 0, 0, 0)},  {1936 * 8640 + 4 * 720 + 9 * 24 + 10, Date(1936, 4, 9, 10)},
      {-1, Date(0, 0, 0, -1)},  // truncating division: never a date before year 0
      {-25, Date(0, 0, -1, -1)}, {-8641, Date(-1, 0, 0, -1)},
  };
  for (const Case& c : cases) {
    // Starts with 7 in each field, so a field the conversion left alone would show.
    CDate date = Date(7, 7, 7, 7);
    EXPECT_DATE(date.ConvertFromHours(c.hours), c.fields);
    EXPECT_EQ(date.GetHours(), c.hours);
  }
  // Fields beyond their range still count at full weight: 8640 + 9360 + 840 + 30 = 18870 hours.
  EXPECT_EQ(Date(1, 13, 35, 30).GetHours(), 8640 + 13 * 720 + 35 * 24 + 30);
}

// Adding hours, days or months normalises the whole date even when n is 0, so day 35 of month 3
// becomes day 5 of month 4. Going back borrows: day 5 less 6 days is day 29 of the month before.
TEST(Date, AddingNormalises) {
  enum Op { Hours, Days, Months, Years };
  struct Case {
    CDate from;
    Op op;
    int n;
    CDate to;
  } cases[] = {
      {Date(1938, 11, 29, 23), Hours, 1, Date(1939, 0, 0, 0)},
      {Date(1939, 0, 0, 0), Hours, -1, Date(1938, 11, 29, 23)},
      {Date(1936, 3, 5, 12), Days, 30, Date(1936, 4, 5, 12)},
      {Date(1936, 3, 5, 12), Days, -6, Date(1936, 2, 29, 12)},
      {Date(1936, 3, 5, 12), Months, 12, Date(1937, 3, 5, 12)},
      {Date(1936, 11, 5, 12), Months, 1, Date(1937, 0, 5, 12)},
      {Date(1936, 3, 35, 0), Hours, 0, Date(1936, 4, 5, 0)},
      {Date(1936, 12, 0, 0), Days, 0, Date(1937, 0, 0, 0)},
      {Date(1936, 3, 5, 25), Months, 0, Date(1936, 3, 6, 1)},
      {Date(1936, 3, 5, 12), Years, 2, Date(1938, 3, 5, 12)},
      {Date(1936, 13, 35, 30), Years, 1, Date(1937, 13, 35, 30)},  // the year field only
      {Date(1936, 0, 0, 0), Years, -1, Date(1935, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    CDate date = c.from;
    switch (c.op) {
      case Hours: date.AddHours(c.n); break;
      case Days: date.AddDays(c.n); break;
      case Months: date.AddMonths(c.n); break;
      case Years: date.AddYears(c.n); break;
    }
    // The operation prints as its enum number, from 0 for hours to 3 for years.
    EXPECT_DATE(date, c.to) << " from " << Text(c.from) << " op " << c.op << " " << c.n;
  }
}

TEST(Date, SumsAndDifferencesAreHourCounts) {
  const CDate later = Date(1937, 2, 10, 10), earlier = Date(1936, 2, 10, 10);
  EXPECT_DATE(later - earlier, Date(1, 0, 0, 0));
  EXPECT_DATE(earlier - later, Date(-1, 0, 0, 0));
  // One month less one day less three hours: 720 - 24 - 3 = 693 hours, which is 28 days and 21
  // hours.
  EXPECT_DATE(Date(1936, 5, 3, 2) - Date(1936, 4, 4, 5), Date(0, 0, 28, 21));
  EXPECT_DATE(Date(1936, 0, 0, 0) - Date(1936, 0, 0, 1), Date(0, 0, 0, -1));
  EXPECT_DATE(Date(1938, 11, 29, 23) + Date(0, 0, 0, 1), Date(1939, 0, 0, 0));
  // Carries run through each field: 25 hours make a day and 1 hour, 31 days a month and 1 day, 13
  // months a year and 1 month.
  EXPECT_DATE(Date(1936, 6, 20, 20) + Date(1, 6, 10, 5), Date(1938, 1, 1, 1));
  EXPECT_DATE(later, Date(1937, 2, 10, 10));  // operands unchanged

  CDate date = Date(1936, 6, 20, 20);
  CDate& self = (date += Date(1, 6, 10, 5));
  EXPECT_EQ(&self, &date);
  EXPECT_DATE(date, Date(1938, 1, 1, 1));
  // Subtracting the same span gives back the starting fields because that date was already
  // normalised.
  EXPECT_EQ(&(date -= Date(1, 6, 10, 5)), &date);
  EXPECT_DATE(date, Date(1936, 6, 20, 20));
}

// The first field that differs decides. Day 35 of month 0 is 840 hours and month 1 only 720, yet
// the first is not greater, because the months are compared before the days.
TEST(Date, ComparisonsGoFromTheYearDown) {
  struct Case {
    CDate a, b;
    bool greater, greaterOrEqual;
  } cases[] = {
      {Date(1937, 0, 0, 0), Date(1936, 11, 29, 23), true, true},
      {Date(1936, 11, 29, 23), Date(1937, 0, 0, 0), false, false},
      {Date(1936, 5, 0, 0), Date(1936, 4, 29, 23), true, true},
      {Date(1936, 5, 6, 0), Date(1936, 5, 5, 23), true, true},
      {Date(1936, 5, 6, 7), Date(1936, 5, 6, 6), true, true},
      {Date(1936, 5, 6, 7), Date(1936, 5, 6, 7), false, true},
      {Date(1936, 5, 6, 6), Date(1936, 5, 6, 7), false, false},
      {Date(0, 0, 0, 0), Date(0, 0, 0, -1), true, true},  // signed fields
      {Date(-1, 0, 0, 0), Date(0, 0, 0, 0), false, false},
      {Date(1936, 0, 35, 0), Date(1936, 1, 0, 0), false, false},  // fields as they stand
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a > c.b, c.greater) << Text(c.a) << " > " << Text(c.b);
    EXPECT_EQ(c.a >= c.b, c.greaterOrEqual) << Text(c.a) << " >= " << Text(c.b);
  }
}

TEST(Date, MonthTagsAndDays) {
  const char* tags[12] = {"JAN", "FEB", "MAR", "APR", "MAYS", "JUN",
                          "JUL", "AUG", "SEP", "OCT", "NOV",  "DEC"};
  for (int month = 0; month < 12; ++month)
    EXPECT_STREQ(Date(1936, month, 0, 0).GetMonthTag(), tags[month]);
  // A month outside 0 to 11 gives an empty tag instead of an entry from beyond the table.
  EXPECT_STREQ(Date(1936, 12, 0, 0).GetMonthTag(), "");
  EXPECT_STREQ(Date(1936, -1, 0, 0).GetMonthTag(), "");
  EXPECT_STREQ(pMonthIDs[0], "JANUARY");
  EXPECT_STREQ(pMonthIDs[4], "MAY");
  EXPECT_STREQ(pMonthIDs[11], "DECEMBER");
  // Month 3 and hour 23 add nothing: the result is the day field alone.
  EXPECT_EQ(Date(1936, 3, 29, 23).GetJulianDays(), 29);
  EXPECT_EQ(Date(1936, 3, 0, 23).GetJulianDays(), 0);
}

// Ticks are the hours since the start date times the ticks per hour: one day at 100 is 24 * 100 =
// 2400, and one hour before the start at 2 is -2.
TEST(Date, TicksFromTheStartDateAtTheGivenSpeed) {
  const CDate start = Date(1936, 0, 0, 0);
  EXPECT_EQ(Date(1936, 0, 1, 0).ConvertToTicks(start, 100), 2400);
  EXPECT_EQ(Date(1936, 0, 1, 0).ConvertToTicks(start, 500), 12000);
  EXPECT_EQ(Date(1935, 11, 29, 23).ConvertToTicks(start, 2), -2);
  EXPECT_EQ(Date(1948, 11, 29, 23).ConvertToTicks(start, 500), (13 * 8640 - 1) * 500);

  struct Case {
    int ticks, ticksPerHour;
    CDate date;
  } cases[] = {
      {2400, 100, Date(1936, 0, 1, 0)},
      {2450, 100, Date(1936, 0, 1, 0)},  // the remainder is dropped
      {2499, 100, Date(1936, 0, 1, 0)},
      {2500, 100, Date(1936, 0, 1, 1)},
      {0, 66, Date(1936, 0, 0, 0)},
      {-150, 100, Date(1935, 11, 29, 23)},  // truncates toward zero: one hour back
      {8640 * 2, 2, Date(1937, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    CDate date = Date(1, 1, 1, 1);
    EXPECT_EQ(&date.ConvertFromTicks(c.ticks, start, c.ticksPerHour), &date);
    EXPECT_DATE(date, c.date) << " from " << c.ticks << " ticks at " << c.ticksPerHour;
  }
  CDate date{};
  // A speed of zero must raise the assertion before it is used as a divisor.
  EXPECT_THROW(date.ConvertFromTicks(10, start, 0), CReleaseAssertion);
}

// The clock's own source: the world's start date and the current speed.
CDate gStart;
// Both variables are read through the functions given to SetTickSource, so assigning to them
// changes the clock without setting the source again.
int gTicksPerHour;

TEST(Date, TicksUseTheClocksSource) {
  CDate date = Date(1936, 0, 1, 0);
  // With no source set, the forms without a start date throw. This relies on no earlier test
  // leaving a source behind.
  EXPECT_THROW(date.ConvertToTicks(), CReleaseAssertion);
  EXPECT_THROW(date.ConvertFromTicks(5), CReleaseAssertion);

  CDate::SetTickSource([]() -> CDate& { return gStart; }, []() { return gTicksPerHour; });
  gStart = Date(1936, 0, 0, 0);
  gTicksPerHour = 100;
  EXPECT_EQ(date.ConvertToTicks(), 2400);
  gTicksPerHour = 25;  // the speed at the moment of the call counts
  EXPECT_EQ(date.ConvertToTicks(), 600);
  gStart = Date(1936, 0, 0, 12);
  // Half a day after the new start: 12 hours at 25 ticks are 300.
  EXPECT_EQ(date.ConvertToTicks(), 300);
  EXPECT_DATE(date.ConvertFromTicks(600), Date(1936, 0, 1, 12));
  // The source is shared by all dates, so it is cleared for whichever test runs next.
  CDate::SetTickSource(nullptr, nullptr);
}

}  // namespace
