#pragma once
// The paged event message window: a title, a short text, and a long text that opens behind a
// scroll button and is read ten lines a page, with a button that centres the map on a province
// when the message names one.
#include <string>

#include "graphics/Window.h"

class CNewListBox;
class CSprite;
class CVXBtn;
class CVXGenericButton;

class CEventMessage : public CWindow {
 public:
  static constexpr int kPageLines = 10;

  CEventMessage(const char* title, const char* text, const char* longText, int province);
  ~CEventMessage() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // Prints the current page of the long text into the window's image.
  void DrawTextA();

  bool IsClosed() const { return _Closed; }
  int GetPage() const { return _Page; }
  int GetLastPage() const { return _LastPage; }
  CVXBtn* GetNext() const { return _pNext; }
  CVXBtn* GetPrevious() const { return _pPrevious; }
  CVXBtn* GetScroll() const { return _pScroll; }
  CVXGenericButton* GetClose() const { return _pClose; }
  CVXGenericButton* GetGoto() const { return _pGoto; }
  // Where the close button stands inside the window.
  CPoint ClosePlace() const;

 private:
  void RedrawPage();
  // The buttons at their places in the window, moved by (dx, dy).
  void PlaceButtons(int dx, int dy);
  void PrintTitle(int y);

  CVXBtn* _pNext = nullptr;
  CVXBtn* _pPrevious = nullptr;
  CVXGenericButton* _pClose = nullptr;
  CVXGenericButton* _pGoto = nullptr;
  CVXBtn* _pScroll = nullptr;
  bool _Closed = true;
  int32_t _Page = 0;
  int32_t _LastPage = 0;
  int32_t _Province = 0;
  std::string _Title;
  CSprite* _pBackground = nullptr;
  CSprite* _pOpenScroll = nullptr;
  CSprite* _pPageBox = nullptr;
  CNewListBox* _pText = nullptr;
};
