#pragma once
// A sortable table page of the report: the title buttons (the selected one is the sort column),
// the rows in a list box, built by the concrete table when the page is shown and deleted when it
// is hidden, an optional totals row, the frame drawn of tile pictures, and the tool tips.
#include <cstdint>
#include <vector>

#include "core/VXID.h"
#include "reports/Page.h"
#include "reports/TableHeader.h"

class CNewListBox;
class CSprite;
class CVXMenuBtn;
class CVXTableEntry;

class CVXTable : public CVXPage {
 public:
  static constexpr int kMaxColumns = 255;

  CVXTable(const char* title, int listHeight);
  ~CVXTable() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // Sorts the rows the concrete table built, adds the totals row, selects the row remembered.
  void Show() override;
  // Remembers the selected row and deletes every row and the totals row.
  void Hide() override;
  // The table is centred on the page's x.
  int GetStartX() override { return _X - _TotalWidth / 2; }
  int GetStartY() override { return _Y; }
  const char* GetInstantRollover(int x, int y) override;
  void OnDoubleClick(CPoint point) override;
  void BuildRCDM(CPoint point) override;

  virtual bool IsBottomLine() { return false; }
  virtual void CreateBottomLine();
  virtual void OnDoubleClick(CVXTableEntry*) {}
  virtual void BuildRCDM(CVXTableEntry*) {}
  virtual const char* GetInstantRollover(CVXTableEntry*, int) { return nullptr; }

  // Adds a column at the right: its width grows to the title's where that is wider.
  void AddColumn(const char* title, bool centred, int width, const char* toolTip);
  // Orders the rows by the column, greatest first in the default direction.
  void Sort(int column);

  int GetColX(int column) const;
  int GetColumnCount() const { return _Columns; }
  int GetTotalWidth() const { return _TotalWidth; }
  int GetListHeight() const { return _ListHeight; }
  bool GetSortDirection() const { return _SortDirection; }
  CVXTableHeader& GetHeader() { return _Header; }
  CNewListBox* GetList() const { return _pList; }
  CVXTableEntry* GetBottomLine() const { return _pBottomLine; }
  // The rows in list order.
  std::vector<CVXTableEntry*> GetRows() const;

  // A row with room for one cell per column, in the row font; the caller fills and appends it.
  CVXTableEntry* NewRow(const CVXID& id = NOID);
  void AppendRow(CVXTableEntry* row);

 protected:
  void SetPageNumber(int page) { _PageNumber = page; }
  // A column titled by the text of a key, without tool tip.
  void AddTitle(const char* key, bool centred, int width);

 private:
  void PlaceButtons();
  void DrawFrame();
  // A tile at a point of the back buffer.
  void Tile(int tile, int x, int y);

  CVXTableHeader _Header;
  CVXTableEntry* _pBottomLine = nullptr;
  CNewListBox* _pList;
  int32_t _TotalWidth = 0;
  int32_t _ListHeight;
  bool _SortDirection = true;
  int32_t _ColX[kMaxColumns + 1] = {};
  int32_t _Columns = 0;
  char _Remembered[256] = {};
  uint32_t _RememberedID = 0;
  CSprite* _pSymbols = nullptr;
  CSprite* _Tiles[11];
  std::vector<CVXMenuBtn*> _HeaderButtons;
  std::vector<const char*> _ToolTips;
  // The sort column when the last press on a title began: a release on the same title reverses.
  int32_t _PressedFrom = -1;
};
