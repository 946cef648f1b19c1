#pragma once
// A group of connected land areas held by a computer-run country and its computer-run allies:
// the ground its strategic head balances its armies over.
#include "core/List.h"

class CProvince;
class CVXLandArea;
class CVXOwnerArea;

class CAlliedArea : public CList<CVXLandArea*> {
 public:
  explicit CAlliedArea(int country) : m_Country(country) {}
  ~CAlliedArea() override = default;

  bool IsPart(CVXOwnerArea* area) const;
  // Provinces, not areas.
  int GetSize() const override;
  int GetAreaCount() const { return CList<CVXLandArea*>::GetSize(); }
  bool IsWarZone() const;
  // The country that leads the fighting in it: the owner of its weightiest area.
  int CalcAreaLeader() const;
  // Every province of every area, area by area.
  void BuildProvinceList(CList<CProvince*>* list) const;
  int GetCountry() const { return m_Country; }

 private:
  int m_Country;
};
