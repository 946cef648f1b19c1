#pragma once
// The report's page of every ship sunk so far, in the order they were sunk, with the division or
// country that sank it.
#include "reports/Table.h"

class CVXEYRSunkTable : public CVXTable {
 public:
  CVXEYRSunkTable();
  // The rows in the world's order: the page is not sorted when shown.
  void Show() override;
};
