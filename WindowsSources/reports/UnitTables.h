#pragma once
// The report's unit pages (every division of the report country of one arm with its unit, place,
// strength, organisation and upgrade state) and comparison pages (the divisions of every country
// counted by type).
#include "reports/StatsTables.h"

class CVXEYRArmyTable : public CVXTable {
 public:
  CVXEYRArmyTable();
  void Show() override;
  void OnDoubleClick(CVXTableEntry* row) override { OpenDivisionRow(row); }
};

class CVXEYRNavyTable : public CVXTable {
 public:
  CVXEYRNavyTable();
  void Show() override;
  void OnDoubleClick(CVXTableEntry* row) override { OpenDivisionRow(row); }
};

class CVXEYRAirTable : public CVXTable {
 public:
  CVXEYRAirTable();
  void Show() override;
  void OnDoubleClick(CVXTableEntry* row) override { OpenDivisionRow(row); }
};

// A count column per division type of the arm, then the arm's total.
class CVXEYRCompareTable : public CVXTable {
 public:
  CVXEYRCompareTable(const char* title, EYRArm arm, int page);
  void Show() override;

 private:
  EYRArm _Arm;
  std::vector<int> _Types;
};

class CVXEYRCompareArmyTable : public CVXEYRCompareTable {
 public:
  CVXEYRCompareArmyTable();
};

class CVXEYRCompareNavyTable : public CVXEYRCompareTable {
 public:
  CVXEYRCompareNavyTable();
};

class CVXEYRCompareAirTable : public CVXEYRCompareTable {
 public:
  CVXEYRCompareAirTable();
};
