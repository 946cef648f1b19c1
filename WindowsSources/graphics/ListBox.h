#pragma once
// The older text list of the interface: a header line over a column of word-wrapped text lines
// with colour codes, an optional scroll bar, a selected and a hovered line. Texts are kept in
// growable strings, so no text of any length overruns the box.
#include <string>
#include <vector>

#include "core/VXID.h"
#include "graphics/Drawable.h"

class CFont;
class CImage;
class CVXBtn;

class CListBox : public CDrawable {
 public:
  // The draw-list priority of a box that asks to be on the display list.
  static constexpr int kDisplayPriority = 8999;

  CListBox(int x, int y, int width, int lines, const char* title, CFont* font1, CFont* font2,
           const char* downImage, const char* upImage, bool displayList);
  CListBox(int x, int y, int width, int lines, const char* title, CFont* font1, CFont* font2,
           const char* downImage, const char* upImage, const char* knobImage);
  ~CListBox() override;

  void Init(int x, int y, int width, int lines, const char* title, CFont* font1, CFont* font2,
            const char* downImage, const char* upImage, const char* knobImage, bool displayList);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  // Wraps a text to the box width; each line starts with the prefix.
  void AddText(const char* text, const char* prefix, bool keepScroll);
  // One line; a null original stores the text itself as the original.
  void AddString(const char* text, int id, bool selectable, const CVXID& objectId,
                 const char* original);
  // One selectable line cut with "..." to the box width less 30 pixels; the original is whole.
  void AddStringAndScale(const char* text, int id, const CVXID& objectId);
  void RemoveString(int id);
  void RemoveString(CVXID objectId);

  // Original text of line n counted from 1 (n of 1 or less gives the first); null when there
  // is no such line.
  const char* GetString(int n) const;
  void SetId(int n, int id);
  int GetSelected() const;
  const char* GetSelectedString() const;
  CVXID GetSelectedCVXID() const;
  const char* GetOverOriginalString() const;

  void SetHeight(int height);
  void Reposition(int x, int y);
  // Where the destination image lies on the screen.
  void MoveTo(int x, int y) {
    _OffsetX = x;
    _OffsetY = y;
  }
  void SetDestinationImage(CImage* image);
  // Not offered by this box: reports so and gives 0.
  int GetDir(char* path, char* pattern);

  void SetCenterOnImage(bool centre) { _CenterOnImage = centre; }
  void SetCenterHeader(bool centre) { _CenterHeader = centre; }
  void SetCenteredLines(bool centred) { _CenteredLines = centred; }
  void SetHighlight(bool highlight) { _Highlight = highlight; }

  int GetCount() const { return static_cast<int>(_Lines.size()); }
  int GetFirstShown() const { return _FirstShown; }
  void SetFirstShown(int line) { _FirstShown = line; }
  int GetVisibleLines() const { return _VisibleLines; }
  int GetLineHeight() const { return _LineHeight; }
  bool IsScrollBarShown() const { return _ScrollBarShown; }
  bool IsDoubleClicked() const { return _DoubleClicked; }
  int GetSelectedLine() const { return _Selected; }
  int GetHoveredLine() const { return _Hovered; }
  bool IsCenteredLines() const { return _CenteredLines; }
  bool IsHighlight() const { return _Highlight; }
  int GetLeft() const { return _Left; }
  int GetTop() const { return _Top; }
  int GetRight() const { return _Right; }
  int GetBottom() const { return _Bottom; }
  // The shown text of line n counted from 0; null past the end.
  const char* GetShownText(int n) const;
  // The y of the i-th shown row in the destination image.
  int RowY(int i) const;
  CVXBtn* GetUpButton() const { return _pUp; }
  CVXBtn* GetDownButton() const { return _pDown; }
  CVXBtn* GetKnob() const { return _pKnob; }

 private:
  struct Line {
    std::string shown;
    std::string original;
    int id = 0;
    CVXID objectId{};
    bool selectable = false;
  };

  CImage* Dest() const;
  int MaxFirst() const;
  void ClampFirst();
  // The scroll parts' places; a missing up or down button stands at its place with no size.
  int UpX() const;
  int UpY() const;
  int UpWidth() const;
  int UpHeight() const;
  int DownY() const;
  int KnobStep() const;
  // The shown row that holds the point (destination coordinates), or -1.
  int RowAt(int x, int y, bool selectableOnly) const;
  void ForgetLine(int index);
  void DestroyParts();

  int32_t _X = 0, _Y = 0, _Width = 0, _VisibleLines = 0, _LineHeight = 0;
  int32_t _Left = 0, _Top = 0, _Right = 0, _Bottom = 0;
  int32_t _OffsetX = 0, _OffsetY = 0;
  CImage* _pDest = nullptr;
  CFont* _pFont1 = nullptr;
  CFont* _pFont2 = nullptr;
  bool _HasHeader = false;
  std::string _Header;
  bool _CenteredLines = true;
  bool _Highlight = true;
  bool _CenterOnImage = false;
  bool _CenterHeader = false;
  bool _OnDisplayList = false;

  // The first entry stays unused until the first line arrives.
  bool _HeadUnused = true;
  std::vector<Line> _Lines;
  int32_t _FirstShown = 0;
  int32_t _Selected = -1;
  int32_t _Hovered = -1;
  bool _ScrollBarShown = false;
  bool _Dragging = false;
  int32_t _DragY = 0;
  int32_t _GrabOffset = 0;
  int32_t _TrackLength = 0;
  bool _DoubleClicked = false;

  CVXBtn* _pUp = nullptr;
  CVXBtn* _pDown = nullptr;
  CVXBtn* _pKnob = nullptr;
};
