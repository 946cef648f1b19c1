// The report's sortable table: columns and their title buttons, sorting, the rows' life between
// showing and hiding, the totals row, the frame of tiles, events and tool tips.
#include "reports/Table.h"

#include <algorithm>
#include <cstdio>

#include "WindowsCompat/stubs.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "reports/Column.h"
#include "reports/TableEntry.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/event.h"

namespace {

// The values index both kTileFiles and _Tiles, so a new tile must take the same position in the
// enum and in the file list.
enum Tile : int {
  kUpperLeft = 0,
  kUpperCentre,
  kUpperRight,
  kLowerLeft,
  kLowerCentre,
  kLowerRight,
  kMiddleLeft,
  kMiddleRight,
  kLineV,
  kLineH,
  kCentre,
};

const char* const kTileFiles[11] = {
    "gfx\\interface\\eyr\\eyr_tablet_uleft.bmp",   "gfx\\interface\\eyr\\eyr_tablet_ucent.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_uright.bmp",  "gfx\\interface\\eyr\\eyr_tablet_lleft.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_lcenter.bmp", "gfx\\interface\\eyr\\eyr_tablet_lright.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_mleft.bmp",   "gfx\\interface\\eyr\\eyr_tablet_mright.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_linev.bmp",   "gfx\\interface\\eyr\\eyr_tablet_lineh.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_center.bmp"};

constexpr int kPageUp = 260;
constexpr int kPageDown = 261;
constexpr int kPageRows = 20;

// The cast is unchecked: call this only for an event whose type is already known to be a key
// event, as Update does.
int KeyOf(CVXEvent* event) {
  return static_cast<int>(static_cast<CVXInputEvent*>(event)->GetBlock()->key);
}

}  // namespace

// The header's font is set before any column exists because AddColumn measures titles with it.
CVXTable::CVXTable(const char* title, int listHeight)
    : CVXPage(title),
      _pList(new CNewListBox(944, listHeight, LISTBOX_DEFAULT, 0)),
      _ListHeight(listHeight) {
  _Header.SetFont(Font(kHeaderFont));
  for (int i = 0; i < 11; ++i) _Tiles[i] = new CSprite(kTileFiles[i]);
}

// Hide frees the rows through the list, so it must run before the list is deleted. Called from a
// destructor, it is this class's own version, never a derived one.
CVXTable::~CVXTable() {
  Hide();
  delete _pList;
  delete _pBottomLine;
  for (CSprite* tile : _Tiles) delete tile;
}

// The index one past the last column is allowed and gives the table's right edge; anything larger
// gives the same, and a negative index gives 0.
int CVXTable::GetColX(int column) const {
  if (column < 0) return 0;
  if (column > _Columns) column = _Columns;
  return _ColX[column];
}

// A column is never narrower than its title plus 12 pixels. For a title 40 pixels long, the widths
// 0 and 50 both give 52, while 120 stays 120. Once the table is full, further columns are silently
// dropped.
void CVXTable::AddColumn(const char* title, bool centred, int width, const char* toolTip) {
  if (_Columns >= kMaxColumns) return;
  const char* text = title ? title : "";
  CFont* font = _Header.GetFont();
  const int fitted = (font ? font->Length(text) : 0) + 12;
  const int w = width == 0 ? fitted : std::max(width, fitted);
  CVXMenuBtn* button = _Header.AddColumn(text, centred, w);
  _HeaderButtons.push_back(button);
  _ToolTips.push_back(toolTip);
  // _ColX holds edges, one more than there are columns: column i runs from _ColX[i] to _ColX[i +
  // 1], and the last edge is the total width.
  _ColX[_Columns + 1] = _ColX[_Columns] + w;
  ++_Columns;
  _TotalWidth = _ColX[_Columns];
  PlaceButtons();
}

void CVXTable::PlaceButtons() {
  // The table is centred: every column added moves its start.
  const int x = GetStartX(), y = GetStartY();
  for (int i = 0; i < static_cast<int>(_HeaderButtons.size()); ++i) {
    CVXMenuBtn* button = _HeaderButtons[i];
    // Centres the button on its column: with the table at 20, edges 100 and 200 and a button 60
    // wide, it starts at 20 + 150 - 30 = 140.
    const int bx = x + (_ColX[i] + _ColX[i + 1]) / 2 - button->GetWidth() / 2;
    button->SetGroupOffset(bx, y + 2);
    button->MoveTo(bx, y + 2);
  }
  // The reference writes straight into the header's rectangle, which ends at y + 23, just above
  // the list at y + 24.
  CRect& rect = _Header.GetRect();
  rect = CRect(x + _ColX[0] + 1, y + 1, x + _TotalWidth, y + 23);
}

