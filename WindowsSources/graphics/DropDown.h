#pragma once
// A one-line choice box: closed it shows the choice in a small framed box with an arrow button;
// opened by the arrow, a framed list of choices under it, where a click on an enabled choice
// selects it and closes the list. Choices carry an integer value.
#include "graphics/Drawable.h"
#include "graphics/NewListBox.h"

class CFont;
class CImage;
class CVXBtn;
class CVXSolidFrame;

enum DropDownMode : int { DROPDOWN_NORMAL = 0, DROPDOWN_DARK = 1 };

// A selectable string whose text is cut with "..." to a width (16 pixels short of it).
class CDropDownEntry : public CSelectableListBoxString {
 public:
  CDropDownEntry(CFont* font, const char* text, int value, int width);
  std::string _Text;
  int32_t _OwnValue;
  CFont* _pEntryFont;
};

class CDropDown : public CDrawable {
 public:
  CDropDown(int width, int height, DropDownMode mode);
  ~CDropDown() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  void AddEntry(const char* text, int value, bool selectable);
  void AddDisabledEntry(const char* text);
  void RemoveEntry(int value);
  void RemoveAndDeleteAll();
  void SetSelection(int value);
  int GetInt() const;
  const char* GetSelectedString() const;
  int GetSize() const;
  void Resize(int height);
  void SetDestinationImage(CImage* image);
  void MoveTo(int x, int y);

  bool IsClosed() const { return _Closed; }
  CNewListBox* GetList() const { return _pList; }
  CVXBtn* GetClosedArrow() const { return _pClosedArrow; }
  CVXBtn* GetOpenArrow() const { return _pOpenArrow; }
  CVXSolidFrame* GetListFrame() const { return _pListFrame; }

 private:
  bool HasLine(const char* upperText) const;
  void MakeListFrame(int height, uint16_t outline, int fill, uint16_t separator);
  void ForgetRemoved(CNewListBoxEntry* entry);

  CNewListBox* _pList;
  CImage* _pDest = nullptr;
  CSelectableListBoxString* _pSelected = nullptr;
  CFont* _pFont;
  CVXSolidFrame* _pBoxFrame;
  CVXSolidFrame* _pListFrame = nullptr;
  CVXBtn* _pClosedArrow;
  CVXBtn* _pOpenArrow;
  int32_t _X = 0, _Y = 0;
  bool _Closed = true;
  const char* _pNoSelection;
  DropDownMode _Mode;
};
