// Whether a country may move a slider of its domestic policy: the limits its ideology sets on
// freedom and the free market, and the one move a year.
#include "country/Country.h"
#include "politics/DomesticPolicy.h"

namespace {

// Upper and lower limits of the freedom and free-market sliders by ideology; -1 for none.
struct Limits {
  int freedomUpper, freedomLower, marketUpper, marketLower;
};
constexpr Limits kLimits[10] = {
    {2, -1, 6, -1},  // national socialist
    {3, -1, 6, -1},  // fascist
    {5, -1, 6, 0},   // paternal autocrat
    {8, 1, 9, 1},    // social conservative
    {-1, 6, -1, 4},  // market liberal
    {-1, 6, 8, 2},   // social liberal
    {9, 3, 6, -1},   // social democrat
    {6, -1, 6, -1},  // left-wing radical
    {3, -1, 4, -1},  // leninist
    {2, -1, 2, -1},  // stalinist
};

bool Refused(int value, int current, int upper, int lower) {
  if (upper >= 0 && value >= upper && !(value < current)) return true;
  if (lower >= 0 && value <= lower && !(value > current)) return true;
  return false;
}

}  // namespace

bool CVXCountry::CanChangePolicy(int slider, int value) const {
  if (value < 0 || value > 9) return false;
  const int ideology = GetGovernmentType();
  if (ideology >= 0 && ideology < 10) {
    const Limits& limits = kLimits[ideology];
    const int current = GetPolicy(slider);
    if (slider == POLICY_FREEDOM &&
        Refused(value, current, limits.freedomUpper, limits.freedomLower))
      return false;
    if (slider == POLICY_FREE_MARKET &&
        Refused(value, current, limits.marketUpper, limits.marketLower))
      return false;
  }
  return m_pDomesticPolicy != nullptr && m_pDomesticPolicy->CanBoost();
}
