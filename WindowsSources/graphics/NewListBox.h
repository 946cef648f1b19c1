#pragma once
// The scrolling list of the interface: entries of any height drawn one under the other in a
// rectangle, a scroll bar of two buttons, a knob and a painted track to its right, selection,
// mouse-over highlighting and word-wrapped text. The list owns its entries; its owner draws it
// and passes it every event.
#include <string>

#include "core/List.h"
#include "core/VXID.h"
#include "graphics/Drawable.h"

class CFont;
class CImage;
class CVXBtn;
class CNewListBox;

enum ListBoxType : int {
  LISTBOX_DEFAULT = 0,
  LISTBOX_MENU = 1,
  LISTBOX_FRONTEND = 2,
  LISTBOX_DARK = 3,
  LISTBOX_INVISIBLE = 4,
};

// The painted track: one colour per pixel column, pure green leaving the pixel as it is.
class CNewListBoxBar {
 public:
  explicit CNewListBoxBar(ListBoxType type);
  uint16_t colours[10];
  int32_t x = 0, y = 0, height = 0;
};

// The base of every row.
class CNewListBoxEntry : public CDrawable {
 public:
  CNewListBoxEntry();
  ~CNewListBoxEntry() override = default;

  virtual void SetHeight(int) {}
  virtual int GetHeight() { return 0; }
  virtual int GetWidth() { return 0; }
  virtual void HighlightOn(int) { _Highlighted = true; }
  virtual void HighlightOff() { _Highlighted = false; }
  virtual bool IsHighlighted() { return _Highlighted; }
  // Strictly inside: points on the left and top edges are outside.
  virtual bool Within(int x, int y) {
    return _X < x && x < _X + GetWidth() && _Y < y && y < _Y + GetHeight();
  }
  virtual bool IsSelectable() { return _Selectable; }
  virtual void SetSelectable(bool selectable) { _Selectable = selectable; }
  virtual void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }
  virtual int GetEntryType() { return 0; }
  virtual void OnDePrioritize() {}
  virtual const char* GetInstantRollover(int, int) { return nullptr; }
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }

  void SetDestinationImage(CImage* image) { _pDest = image; }
  CImage* GetDestinationImage() const;
  void SetVisibleRect(int left, int top, int right, int bottom) {
    _Visible[0] = left;
    _Visible[1] = top;
    _Visible[2] = right;
    _Visible[3] = bottom;
  }
  int GetX() const { return _X; }
  int GetY() const { return _Y; }
  bool IsSelected() const { return _Selected; }

  uint16_t _Colour = 0;
  int32_t _X = 0, _Y = 0;
  CImage* _pDest = nullptr;  // null: the back buffer
  bool _Highlighted = false;
  int32_t _Visible[4] = {};
  bool _Selectable = false;
  bool _Selected = false;
};

// One line of text, cut with "..." when wider than its width. Texts are kept whole, whatever
// their length.
class CNewListBoxString : public CNewListBoxEntry {
 public:
  CNewListBoxString(CFont* font, const char* text, int width, uint16_t colour, bool centred,
                    bool dropShadow);
  int Draw(CVXDrawType) override;
  void SetHeight(int height) override { _Height = height; }
  int GetHeight() override { return _Height; }
  int GetWidth() override { return _Width; }
  const char* GetShownText() const { return _Shown.c_str(); }
  const char* GetFullText() const { return _Full.c_str(); }
  void SetDropShadow(bool shadow) { _DropShadow = shadow; }

  bool _DropShadow;
  CFont* _pFont;
  std::string _Shown;
  int32_t _Height;
  std::string _Full;
  int32_t _Width;
  bool _Centred;
};

class CSelectableListBoxString : public CNewListBoxString {
 public:
  CSelectableListBoxString(CFont* font, const char* text, int width, int value, CVXID id);
  int Draw(CVXDrawType) override;

  int32_t _Value;
  CVXID _ID;
  bool _Enabled = false;
  uint16_t _HighlightColour;
};

// An empty row of a given height.
class CNewListBoxSpacer : public CNewListBoxEntry {
 public:
  explicit CNewListBoxSpacer(int height) : _Height(height) { SetSelectable(false); }
  int GetHeight() override { return _Height; }
  bool IsHighlighted() override { return false; }

 private:
  int32_t _Height;
};

class CNewListBoxDivider : public CNewListBoxEntry {
 public:
  CNewListBoxDivider(int height, int width, uint16_t colour);
  int Draw(CVXDrawType) override;
  int GetHeight() override { return _Height; }
  int GetWidth() override { return _Width; }
  bool IsHighlighted() override { return false; }
  int32_t _Height, _Width;
};

