#pragma once
// The game's calendar: every month 30 days, every year 12 months, so a year has 8,640 hours.
// All arithmetic goes through the count of hours since year 0 and normalises back into fields.
#include <cstddef>
#include <cstdint>

class CVXParser;
class CLScript;

constexpr int HOURS_PER_DAY = 24;
constexpr int HOURS_PER_MONTH = 720;
constexpr int HOURS_PER_YEAR = 8640;

// Keys of the month names in the text database, indexed by month 0-11 (May's short key is "MAYS").
extern const char* const pShortMonthIDs[12];
extern const char* const pMonthIDs[12];

// A plain value: no constructor, its owner zeroes or copies it (CDate{} zeroes the fill byte
// too). Six bytes in event blocks and files: hour, day, month, one fill byte, year. Day and
// month count from 0.
class CDate {
 public:
  // year × 8,640 + month × 720 + day × 24 + hour
  int GetHours() const {
    return year * HOURS_PER_YEAR + month * HOURS_PER_MONTH + day * HOURS_PER_DAY + hour;
  }
  CDate& ConvertFromHours(int hours);

  void AddHours(int n);
  void AddDays(int n);
  void AddMonths(int n);
  void AddYears(int n);  // the year field only; nothing is normalised

  // Sums and differences of hour counts; a difference is a duration in whole years, months,
  // days and hours.
  CDate operator+(const CDate& other) const;
  CDate operator-(const CDate& other) const;
  CDate& operator+=(const CDate& other);
  CDate& operator-=(const CDate& other);

  // Field by field from the year down; these do not normalise, so they order normalised dates.
  // Inline: the computer players compare dates in their loops over every country.
  bool operator>(const CDate& other) const {
    if (year != other.year) return year > other.year;
    if (month != other.month) return month > other.month;
    if (day != other.day) return day > other.day;
    return hour > other.hour;
  }
  bool operator>=(const CDate& other) const;

  int GetJulianDays() const { return day; }
  // The month's short key; an empty key for a month outside 0-11.
  const char* GetMonthTag() const;
  // The month's name in the chosen language; written by the text database.
  const char* GetMonthName() const;

  // Timer ticks between the game's start date and this date at the clock's current speed.
  int ConvertToTicks() const;
  CDate& ConvertFromTicks(int ticks);
  // The same with the start date and ticks per game hour given.
  int ConvertToTicks(const CDate& start, int ticksPerHour) const;
  CDate& ConvertFromTicks(int ticks, const CDate& start, int ticksPerHour);

  // The clock and the world state install where the start date and the current ticks per game
  // hour come from.
  using StartDateSource = CDate& (*)();
  using TicksPerHourSource = int (*)();
  static void SetTickSource(StartDateSource startDate, TicksPerHourSource ticksPerHour);

  // Script form: a block of year, month, day and hour. Written by the script code.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const;
  void SetScript(CLScript*) {}

  int8_t hour;
  int8_t day;
  int8_t month;
  int16_t year;  // as shown: 1936 is 1936
};
static_assert(sizeof(CDate) == 6);
static_assert(offsetof(CDate, hour) == 0 && offsetof(CDate, day) == 1 &&
              offsetof(CDate, month) == 2 && offsetof(CDate, year) == 4);
