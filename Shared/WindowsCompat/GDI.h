#pragma once
// Device contexts, GDI objects and rectangles. Nothing is drawn through these calls: the game
// draws through the DirectX emulation, and the calls that compute rectangles leave them alone.
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

class NativeBitmapRender;

// The object behind a device-context handle: the drawing world a surface laid over its pixels
// when it handed the context out, none otherwise.
class HDCImp {
 public:
  void InitText() {}
  NativeBitmapRender* mBitmap = nullptr;
};

// A GDI object (font, bitmap, brush): it selects itself into a device context, and deleting
// it frees it.
class GDIObjectImp {
 public:
  virtual void SelectInto(HDCImp* context) = 0;
  virtual ~GDIObjectImp() = default;
};

}  // namespace Kestrel

namespace Windows {

using COLORREF = DWORD;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

struct BITMAPINFO;

// Selects the object into the context and returns the object itself (not the one selected
// before); null when either is null.
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);  // frees it: 1; 0 for null

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC context);
HGDIOBJ GetStockObject(int index);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);  // sets it: 1
BOOL SetRectEmpty(RECT* rect);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);

int SetBkMode(HDC context, int mode);
int GetBkMode(HDC context);
COLORREF SetBkColor(HDC context, COLORREF color);
int SetMapMode(HDC context, int mode);
UINT SetTextAlign(HDC context, UINT align);
COLORREF SetTextColor(HDC context, COLORREF color);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face);
BOOL ExtTextOutA(HDC context, int x, int y, UINT options, const RECT* rect, const char* text,
                 UINT count, const int* spacing);
BOOL GetTextExtentPoint32A(HDC context, const char* text, int count, SIZE* size);
int GetDeviceCaps(HDC context, int index);
HDC CreateCompatibleDC(HDC context);
BOOL DeleteDC(HDC context);
int GetObjectA(HGDIOBJ object, int size, void* out);
HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE section, DWORD offset);
int GetDIBits(HDC context, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);

}  // namespace Windows
