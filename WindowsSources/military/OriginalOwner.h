#pragma once
// A unit's original owner, with a count over every unit alive of the country ids they name.
#include <atomic>
#include <cstdint>

// Reads and writes as the plain id. Each value change, copy and destruction keeps the count, so
// a country that no unit names as its original owner is known at once to have no unit abroad.
class COriginalOwner {
 public:
  static constexpr int SLOTS = 186;  // the country ids; other values are kept but not counted

  COriginalOwner(int32_t country) : m_Country(country) { Count(m_Country, 1); }  // NOLINT
  COriginalOwner(const COriginalOwner& other) : COriginalOwner(other.m_Country) {}
  ~COriginalOwner() { Count(m_Country, -1); }

  COriginalOwner& operator=(const COriginalOwner& other) { return *this = other.m_Country; }
  COriginalOwner& operator=(int32_t country) {
    Count(m_Country, -1);
    m_Country = country;
    Count(m_Country, 1);
    return *this;
  }

  operator int32_t() const { return m_Country; }  // NOLINT

  // How many units alive name the country as their original owner; -1 for an id not counted.
  static int32_t UnitsNaming(int country) {
    if (country < 0 || country >= SLOTS) return -1;
    return s_Counts[country].load(std::memory_order_relaxed);
  }

 private:
  static void Count(int32_t country, int32_t delta) {
    if (country >= 0 && country < SLOTS)
      s_Counts[country].fetch_add(delta, std::memory_order_relaxed);
  }

  int32_t m_Country;
  inline static std::atomic<int32_t> s_Counts[SLOTS]{};
};