std::vector<CVXTableEntry*> CVXTable::GetRows() const {
  std::vector<CVXTableEntry*> rows;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    rows.push_back(static_cast<CVXTableEntry*>(*it));
  return rows;
}

// The row belongs to the caller until AppendRow puts it in the list; from then on Hide deletes it.
CVXTableEntry* CVXTable::NewRow(const CVXID& id) {
  return new CVXTableEntry(_Columns, Font(kRowFont), this, id);
}

void CVXTable::AppendRow(CVXTableEntry* row) { _pList->AddEntry(row); }

void CVXTable::Sort(int column) {
  // Insertion before the first placed row a row beats: equal rows keep their order.
  std::vector<CVXTableEntry*> order;
  // Where > compares numbers, rows of 3, 7 and 5 grow as 3, then 7 3, then 7 5 3: the greatest
  // comes first. A row whose cell is null beats nothing and goes to the end.
  for (CVXTableEntry* row : GetRows()) {
    CVXColumn* cell = row->Get(column);
    auto at = order.end();
    for (auto it = order.begin(); it != order.end(); ++it) {
      CVXColumn* placed = (*it)->Get(column);
      if (cell != nullptr && placed != nullptr && *cell > *placed) {
        at = it;
        break;
      }
    }
    order.insert(at, row);
  }
  CNewListBoxEntry* selected = _pList->GetSelection();
  // Unlinking forgets the selection; the row objects stay alive.
  while (!_pList->IsEmpty()) _pList->Remove(_pList->Head());
  for (CVXTableEntry* row : order) {
    // The order is built once and the direction applied here: adding at the tail keeps it, adding
    // at the head turns it round, equal rows included.
    if (_SortDirection)
      _pList->AddTail(row);
    else
      _pList->AddHead(row);
  }
  if (selected != nullptr) _pList->SetSelection(selected);
  _pList->ResetPos();
}

// Derived pages add their rows first and call this last. The sort must precede the search below,
// since the row found also sets the scroll position.
void CVXTable::Show() {
  Sort(_Header.GetSelected());
  if (IsBottomLine()) CreateBottomLine();
  if (_Remembered[0] != '\0') {
    for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
      auto* row = static_cast<CVXTableEntry*>(*it);
      // Both the ID and the text of the first cell must agree, because pages may make rows without
      // an ID of their own. An empty row is passed over before its first cell is read.
      if (row->GetSize() == 0 || row->GetID().number != _RememberedID) continue;
      if (Windows::stricmp(row->Get(0)->GetText(), _Remembered) != 0) continue;
      _pList->SetSelection(row);
      _pList->SetFirstShown(it);
      _pList->ForceAlign();
      break;
    }
  }
  // Forgotten whether or not the row was found, so that an old selection can't come back at a
  // later showing.
  _Remembered[0] = '\0';
  _RememberedID = 0;
}

// Rows live only while the page is shown. The selected one is remembered by text and ID, not by
// pointer, since the next Show works on new row objects.
void CVXTable::Hide() {
  _Remembered[0] = '\0';
  auto* selected = static_cast<CVXTableEntry*>(_pList->GetSelection());
  if (selected != nullptr && selected->GetSize() > 0) {
    std::snprintf(_Remembered, sizeof _Remembered, "%s", selected->Get(0)->GetText());
    _RememberedID = selected->GetID().number;
  }
  // The pointers are collected before the list is emptied; afterwards nothing else would lead to
  // the rows that have to be deleted.
  std::vector<CVXTableEntry*> rows = GetRows();
  _pList->ClearSelection();
  while (!_pList->IsEmpty()) _pList->Remove(_pList->Head());
  for (CVXTableEntry* row : rows) delete row;
  _pList->ResetPos();
  delete _pBottomLine;
  // Reset to null because Hide may run again, at the latest from the destructor, and would delete
  // the row twice.
  _pBottomLine = nullptr;
}

