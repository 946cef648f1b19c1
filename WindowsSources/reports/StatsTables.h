#pragma once
// The report's pages of the combat values of every division of the report country, one arm a
// page (land divisions, ships, air wings); and the division rows these pages share with the
// unit pages: which divisions make them and what a double click on one does.
#include <vector>

#include "reports/Table.h"

class CDivision;
class CVXCountry;

enum class EYRArm { Land, Naval, Air };

// The divisions of the arm's units in the country's unit list, then the force pool's divisions
// of the arm that are being redeployed.
std::vector<CDivision*> DivisionRows(CVXCountry* country, EYRArm arm);
// The division of the row shown: on the map in its window, or in the deployment window while
// its redeployment is due; nothing when it no longer exists.
void OpenDivisionRow(CVXTableEntry* row);

class CVXEYRArmyStatsTable : public CVXTable {
 public:
  CVXEYRArmyStatsTable();
  void Show() override;
  void OnDoubleClick(CVXTableEntry* row) override { OpenDivisionRow(row); }
};

class CVXEYRNavyStatsTable : public CVXTable {
 public:
  CVXEYRNavyStatsTable();
  void Show() override;
  void OnDoubleClick(CVXTableEntry* row) override { OpenDivisionRow(row); }
};

class CVXEYRAirStatsTable : public CVXTable {
 public:
  CVXEYRAirStatsTable();
  void Show() override;
  void OnDoubleClick(CVXTableEntry* row) override { OpenDivisionRow(row); }
};
