#pragma once
// The display settings of one message type: a small window opened by a right click on a message
// box, a history line or an answer popup, with a radio button per display mode and the buttons
// DEFAULT, CANCEL and OK. Changes take effect at once; CANCEL returns to the flags the window
// found.
#include "core/Point.h"
#include "graphics/Window.h"
#include "messages/MessageHandler.h"

class CNewListBox;
class CNewRadioButton;
class CVXGenericButton;

class CMessageProp : public CWindow {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 155;

  // Opens at the position and enters the interface's windows.
  CMessageProp(MessageType type, CPoint* at);
  ~CMessageProp() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  MessageType GetType() const { return _Type; }
  CNewRadioButton* GetRadio() const { return _pRadio; }
  // 0 DEFAULT, 1 CANCEL, 2 OK.
  CVXGenericButton* GetButton(int n) const { return _pButtons[n]; }
  CNewListBox* GetText() const { return _pText; }
  // Where a button stands inside the window (its left and top).
  CPoint ButtonPlace(int n) const;

 private:
  void PlaceButtons(bool onScreen);

  MessageType _Type;
  SMessageDefine& _Row;
  CNewRadioButton* _pRadio = nullptr;
  CVXGenericButton* _pButtons[3] = {};
  CNewListBox* _pText = nullptr;
};
