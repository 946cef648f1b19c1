// Device contexts, GDI objects and rectangles.
#include "WindowsCompat/GDI.h"

namespace Windows {

// Gives the game the GDI calls it links against, with real work only in selecting and deleting
// objects and in SetRect. The others return zero or null at once and leave their arguments
// untouched, so callers must not rely on output parameters being filled.
HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
  if (!context || !object) return nullptr;
  object->SelectInto(context);
  return object;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return 0;
  // The virtual destructor lets this free the derived object; the handle must not be used
  // afterwards.
  delete object;
  return 1;
}

// Passing this null context on to SelectObject gives null there as well.
HDC GetDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 0; }
HGDIOBJ GetStockObject(int) { return nullptr; }
HDC BeginPaint(HWND, PAINTSTRUCT*) { return nullptr; }
BOOL EndPaint(HWND, const PAINTSTRUCT*) { return 0; }
BOOL GetUpdateRect(HWND, RECT*, BOOL) { return 0; }

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return 0;
  // The edges are stored as given, without swapping a left that exceeds right.
  rect->left = left;
  rect->top = top;
  rect->right = right;
  rect->bottom = bottom;
  return 1;
}

BOOL SetRectEmpty(RECT*) { return 0; }
BOOL InflateRect(RECT*, int, int) { return 0; }
BOOL IntersectRect(RECT*, const RECT*, const RECT*) { return 0; }
BOOL UnionRect(RECT*, const RECT*, const RECT*) { return 0; }
BOOL SubtractRect(RECT*, const RECT*, const RECT*) { return 0; }
BOOL OffsetRect(RECT*, int, int) { return 0; }
// The 0 says nothing about the rectangle: one with all edges 0 gets the same answer.
BOOL IsRectEmpty(const RECT*) { return 0; }
BOOL EqualRect(const RECT*, const RECT*) { return 0; }
BOOL PtInRect(const RECT*, POINT) { return 0; }

int SetBkMode(HDC, int) { return 0; }
int GetBkMode(HDC) { return 0; }
COLORREF SetBkColor(HDC, COLORREF) { return 0; }
int SetMapMode(HDC, int) { return 0; }
UINT SetTextAlign(HDC, UINT) { return 0; }
COLORREF SetTextColor(HDC, COLORREF) { return 0; }
HFONT CreateFontA(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  const char*) {
  return nullptr;
}
BOOL ExtTextOutA(HDC, int, int, UINT, const RECT*, const char*, UINT, const int*) { return 0; }
// The size is not written, so the caller's structure keeps its earlier contents.
BOOL GetTextExtentPoint32A(HDC, const char*, int, SIZE*) { return 0; }
int GetDeviceCaps(HDC, int) { return 0; }
HDC CreateCompatibleDC(HDC) { return nullptr; }
BOOL DeleteDC(HDC) { return 0; }
int GetObjectA(HGDIOBJ, int, void*) { return 0; }
// The bits pointer is not set either; callers have to test the returned handle.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD) { return nullptr; }
int GetDIBits(HDC, HBITMAP, UINT, UINT, void*, BITMAPINFO*, UINT) { return 0; }

}  // namespace Windows
