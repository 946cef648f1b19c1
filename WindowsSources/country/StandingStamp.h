#pragma once
// The count of the changes of what every country's trade reach reads of each other country: its
// capital and acting capital, its alliance, and its diplomacy's war flag. A diplomacy is only
// ever made or deleted with its flag, so a country's diplomacy changing moves the count too.
// What is worked out from them for all the countries holds while the count stays.
#include <cstdint>
#include <type_traits>

namespace StandingStamp {
inline uint64_t gStamp = 0;
inline void MarkChanged() { ++gStamp; }
}  // namespace StandingStamp

// A value that moves the stamp whenever it is made, changed or destroyed. Reads and writes as
// the value.
template <class T>
class CStanding {
 public:
  CStanding() { StandingStamp::MarkChanged(); }
  // A pointer is taken as it is given; a number only when said.
  explicit(!std::is_pointer_v<T>) CStanding(T value) : m_Value(value) {
    StandingStamp::MarkChanged();
  }
  CStanding(const CStanding& other) : m_Value(other.m_Value) { StandingStamp::MarkChanged(); }
  ~CStanding() { StandingStamp::MarkChanged(); }
  CStanding& operator=(const CStanding& other) { return *this = other.m_Value; }
  CStanding& operator=(T value) {
    if (value != m_Value) {
      m_Value = value;
      StandingStamp::MarkChanged();
    }
    return *this;
  }
  operator T() const { return m_Value; }
  T operator->() const { return m_Value; }

 private:
  T m_Value{};
};
