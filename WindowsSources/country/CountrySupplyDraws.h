#pragma once
// Many draws of supplies at one province in one go, as the forces waiting to serve make them
// each hour, and the draws of a unit's divisions with the sources they found kept.
#include <cstddef>
#include <cstdint>

class CProvince;
class CVXCountry;

// Draws each daily amount in turn as country.DrawSupplies(amount, province, true) does.
void DrawSuppliesEach(CVXCountry& country, const float* daily, size_t count, CProvince& province);

// Where a country's draw at a province comes from.
enum class ESupplySource : uint8_t { Free, Fails, National, AllyCapital, Stockpile };

struct SSupplySource {
  ESupplySource kind = ESupplySource::National;
  CProvince* supplier = nullptr;
  CProvince* controllersOwn = nullptr;  // recorded too when the drawer holds the province
};

// The sources found by the draws of a country's units in its hour, for the next draws. Only a
// draw that empties a stockpile of supplies can move a supplier (the emptied pool sends the
// provinces it supplied to others): it forgets every source. Every draw on a stockpile counts in
// changes, since it changes what the unit's supply asks. Kept only while nothing but these draws
// happens.
struct SSupplyDrawMemos {
  struct SEntry {
    const CVXCountry* country = nullptr;
    const CProvince* province = nullptr;
    SSupplySource source;
  };
  static constexpr int kEntries = 4;
  SEntry entries[kEntries];
  int count = 0;
  int next = 0;          // the entry the next new source takes once all are used
  uint32_t changes = 0;  // draws on a stockpile, and draws made without these memos
  // A draw made elsewhere may have moved a supplier.
  void Forget() {
    count = 0;
    next = 0;
    ++changes;
  }
  // A draw on a stockpile that moved no supplier.
  void Drawn() { ++changes; }
};

// country.DrawSupplies(daily, province, take) and country.DrawOil(daily, recorded, province,
// take), with the source found by an earlier draw of the memos when it still holds.
bool DrawSuppliesRemembered(CVXCountry& country, float daily, CProvince& province, bool take,
                            SSupplyDrawMemos& memos);
bool DrawOilRemembered(CVXCountry& country, float daily, float recorded, CProvince& province,
                       bool take, SSupplyDrawMemos& memos);
