#pragma once
// The radio group: menu buttons of which exactly the selected one stays pressed.
#include "graphics/Drawable.h"

class CImage;
class CSpriteList;
class CVXMenuBtn;

class CNewRadioButton {
 public:
  CNewRadioButton();
  virtual ~CNewRadioButton();
  CNewRadioButton(const CNewRadioButton&) = delete;
  CNewRadioButton& operator=(const CNewRadioButton&) = delete;

  // Appends a button of the picture with that id and no hot key (lighted: one frame), drawing
  // into the group's destination; the caller places it with SetGroupOffset.
  CVXMenuBtn* AddEntry(const char* picture, int id, bool lighted);
  void MoveToAll(int x, int y);
  int Draw(CVXDrawType type);
  void SetSelected(int id);
  void SelectFirst();
  void SetUpOthers();
  int GetSelected() const { return _Selected; }
  int Update(CVXEvent* event);
  void SetDestinationImage(CImage* image);
  int GetSize() const;
  CSpriteList* GetList() const { return _pList; }

 private:
  void MoveButtons(bool withOrigin);

  CSpriteList* _pList = nullptr;
  int32_t _X = 0;
  int32_t _Y = 0;
  int32_t _Selected = 0;
  CImage* _pDest = nullptr;
};
