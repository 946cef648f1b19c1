#pragma once
// The three message boxes of the message handler: a plain box with one button, a box whose
// second button centres the map on the message's province, and one whose second button shows
// the object the message names. All pause a single-player game while open when their type says
// so, and a right click on any of them opens the type's display settings.
#include "core/VXID.h"
#include "graphics/NiceMsgBoxBase.h"
#include "messages/MessageHandler.h"

class CVXGenericButton;

// The buttons' part of every message box: placed 16 pixels above the bottom edge, centred on a
// fraction of the width, drawn into the window's image and kept on the screen for input.
class CMessageBoxBase : public CNiceMsgBoxBasePause {
 public:
  CMessageBoxBase(CVXCountryID country, MessageType type);
  ~CMessageBoxBase() override;

  int Draw(CVXDrawType type) override;

  CVXGenericButton* GetButton(int n) const { return n == 1 ? _pButton1 : _pButton2; }
  // Where a button stands inside the window (its left and top).
  CPoint ButtonPlace(int n) const;

 protected:
  // Lays the box out and makes one or two buttons.
  void InitButtons(const char* text1, const char* text2);
  // Steps 1, 2, 5 and 6 of every box's input; button 2's own step goes between them.
  // Returns -1 when button 2 should be asked.
  int UpdateFirst(CVXEvent* event);
  int UpdateLast(CVXEvent* event);
  // Button 2 handled the event; clicked says whether it was pressed.
  int AskButton2(CVXEvent* event, bool* clicked);

  CVXGenericButton* _pButton1 = nullptr;
  CVXGenericButton* _pButton2 = nullptr;
};

class CMessageBoxNormal : public CMessageBoxBase {
 public:
  CMessageBoxNormal(CVXCountryID country, MessageType type);
  void InitBox(const char* button);
  int Update(CVXEvent* event) override;
};

class CMessageBoxGoto : public CMessageBoxBase {
 public:
  CMessageBoxGoto(CVXCountryID country, MessageType type);
  void InitBox(const char* button1, const char* button2, int province);
  int Update(CVXEvent* event) override;
  int GetProvince() const { return _Province; }

 private:
  int32_t _Province = -1;
};

class CMessageBoxDetail : public CMessageBoxBase {
 public:
  CMessageBoxDetail(CVXCountryID country, CVXID id, MessageType type);
  void InitBox(const char* button1, const char* button2, int state);
  int Update(CVXEvent* event) override;

  // Shows the object a message names: by the message's type, a production line, a battle, a
  // unit or a division; nothing when the object is gone.
  static void SwitchFromId(MessageType type, int state, CVXID id);

 private:
  int32_t _State = -1;
  CVXID _ID;
};
