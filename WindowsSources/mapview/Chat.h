#pragma once
// The chat entry box of a network session (CChat): a line at the bottom of the screen, a button
// per other player that marks it as a recipient and five buttons that choose recipients at once.
// The local player opens it with Tab; the interface sends the line when Return is pressed.
#include <cstdint>

#include "graphics/EditBox.h"
#include "graphics/Rect.h"

class CVXBtn;
class CVXEvent;
class CFont;

// The kinds of a chat line.
enum ChatType : int {
  CHAT_ALL = 0,
  CHAT_COOP = 1,
  CHAT_ALLIES = 2,
  CHAT_ENEMY = 3,
  CHAT_CUSTOM = 4,
};

class CChat : public CEditBox {
 public:
  static constexpr int kSlots = 32;
  static constexpr int kMaxText = 256;
  // The five recipient buttons, in the order they stand.
  enum { BUTTON_ALL, BUTTON_NONE, BUTTON_ALLIES, BUTTON_ENEMY, BUTTON_NEIGHBOR, BUTTON_COUNT };

  CChat(int x, int y);
  ~CChat() override;
  CChat(const CChat&) = delete;
  CChat& operator=(const CChat&) = delete;

  // 1 asks the owner to close the box; otherwise the event's result.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // The text key that names a kind in a received line; empty for any other value.
  static const char* GetName(int type);

  CVXBtn* GetPlayerButton(int slot) const {
    return slot >= 0 && slot < kSlots ? _pPlayers[slot] : nullptr;
  }
  CVXBtn* GetButton(int which) const {
    return which >= 0 && which < BUTTON_COUNT ? _pButtons[which] : nullptr;
  }
  const CRect& GetPanel() const { return _Panel; }

  // The kind of the next line; the recipient buttons set it.
  static int _Type;
  // The recipient mark of each player slot, kept from one box to the next.
  static bool _Recipients[kSlots];

 private:
  // A click on one of the five buttons marks the other players it stands for.
  void ChooseRecipients(int which);

  CVXBtn* _pPlayers[kSlots] = {};
  CVXBtn* _pButtons[BUTTON_COUNT] = {};
  CRect _Panel;
};

// The local player's entry box (at most one is open).
CChat* OpenChatBox();
// The player's chat window is open.
bool ChatOpen();
// Its answer to an event: 3 taken, 1 closed by Escape, 0 not taken.
int ChatUpdate(CVXEvent* event);
// Return was pressed with text in it; the text and the chat kind it addresses.
bool ChatEntered();
const char* ChatText();
int ChatTarget();
// The recipient mark of a player slot.
bool ChatRecipient(int slot);
// Deletes the window and clears the player's pointer to it.
void CloseChat();
// Gives the open window the typing focus, or opens one at a point.
void FocusChat();
void OpenChat(int x, int y);