void CVXTable::CreateBottomLine() {
  delete _pBottomLine;
  _pBottomLine = new CVXTableEntry(_Columns, Font(kHeaderFont), this, NOID);
  std::vector<CVXTableEntry*> rows = GetRows();
  // With no rows the totals row stays without cells, and the division by the count below is never
  // reached.
  if (rows.empty()) return;
  const float count = static_cast<float>(rows.size());
  std::vector<float> sums(static_cast<size_t>(_Columns), 0.0f);
  for (CVXTableEntry* row : rows)
    for (int i = 0; i < _Columns && i < row->GetSize(); ++i) {
      CVXColumn* cell = row->Get(i);
      // Percentages are averaged and other values added up: 30, 60 and 90 in three rows give 10 +
      // 20 + 30 = 60, not 180.
      sums[i] += cell->IsPercent() ? cell->GetValue() / count : cell->GetValue();
    }
  // The first row stands for the whole table: the kind of its cells decides how each column's
  // total is shown, so a column must hold one kind of cell throughout.
  CVXTableEntry* model = rows.front();
  for (int i = 0; i < _Columns; ++i) {
    CVXColumn* cell = model->Get(i);
    CVXColumn* total;
    // A column without values gets a blank cell to keep the places, except that the first one
    // carries the word for the total.
    if (cell == nullptr || !cell->IsValue())
      total = new CVXStringColumn(i == 0 ? TextStrings.GetString("EYRTOTAL") : nullptr);
    else if (cell->IsMoney())
      total = new CVXMoneyColumn(sums[i]);
    else if (cell->IsPercent())
      total = new CVXPercentColumn(sums[i]);
    else
      total = new CVXNumericalColumn(sums[i]);
    _pBottomLine->AddTail(total);
  }
}

// Events go to the header first, then to the page keys, and to the list only if neither took them;
// 3 reports an event as taken.
int CVXTable::Update(CVXEvent* event) {
  const int x = GetStartX(), y = GetStartY();
  _pList->MoveTo(x, y + 24);
  _pList->SetScrollBarPos(_TotalWidth + x + 16);
  const int type = event->GetType();
  // Read before the header sees the event, which may change the selection.
  const int before = _Header.GetSelected();
  const int header = _Header.Update(event);
  // The press only notes the old column; sorting waits for the release.
  if (header == 3 && type == _CVXEVT_MOUSELBDOWN_) _PressedFrom = before;
  if (header == 3 && type == _CVXEVT_MOUSELBUP_) {
    // The group takes its new selection on the press: compare with the one before it.
    const int from = _PressedFrom >= 0 ? _PressedFrom : before;
    _PressedFrom = -1;
    // A second click on the sorted column turns the direction round. A click on another column
    // keeps the present direction.
    if (_Header.GetSelected() == from) _SortDirection = !_SortDirection;
    Sort(_Header.GetSelected());
    return 3;
  }
  if (type == _CVXEVT_KEYUP_) {
    const int key = KeyOf(event);
    // One key release scrolls twenty steps, and the list itself doesn't get the event.
    if (key == kPageUp || key == kPageDown) {
      for (int i = 0; i < kPageRows; ++i)
        key == kPageUp ? _pList->ScrollUp() : _pList->ScrollDown();
      return 3;
    }
  }
  return _pList->Update(event);
}

void CVXTable::Tile(int tile, int x, int y) {
  CSprite* sprite = _Tiles[tile];
  if (sprite == nullptr) return;
  sprite->SetDestinationImage(nullptr);
  sprite->DrawAt(x, y);
}

// Later steps paint over earlier ones: page number, rows, header, and the frame on top of them
// all.
int CVXTable::Draw(CVXDrawType type) {
  const int x = GetStartX(), y = GetStartY();
  _pList->MoveTo(x, y + 24);
  _pList->SetScrollBarPos(_TotalWidth + x + 16);
  CVXPage::Draw(type);
  // The flag is shared by all rows, so it is reset before the list draws and again before the
  // totals row.
  CVXTableEntry::transp = false;
  _pList->Draw(type);
  if (CImage* back = CVideo::pBackBuffer) {
    const CRect& r = _Header.GetRect();
    // The strip behind the titles is changed before the header is drawn, so the titles themselves
    // keep their colours.
    back->GammaRect(CRect(r.left + 2, r.top + 1, r.right, r.bottom), 6);
  }
  _Header.MoveToAll(0, 0);
  _Header.Draw(type);
  DrawFrame();
  return 0;
}

