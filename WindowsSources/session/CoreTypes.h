/*
 * Defines the calendar date, the typed object ids and the base classes whose Update takes an
 * event. A CVXID pairs a type with a number, and the static GetObjectFromID functions turn such an
 * id into an object. Date arithmetic goes through one total of hours in a calendar of 12 months of
 * 30 days.
 */
#pragma once
// Stand-ins for the core ids and dates until they land: the byte layouts the event blocks rely on.
#include <cstdint>

struct CDate {
  int8_t hour = 0;
  int8_t day = 0;
  int8_t month = 0;
  int16_t year = 0;

  // Months and days count from 0: year 1, month 2, day 5, hour 7 gives 8640 + 1440 + 120 + 7 =
  // 10207.
  int HourCount() const { return year * 8640 + month * 720 + day * 24 + hour; }
  CDate& ConvertFromHours(int h) {
    year = static_cast<int16_t>(h / 8640);
    month = static_cast<int8_t>((h % 8640) / 720);
    day = static_cast<int8_t>((h % 8640 % 720) / 24);
    hour = static_cast<int8_t>(h % 24);
    return *this;
  }
  // Going through the total makes every carry work: year 1, month 11, day 29, hour 23 is 17279,
  // and one more hour, 17280, becomes year 2 with the other fields 0.
  void AddHours(int n) { ConvertFromHours(HourCount() + n); }
  bool operator>(const CDate& o) const {
    if (year != o.year) return year > o.year;
    if (month != o.month) return month > o.month;
    if (day != o.day) return day > o.day;
    return hour > o.hour;
  }
  bool operator>=(const CDate& o) const { return !(o > *this); }
  int ConvertToTicks() const;
};

class CVXID {
 public:
  CVXID() = default;
  CVXID(uint16_t t, uint32_t n) : type(t), number(n) {}
  bool operator==(const CVXID& o) const { return type == o.type && number == o.number; }
  uint16_t type = 0;
  uint32_t number = 0;
};
class DynamicID : public CVXID {
 public:
  using CVXID::CVXID;
};
using StaticID = CVXID;

extern const CVXID NOID, ALLID, ALLFRONTENDS, ALLSERVER, BASIC_SERVER, COMBAT_SERVER,
    UNIT_SERVER, LEADER_SERVER, INVESTMENT_SERVER, EVENT_SERVER, DIPLOMACY_SERVER,
    ALLCOUNTRIES, BASIC_CLIENT, TARGET_FROM_CONVOY;

class CVXEvent;
class CIdentity {
 public:
  virtual ~CIdentity() = default;
  virtual int Update(CVXEvent*) { return 0; }
  static CIdentity* GetObjectFromID(const CVXID&);
  CVXID m_ID;
};
class CVXStaticObject {
 public:
  virtual ~CVXStaticObject() = default;
  virtual int Update(CVXEvent*) { return 0; }
  static CVXStaticObject* GetObjectFromID(StaticID&);
};
class CVXDynamicObject {
 public:
  virtual ~CVXDynamicObject() = default;
  virtual int Update(CVXEvent*) { return 0; }
  static CVXDynamicObject* GetObjectFromID(const DynamicID&);
};
