#pragma once
// The report's first five pages: victory points by country, the victory-point provinces, the
// report country's provinces, its daily resource accounts and its convoys. Each builds its rows
// from the game state whenever it is shown, and ends with a totals row.
#include "reports/Table.h"

class CVXEYRCountryVPTable : public CVXTable {
 public:
  CVXEYRCountryVPTable();
  void Show() override;
  bool IsBottomLine() override { return true; }
};

class CVXEYRVPTable : public CVXTable {
 public:
  CVXEYRVPTable();
  void Show() override;
  bool IsBottomLine() override { return true; }
  void OnDoubleClick(CVXTableEntry* row) override;
};

class CVXEYRProvinceTable : public CVXTable {
 public:
  CVXEYRProvinceTable();
  void Show() override;
  bool IsBottomLine() override { return true; }
  void OnDoubleClick(CVXTableEntry* row) override;
};

class CVXEYRResourceTable : public CVXTable {
 public:
  CVXEYRResourceTable();
  void Show() override;
  bool IsBottomLine() override { return true; }
};

class CVXEYRConvoyTable : public CVXTable {
 public:
  CVXEYRConvoyTable();
  void Show() override;
  bool IsBottomLine() override { return true; }
  void OnDoubleClick(CVXTableEntry* row) override;
};

// A province row's double click: the province selected and shown in its window, the map
// centred on it, the table hidden.
void OpenProvinceRow(CVXTable* table, CVXTableEntry* row);