void CVXTable::DrawFrame() {
  const int X = GetStartX(), Y = GetStartY(), W = _TotalWidth;
  // Tile sizes are the steps of the loops below; the floor of 1 keeps a size of 0 from making them
  // endless.
  const int V = _Tiles[kLineV] ? std::max(_Tiles[kLineV]->GetHeight(), 1) : 1;
  const int L = _Tiles[kLineH] ? std::max(_Tiles[kLineH]->GetWidth(), 1) : 1;
  const bool bottom = IsBottomLine();
  const int H = bottom ? 20 : 0;
  // The lower edge: with Y at 128 and a list 540 high it is 692, or 712 with the 20 pixels of the
  // totals row.
  const int B = Y + _ListHeight + 24 + H;
  if (bottom) {
    for (int ty = B - H + V; ty < B; ty += V) {
      Tile(kLineV, X, ty);
      Tile(kLineV, X + W, ty);
    }
    if (_pBottomLine != nullptr) {
      _pBottomLine->MoveTo(X, B - 19);
      CVXTableEntry::transp = false;
      _pBottomLine->Draw(DRAW_NORMAL);
    }
  }
  // Vertical tiles 1 to 4 run beside the header; the place at 5 * V is left for the line under it,
  // and the sides go on from 6 * V.
  for (int k = 1; k <= 4; ++k) {
    Tile(kLineV, X, Y + k * V);
    Tile(kLineV, X + W, Y + k * V);
  }
  for (int ty = Y + 6 * V; ty < B - H; ty += V) {
    Tile(kLineV, X, ty);
    Tile(kLineV, X + W, ty);
  }
  Tile(kUpperLeft, X, Y);
  Tile(kUpperRight, X + W, Y);
  Tile(kLowerLeft, X, B);
  Tile(kLowerRight, X + W, B);
  for (int i = 0; i < _Columns; ++i) {
    // Starts one tile in, since the corner or junction piece takes the column's first place.
    for (int tx = X + _ColX[i] + L; tx < X + _ColX[i + 1]; tx += L) {
      Tile(kLineH, tx, Y);
      Tile(kLineH, tx, Y + 5 * V);
      Tile(kLineH, tx, B);
      if (bottom) Tile(kLineH, tx, B - H);
    }
    // The left edge of the first column is the outer frame, which is already drawn.
    if (i == 0) continue;
    for (int ty = Y + V; ty < B; ty += V) Tile(kLineV, X + _ColX[i], ty);
    Tile(kUpperCentre, X + _ColX[i], Y);
    Tile(kLowerCentre, X + _ColX[i], B);
    // Junctions are drawn after the column's vertical line, which runs through these places and
    // would otherwise cover them.
    Tile(kCentre, X + _ColX[i], Y + 5 * V);
    if (bottom) Tile(kCentre, X + _ColX[i], B - H);
  }
  Tile(kMiddleLeft, X, Y + 5 * V);
  Tile(kMiddleRight, X + W, Y + 5 * V);
  if (bottom) {
    Tile(kMiddleLeft, X, B - H);
    Tile(kMiddleRight, X + W, B - H);
  }
}

const char* CVXTable::GetInstantRollover(int x, int y) {
  const int Y = GetStartY();
  // Points below the list, the totals row among them, have no tool tip.
  if (y >= Y + _ListHeight + 24) return nullptr;
  for (CVXTableEntry* row : GetRows()) {
    const int rx = row->GetX(), ry = row->GetY();
    if (y < ry || y > ry + 20 + 4) continue;
    // The last pixels of a column belong to no cell: with edges at 120 and 240 from the row's
    // start, offsets 120 to 237 match. The text comes from the overload that takes a row and a
    // column.
    for (int i = 0; i < row->GetSize() && i < _Columns; ++i)
      if (rx + _ColX[i] <= x && x <= rx + _ColX[i + 1] - 3) return GetInstantRollover(row, i);
  }
  // One shared buffer for the text of a title's tool tip.
  static char text[600];
  const std::vector<std::string>& titles = _Header.GetTitles();
  for (size_t i = 0; i < _HeaderButtons.size(); ++i) {
    CVXMenuBtn* button = _HeaderButtons[i];
    if (!button->Within(x, y)) continue;
    // A column's title wins over its own tool tip, which is used only where the title is empty.
    // The text returned stays valid until the next call that builds one, so a caller who keeps it
    // must copy it.
    if (i < titles.size() && !titles[i].empty()) {
      std::snprintf(text, sizeof text, "%s %s", TextStrings.GetString("EYRSORTBY"),
                    titles[i].c_str());
      return text;
    }
    if (_ToolTips[i] != nullptr) return _ToolTips[i];
  }
  return nullptr;
}

void CVXTable::OnDoubleClick(CPoint point) {
  // The list's area is tested first, so a double click on the header or the totals row never opens
  // a row.
  if (!_pList->Within(point.x, point.y)) return;
  for (CVXTableEntry* row : GetRows())
    if (row->Within(point.x, point.y)) {
      // The search ends with the first row hit, and the rows aren't touched after its handler has
      // run.
      OnDoubleClick(row);
      return;
    }
}

void CVXTable::BuildRCDM(CPoint point) {
  for (CVXTableEntry* row : GetRows())
    if (row->Within(point.x, point.y)) BuildRCDM(row);
}

// The key is looked up in the game's texts, and the title then sets the least width. No tool tip
// is given, so one appears only through the title.
void CVXTable::AddTitle(const char* key, bool centred, int width) {
  AddColumn(TextStrings.GetString(key), centred, width, nullptr);
}
