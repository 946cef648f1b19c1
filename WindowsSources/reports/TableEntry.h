#pragma once
// One row of a report table: its cells in column order (owned), the row font, the table that
// gives the column positions, the province the row stands for (province tables) and the id of
// the object it stands for.
#include <cstdint>

#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "reports/LBMObjectList.h"

class CFont;
class CVXColumn;
class CVXTable;

class CVXTableEntry : public CNewListBoxEntry, public CLBMObjectList<CVXColumn*> {
 public:
  CVXTableEntry(int cells, CFont* font, CVXTable* table, const CVXID& id);
  ~CVXTableEntry() override;

  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 20; }
  int GetWidth() override;
  void HighlightOn(int) override {}
  void HighlightOff() override {}

  const CVXID& GetID() const { return _ID; }
  int GetProvince() const { return _Province; }
  void SetProvince(int province) { _Province = province; }

  // Rows are shaded one in two while a table draws; the table clears it before its rows.
  static bool transp;

 private:
  CFont* _pFont;
  CVXTable* _pTable;
  int32_t _Province = 0;
  CVXID _ID;
};
