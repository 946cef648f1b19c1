#pragma once
// The modal panel in which the player types the password of an online game: a masked entry
// field of at most 100 characters on the search panel, under a title. Its owner passes it every
// event, draws it every frame and reads the outcome when Update reports that it has finished.
#include <string>

#include "graphics/Drawable.h"

class CEditBox;
class CFont;
class CSprite;

class CVXPasswordBox {
 public:
  static constexpr int kMaxLength = 100;
  // Update's results: 0 not handled, 1 finished with a password (possibly empty: Escape empties
  // the field and finishes, and the lobby goes on without a password), 3 consumed.

  CVXPasswordBox();
  virtual ~CVXPasswordBox();
  CVXPasswordBox(const CVXPasswordBox&) = delete;
  CVXPasswordBox& operator=(const CVXPasswordBox&) = delete;

  virtual int Update(CVXEvent* event);
  virtual int Draw(CVXDrawType type);

  // The text now in the field; empty after Escape.
  const char* GetPassword() const;
  CEditBox* GetField() const { return _pField; }

 private:
  CSprite* _pPanel = nullptr;
  CEditBox* _pField = nullptr;
  CFont* _pFont = nullptr;
  std::string _Title;
};
