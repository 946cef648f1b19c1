#pragma once
// The message settings screen's lines: one per message type, its settings text wrapped as the
// history lines are and the picture of its display mode at the left.
#include <string>
#include <vector>

#include "graphics/NewListBox.h"

class CFont;
class CSprite;

class CMessageHandEntry : public CNewListBoxEntry {
 public:
  CMessageHandEntry(CFont* font, const char* text, const char* picture, int width, int type);
  ~CMessageHandEntry() override;

  int GetHeight() override;
  int GetWidth() override { return _TextWidth; }
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  bool IsSelectable() override { return true; }

  // The picture of a display mode; null for mode 1.
  static const char* ModePicture(int mode);
  void SetModePicture(int mode);

  int GetType() const { return _Type; }
  bool IsSelectedLine() const { return _SelectedLine; }
  void SetSelectedLine(bool on) { _SelectedLine = on; }
  const CSprite* GetPicture() const { return _pPicture; }
  const std::vector<std::string>& GetLines() const { return _Lines; }

 private:
  int32_t _Type;
  int32_t _TextWidth;
  CFont* _pFont;
  CSprite* _pPicture = nullptr;
  bool _SelectedLine = false;
  std::vector<std::string> _Lines;
};
