// A report row: its cells, drawn in the table's columns over an alternate shading.
#include "reports/TableEntry.h"

#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "reports/Column.h"
#include "reports/Table.h"

// Draws one report row cell by cell at the column positions its table gives, so cells are matched
// to columns purely by their order in the list. Each completed draw flips a flag shared by all
// rows, which makes the stripes depend on rows being drawn in turn from a cleared flag.
bool CVXTableEntry::transp = false;

CVXTableEntry::CVXTableEntry(int cells, CFont* font, CVXTable* table, const CVXID& id)
    : CLBMObjectList<CVXColumn*>(cells), _pFont(font), _pTable(table), _ID(id) {
  SetSelectable(true);
}

CVXTableEntry::~CVXTableEntry() {
  for (int i = 0; i < _Count; ++i) delete _Items[i];
}

int CVXTableEntry::GetWidth() { return _pTable ? _pTable->GetColX(_Count) : 0; }

int CVXTableEntry::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  if (dest == nullptr || _pTable == nullptr) return 0;
  const int x = _X, y = _Y;
  if (transp) dest->GammaRect(CRect(x + 4, y + 2, x + _pTable->GetColX(_Count) + 1, y + 22), 6);
  transp = !transp;
  for (int i = 0; i < _Count; ++i) {
    CVXColumn* cell = _Items[i];
    if (cell == nullptr) continue;
    const int left = _pTable->GetColX(i), right = _pTable->GetColX(i + 1);
    cell->Refresh();
    int w = 0;
    if (CSprite* sprite = cell->GetSprite()) {
      sprite->SetDestinationImage(dest);
      sprite->DrawAt(x + left + 4, y + 2);
      w = sprite->GetWidth();
    }
    if (_pFont == nullptr) continue;
    // Text is clipped 3 short of the next column so a long name stays out of its neighbour. A
    // value follows its picture, or is centred: between columns at 210 and 310 it centres on x +
    // 260.
    if (!cell->IsValue()) {
      CRect clip(x, y, x + right - 3, y + 28);
      _pFont->Print(cell->GetText(), x + left + w + 5, y + 6, dest, 0, &clip);
    } else if (w > 0) {
      _pFont->Print(cell->GetText(), x + left + w + 3, y + 5, dest, 0);
    } else {
      _pFont->PrintCenter(cell->GetText(), x + (left + right) / 2, y + 5, dest, 0);
    }
  }
  return 0;
}