class CNewListBoxAdaptableDivider : public CNewListBoxEntry {
 public:
  CNewListBoxAdaptableDivider(int height, CNewListBox* list, uint16_t colour);
  int Draw(CVXDrawType) override;
  int GetHeight() override { return _Height; }
  int32_t _Height;
  CNewListBox* _pList;
};

class CNewListBox : public CList<CNewListBoxEntry*>, public CDrawable, public CInputable {
 public:
  using Node = CList<CNewListBoxEntry*>::Iterator;

  CNewListBox(int width, int height, ListBoxType type, int lineCount);
  ~CNewListBox() override;

  // Unlinking an entry also forgets it as the view, the selection or the prioritized entry.
  bool Remove(Iterator it) override;
  bool Remove(CNewListBoxEntry* entry) override { return Remove(Find(entry)); }
  void RemoveAll() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual void OnSelected(CNewListBoxEntry* entry) { SetSelection(entry); }
  virtual void MoveTo(int x, int y);
  int HandleInput(CVXInputEvent* event) override;
  virtual void SetSelection(CNewListBoxEntry* entry);
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int x, int y);

  // A new size; the scroll bar follows the right edge.
  void SetListSize(int width, int height) {
    _Width = width;
    _Height = height;
    MoveTo(_X, _Y);
  }
  void SetScrollBarPos(int x);
  void SetScrollBarPosRelative(int dx);
  void SetDestinationImage(CImage* image);
  void ModifyTextHeight(int delta);

  void AddText(const char* text, uint16_t colour);
  void AddText(const char* text);
  void AppendText(const char* text, uint16_t colour);
  void AppendText(const char* text);
  bool AddWord(std::string& word, std::string& line);
  bool AddAppendWord(std::string& word, std::string& line);
  void InsertLine(std::string& line);
  void InsertAppendLine(std::string& line);
  CSelectableListBoxString* AddString(const char* text, int value, bool enabled, const CVXID& id);
  // Appends an entry made by the owner, drawing into the list's image.
  void AddEntry(CNewListBoxEntry* entry);

  void SetNoSelection() { SetSelection(nullptr); }
  void ClearSelection() { _pSelected = nullptr; }
  CNewListBoxEntry* GetSelection() const { return _pSelected; }
  void DePrioritize();
  void SetPrioritized(CNewListBoxEntry* entry) { _pPrioritized = entry; }
  CNewListBoxEntry* GetPrioritized() const { return _pPrioritized; }

  void ScrollUp();
  void ScrollDown();
  bool CanScrollUp();
  bool CanScrollDown();
  void ResetPos();
  void ForceAlign();
  int GetTotalHeight();
  float GetCurrentPos();
  void SetCurrentPos(float position);
  CNewListBoxEntry* GetFirstShown() const { return _FirstShown.IsNone() ? nullptr : *_FirstShown; }
  // Makes the row of the iterator the first one shown.
  void SetFirstShown(Iterator it) { _FirstShown = it; }

  bool Within(int x, int y) const;
  bool WithinTrue(int x, int y);

  int GetX() const { return _X; }
  int GetY() const { return _Y; }
  int GetListWidth() const { return _Width; }
  int GetListHeight() const { return _Height; }
  CVXBtn* GetUpButton() const { return _pUp; }
  CVXBtn* GetDownButton() const { return _pDown; }
  CVXBtn* GetKnob() const { return _pKnob; }
  const CNewListBoxBar* GetTrack() const { return _pTrack; }
  CImage* GetDestinationImage() const;

  CFont* _pFont = nullptr;
  uint16_t _TextColour = 0xFFFF;
  bool _Centred = false;
  bool _DropShadow = true;
  bool _DeselectOnRelease = true;
  int32_t _EntryYOffset = 0;

 private:
  void LayOutScrollBar();
  void PlaceKnob();
  void PageTrack(bool up);
  int HeightBefore(Node node);

  CNewListBoxEntry* _pSelected = nullptr;
  CNewListBoxEntry* _pPrioritized = nullptr;
  int32_t _Height;
  int32_t _Width;
  int32_t _X = 0, _Y = 0;
  int32_t _ScrollBarX = 0;
  Node _FirstShown;
  CVXBtn* _pUp = nullptr;
  CVXBtn* _pDown = nullptr;
  CVXBtn* _pKnob = nullptr;
  CImage* _pDest = nullptr;
  CNewListBoxBar* _pTrack = nullptr;
  bool _Dragging = false;
  int32_t _DragOffset = 0;
  int32_t _LineCount;
};
