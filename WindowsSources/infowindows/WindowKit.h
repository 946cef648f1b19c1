#pragma once
// What the information windows share for drawing and wording: the fonts by name, texts by key,
// the 26-frame meters, the look of a disabled button and the formatting of tool tips.
#include <cstddef>
#include <cstdint>

#include "core/TextFormat.h"

class CFont;
class CVXBtn;
class CImage;
class CRect;
class CNewListBox;
class CVXEvent;
class CPoint;

namespace iw {

constexpr const char* kFont14 = "gfx\\fonts\\eurostilecond14.bmp";
constexpr const char* kFont14Bold = "gfx\\fonts\\eurostilecond14bold.bmp";
constexpr const char* kFont24Bold = "gfx\\fonts\\eurostilecond24bold.bmp";

// The loaded font of that file, or null when the fonts are not loaded.
CFont* Font(const char* file);
// Whether a data file opens for reading; the file is closed at once.
bool Opens(const char* path);
// The screen point a mouse event carries.
CPoint MousePoint(CVXEvent* event);
// The text of a key in the chosen language.
const char* Text(const char* key);
// The frame of a 26-frame meter for a value: value x 0.26 truncated, within 0..25.
int MeterFrame(float value);
// Deletes every row of a list box and empties it (the list box's own emptying keeps the rows).
void ClearList(CNewListBox* list);
// Releases a pressed button, shows its disabled frame and marks it disabled.
void DisableButton(CVXBtn* button);
// Writes a format (a text of the database or the window's own) with its arguments into a buffer,
// cut to the buffer; a text whose placeholders do not fit the arguments is written as it is.
template <class... Args>
char* Format(char* buffer, size_t size, const char* format, Args... args) {
  FormatText(buffer, size, format, args...);
  return buffer;
}
uint16_t Colour(int red, int green, int blue);
constexpr uint16_t kWhite = 65535;
constexpr uint16_t kBlack = 0;

// Prints into the back buffer when the font exists.
void Print(const char* file, const char* text, int x, int y, uint16_t colour,
           CRect* clip = nullptr);
void PrintCenter(const char* file, const char* text, int x, int y, uint16_t colour);
void PrintRight(const char* file, const char* text, int x, int y, uint16_t colour);
void PrintDrop(const char* file, const char* text, int x, int y, uint16_t colour);
void PrintDropCenter(const char* file, const char* text, int x, int y, uint16_t colour);
// The width of a text in a font, 0 without the font.
int TextLength(const char* file, const char* text);

}  // namespace iw
