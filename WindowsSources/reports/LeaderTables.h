#pragma once
// The report's pages of the report country's generals, admirals and air commanders: first those
// who command one of its units, then its active free leaders of the page's kind.
#include "military/Leader.h"
#include "reports/Table.h"

class CVXEYRLeadersTable : public CVXTable {
 public:
  CVXEYRLeadersTable(const char* title, CVXLeaderType type, int page);
  void Show() override;
  // A commander's row opens the leader window on him; a free leader's does nothing.
  void OnDoubleClick(CVXTableEntry* row) override;
  void AddLeader(CVXLeader* leader);

 private:
  CVXLeaderType _Type;
};

class CVXEYRArmyLeadersTable : public CVXEYRLeadersTable {
 public:
  CVXEYRArmyLeadersTable();
};

class CVXEYRNavyLeadersTable : public CVXEYRLeadersTable {
 public:
  CVXEYRNavyLeadersTable();
};

class CVXEYRAirLeadersTable : public CVXEYRLeadersTable {
 public:
  CVXEYRAirLeadersTable();
};
