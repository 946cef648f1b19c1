// The game's calendar arithmetic.
#include "core/Date.h"

#include "core/Debug.h"

const char* const pShortMonthIDs[12] = {"JAN", "FEB", "MAR", "APR", "MAYS", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV",  "DEC"};
const char* const pMonthIDs[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                   "MAY",       "JUNE",     "JULY",     "AUGUST",
                                   "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

namespace {

// Both stay null until SetTickSource; CheckTickSource stands before each use.
CDate::StartDateSource gStartDateSource = nullptr;
CDate::TicksPerHourSource gTicksPerHourSource = nullptr;

// Hour counts are 32-bit and wrap as they fall rather than overflow.
int Wrap(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace

// Truncating division: a negative count gives fields that are zero or negative.
CDate& CDate::ConvertFromHours(int hours) {
  // Hour 16,728,586 gives year 1936 with 1,546 left, month 2 with 106 left, day 4, hour 10.
  year = static_cast<int16_t>(hours / HOURS_PER_YEAR);
  const int inYear = hours % HOURS_PER_YEAR;
  month = static_cast<int8_t>(inYear / HOURS_PER_MONTH);
  day = static_cast<int8_t>(inYear % HOURS_PER_MONTH / HOURS_PER_DAY);
  // Taken from the whole count, since a year and a month are both multiples of 24 hours.
  hour = static_cast<int8_t>(hours % HOURS_PER_DAY);
  return *this;
}

// The sum is made in 64 bits, so a large n wraps in Wrap instead of overflowing an int.
void CDate::AddHours(int n) { ConvertFromHours(Wrap(int64_t{GetHours()} + n)); }
void CDate::AddDays(int n) { ConvertFromHours(Wrap(GetHours() + int64_t{HOURS_PER_DAY} * n)); }
void CDate::AddMonths(int n) { ConvertFromHours(Wrap(GetHours() + int64_t{HOURS_PER_MONTH} * n)); }
// Month and day stay valid, as every year has the same length.
void CDate::AddYears(int n) { year = static_cast<int16_t>(year + n); }

CDate CDate::operator+(const CDate& other) const {
  CDate sum{};
  // No Wrap is needed: a 16-bit year keeps each count under 284 million, so two fit an int.
  return sum.ConvertFromHours(GetHours() + other.GetHours());
}

CDate CDate::operator-(const CDate& other) const {
  CDate difference{};
  return difference.ConvertFromHours(GetHours() - other.GetHours());
}

CDate& CDate::operator+=(const CDate& other) {
  return ConvertFromHours(GetHours() + other.GetHours());
}
CDate& CDate::operator-=(const CDate& other) {
  return ConvertFromHours(GetHours() - other.GetHours());
}

bool CDate::operator>=(const CDate& other) const { return !(other > *this); }

const char* CDate::GetMonthTag() const {
  // A date made from a negative count can hold a month outside the table: -720 hours gives month
  // -1.
  return month >= 0 && month < 12 ? pShortMonthIDs[static_cast<int>(month)] : "";
}

int CDate::ConvertToTicks(const CDate& start, int ticksPerHour) const {
  // At 10 ticks per hour, a date one day after the start gives 240.
  return Wrap(int64_t{GetHours() - start.GetHours()} * ticksPerHour);
}

CDate& CDate::ConvertFromTicks(int ticks, const CDate& start, int ticksPerHour) {
  if (ticksPerHour == 0) _AssertRelease("Date from timer ticks with 0 ticks per hour");
  // The assertion throws, so a zero never reaches this division. Part of an hour is dropped: 245
  // ticks at 10 per hour add 24 hours.
  return ConvertFromHours(Wrap(int64_t{ticks} / ticksPerHour + start.GetHours()));
}

void CDate::SetTickSource(StartDateSource startDate, TicksPerHourSource ticksPerHour) {
  gStartDateSource = startDate;
  gTicksPerHourSource = ticksPerHour;
}

namespace {

void CheckTickSource() {
  if (!gStartDateSource || !gTicksPerHourSource)
    _AssertRelease("Date and timer ticks converted without a clock");
}

}  // namespace

int CDate::ConvertToTicks() const {
  CheckTickSource();
  // Both sources are asked on each call, so a change of speed changes the result for the same
  // date.
  return ConvertToTicks(gStartDateSource(), gTicksPerHourSource());
}

CDate& CDate::ConvertFromTicks(int ticks) {
  CheckTickSource();
  return ConvertFromTicks(ticks, gStartDateSource(), gTicksPerHourSource());
}
