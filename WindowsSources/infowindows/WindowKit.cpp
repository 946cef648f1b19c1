// The information windows' shared drawing and wording helpers.
#include "infowindows/WindowKit.h"

#include <cstdio>

#include "core/File.h"
#include "graphics/Btn.h"
#include "graphics/NewListBox.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "script/NewText.h"
#include "session/EventClasses.h"

namespace iw {

// Thin helpers over the font database, the text database, the buttons and the list boxes. The
// print functions and TextLength fetch their font by file name through Font on each call, so
// before the fonts are loaded they print nothing or measure 0 instead of failing.
CFont* Font(const char* file) { return gpFontDB ? gpFontDB->GetFont(file) : nullptr; }

bool Opens(const char* path) {
  FILE* file = fopen_fixed(path, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The cast is unchecked, so the caller must already know that the event is a CVXInputEvent.
CPoint MousePoint(CVXEvent* event) {
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return CPoint{block->x, block->y};
}

const char* Text(const char* key) { return TextStrings.GetString(key); }

// For example, 40 gives 10.4 and so frame 10, while 100 would come to about 26 and is held at 25,
// the last frame; negative values end at 0.
int MeterFrame(float value) {
  const int frame = static_cast<int>(value * 0.26f);
  if (frame < 0) return 0;
  if (frame > 25) return 25;
  return frame;
}

void ClearList(CNewListBox* list) {
  if (list == nullptr) return;
  // The rows are deleted while their list nodes still stand, since the loop needs the nodes to
  // advance; RemoveAll then drops the nodes, which by now point to deleted rows.
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) delete it.Get();
  list->RemoveAll();
}

void DisableButton(CVXBtn* button) {
  if (button == nullptr) return;
  // A pressed button is released before it is disabled, so it does not stay down.
  if (button->isDown()) button->Up();
  button->Disable();
}

uint16_t Colour(int red, int green, int blue) { return CVideo::TrueToHigh(red, green, blue); }

void Print(const char* file, const char* text, int x, int y, uint16_t colour, CRect* clip) {
  if (CFont* font = Font(file)) font->Print(text, x, y, CVideo::pBackBuffer, colour, clip);
}

void PrintCenter(const char* file, const char* text, int x, int y, uint16_t colour) {
  if (CFont* font = Font(file)) font->PrintCenter(text, x, y, CVideo::pBackBuffer, colour);
}

void PrintRight(const char* file, const char* text, int x, int y, uint16_t colour) {
  if (CFont* font = Font(file)) font->PrintRight(text, x, y, CVideo::pBackBuffer, colour);
}

void PrintDrop(const char* file, const char* text, int x, int y, uint16_t colour) {
  if (CFont* font = Font(file)) font->PrintDrop(text, x, y, CVideo::pBackBuffer, colour);
}

void PrintDropCenter(const char* file, const char* text, int x, int y, uint16_t colour) {
  if (CFont* font = Font(file)) font->PrintDropCenter(text, x, y, CVideo::pBackBuffer, colour);
}

int TextLength(const char* file, const char* text) {
  CFont* font = Font(file);
  return font ? font->Length(text) : 0;
}

}  // namespace iw
