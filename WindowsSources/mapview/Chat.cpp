// The chat entry box: the player buttons stacked above the line, the five recipient buttons,
// the choice of recipients and the drawing of the panel.
#include "mapview/Chat.h"

#include <cstdio>
#include <cstring>

#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/event.h"

// One chat box at a time lives behind the free functions at the end, which the rest of the program
// uses to open, feed, query and close it. The box builds a button for each player slot with a
// country and five group buttons; clicks on either change the recipient marks and the chat type.
// Those two are static, so they outlast the box and can be read while none is open. Update only
// reports what happened through its result, and closing is left to the caller.
int CChat::_Type = CHAT_ALL;
// Indexed by session slot, like the player buttons. A box opened later presses the buttons again
// from these marks.
bool CChat::_Recipients[CChat::kSlots] = {};

namespace {

constexpr const char* kLineFont = "gfx\\fonts\\eurostilecond20bold.bmp";
constexpr const char* kNameFont = "gfx\\fonts\\eurostilecond14bold.bmp";
constexpr int kKeyEscape = 14;
constexpr const char* kButtonKeys[CChat::BUTTON_COUNT] = {"CHAT_ALL", "CHAT_NONE", "CHAT_ALLIES",
                                                          "CHAT_ENEMY", "CHAT_NEIGHBOR"};

CFont* FontOf(const char* name) { return gpFontDB ? gpFontDB->GetFont(name) : nullptr; }

CChat* sChat = nullptr;  // the player's open box

CDirectPlay* Session() { return CNetwork::pDP; }
int SlotCount() {
  // Without a session there are no slots, and a session with more players than the box has room
  // for is cut to kSlots.
  const CDirectPlay* dp = Session();
  return dp ? std::min(dp->_playerCount, CChat::kSlots) : 0;
}
int LocalSlot() { return Session() ? Session()->_localSlot : 0; }

// The country a slot plays: none for a dropped player or a negative id.
int SlotCountry(int slot) {
  const CDirectPlay* dp = Session();
  if (dp == nullptr || slot < 0 || slot >= DP_MAX_PLAYERS) return 0;
  const DPPLAYER& player = dp->_players[slot];
  if (player.dropped || player.country < 0) return 0;
  return player.country;
}

const char* SlotName(int slot) {
  const CDirectPlay* dp = Session();
  // Unlike SlotCountry this still answers for a dropped player.
  if (dp == nullptr || slot < 0 || slot >= DP_MAX_PLAYERS) return nullptr;
  return dp->_players[slot].name.lpszShortNameA;
}

// A button of four frames side by side, each the name in its state's colour.
CVXBtn* NameButton(const char* name, CFont* font) {
  const int height = font->GetHeight() + 1;
  // Rounds up to a multiple of four with at least one pixel to spare: 37 becomes 40, and 36
  // becomes 40 too.
  const int width = (font->Length(name) + 4) / 4 * 4;
  auto* button = new CVXBtn(width * 4, height, 16);
  CImage* image = button->GetImage();
  // The key colour fills the sheet first, so only the lettering shows on the panel.
  image->Fill16Bit(CVideo::TransparentColour());
  image->SetColorKeyed(true);
  const uint16_t colours[4] = {CVideo::TrueToHigh(128, 128, 128), CVideo::TrueToHigh(255, 255, 255),
                               CVideo::TrueToHigh(255, 255, 0), CVideo::TrueToHigh(64, 64, 64)};
  // The frames in the button's order: up, over, down, disabled.
  const int frameOf[4] = {CVXBtn::FRAME_UP, CVXBtn::FRAME_DOWN, CVXBtn::FRAME_OVER,
                          CVXBtn::FRAME_DISABLED};
  // Colour i goes to frame frameOf[i]: grey for up, white for down, yellow for over, dark grey for
  // disabled.
  for (int i = 0; i < 4; ++i) font->PrintDrop(name, frameOf[i] * width, 0, image, colours[i]);
  button->SetTotalFrames(4);
  button->SetFrame(CVXBtn::FRAME_UP);
  button->SetWholeBox(true);
  button->SetRepeatNeedsHold(false);
  return button;
}

}  // namespace

CChat::CChat(int x, int y)
    : CEditBox(x, y, 1024 - x, kMaxText, FontOf(kLineFont), CVideo::pBackBuffer, "") {
  SetColour(CVideo::TrueToHigh(208, 232, 248));
  SetDropShadow(true);
  SetActive(true);
  CFont* font = FontOf(kNameFont);
  const int line = font ? font->GetHeight() : 0;
  const int h = line + 1;
  const int count = SlotCount();
  const int local = LocalSlot();
  // Buttons are made only here, so a player who joins while the box is open gets none until it is
  // opened again. Without the name font none are made.
  for (int slot = 0; slot < count && font != nullptr; ++slot) {
    const int country = SlotCountry(slot);
    CVXCountry* nation = country > 0 ? CVXCountry::Get(country) : nullptr;
    if (nation == nullptr) {
      // A slot without a country gets no button, so a mark left from before could not be taken off
      // by hand.
      _Recipients[slot] = false;
      continue;
    }
    const char* name = CCountryDB::IDToName(country);
    CVXBtn* button = NameButton(name ? name : "", font);
    // Slot 0 sits just above the line and higher slots stack upwards. With y = 700 and a font
    // height of 14, slot 0 is at 687 and slot 1 at 672. A slot without a button leaves a gap.
    button->MoveTo(x + 2, y - h * slot - line + 1);
    if (_Recipients[slot]) button->Down();
    // The player's own name is shown but cannot be chosen; Up undoes a press from an old mark.
    if (slot == local) {
      button->Up();
      button->Disable();
    }
    _pPlayers[slot] = button;
  }
  const int screenWidth = CVideo::pBackBuffer ? CVideo::pBackBuffer->GetWidth() : 1024;
  const int screenHeight = CVideo::pBackBuffer ? CVideo::pBackBuffer->GetHeight() : 768;
  _Panel.left = x - 8;
  // The extra 32 pixels hold the row of group buttons above the names.
  _Panel.top = y - h * count - 32;
  _Panel.bottom = screenHeight;
  _Panel.right = screenWidth + 7 - 8;  // the width is screen width - x + 7
  int left = _Panel.left;
  for (int which = 0; which < BUTTON_COUNT && font != nullptr; ++which) {
    auto* button = new CVXGenericButton(TextStrings.GetString(kButtonKeys[which]), font, 0);
    button->MoveTo(left, _Panel.top + 4);
    // Each button starts where the one before it ends, so the row adapts to the length of the
    // texts.
    left += button->GetWidth();
    _pButtons[which] = button;
  }
}

CChat::~CChat() {
  // The box owns its buttons; entries without one are null, which delete accepts.
  for (CVXBtn*& button : _pPlayers) {
    delete button;
    button = nullptr;
  }
  for (CVXBtn*& button : _pButtons) {
    delete button;
    button = nullptr;
  }
}

const char* CChat::GetName(int type) {
  switch (type) {
    case CHAT_ALL: return "TCHAT_ALL";
    case CHAT_COOP: return "TCHAT_COOP";
    case CHAT_ALLIES: return "TCHAT_ALLIES";
    case CHAT_ENEMY: return "TCHAT_ENEMY";
    case CHAT_CUSTOM: return "TCHAT_CUSTOM";
    default: return "";
  }
}

// Marks every other player by one rule, moves the name buttons to match and sets the chat type.
// The argument must be a valid button number, as it indexes kKinds unchecked. Slots without a
// country keep their mark.
void CChat::ChooseRecipients(int which) {
  const int local = LocalSlot();
  const int mine = SlotCountry(local);
  CVXCountry* me = CVXCountry::Get(mine);
  for (int slot = 0; slot < SlotCount(); ++slot) {
    if (slot == local) continue;
    const int country = SlotCountry(slot);
    CVXCountry* other = country > 0 ? CVXCountry::Get(country) : nullptr;
    if (other == nullptr) continue;
    bool marked = false;
    switch (which) {
      case BUTTON_ALLIES:
        // Alliances are compared by pointer; the null test keeps two countries without one from
        // counting as allies.
        marked =
            me != nullptr && me->m_pAlliance != nullptr && me->m_pAlliance == other->m_pAlliance;
        break;
      case BUTTON_ENEMY: marked = me != nullptr && me->AmIAtWarWith(country); break;
      // Marks the players who share the local player's country, which is why the type becomes
      // CHAT_COOP.
      case BUTTON_NEIGHBOR: marked = country == mine; break;
      case BUTTON_ALL: marked = true; break;
      default: marked = false; break;
    }
    _Recipients[slot] = marked;
    // A slot filled after the box opened can be marked without having a button.
    if (CVXBtn* button = _pPlayers[slot]) marked ? button->Down() : button->Up();
  }
  // Must stay in the order of the button numbers, as must kButtonKeys. Choosing none gives the
  // custom type.
  static const int kKinds[BUTTON_COUNT] = {CHAT_ALL, CHAT_CUSTOM, CHAT_ALLIES, CHAT_ENEMY,
                                           CHAT_COOP};
  _Type = kKinds[which];
}

// Returns 1 when the escape key is released, 3 when the recipients changed, and otherwise the
// first non-zero result of a button or that of the edit line.
int CChat::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const bool keyUp = event->GetType() == _CVXEVT_KEYUP_;
  if (keyUp && static_cast<CVXInputEvent*>(event)->GetBlock()->key == kKeyEscape) return 1;
  if (!keyUp) {
    for (int slot = 0; slot < kSlots; ++slot) {
      CVXBtn* button = _pPlayers[slot];
      if (button == nullptr) continue;
      const int result = button->Update(event);
      // The click is tested before the result, as returning first could lose the new mark.
      if (button->IsClicked()) {
        _Recipients[slot] = button->isDown();
        _Type = CHAT_CUSTOM;
        return 3;
      }
      if (result != 0) return result;
    }
  }
  static const int kOrder[BUTTON_COUNT] = {BUTTON_ALLIES, BUTTON_ALL, BUTTON_NONE, BUTTON_ENEMY,
                                           BUTTON_NEIGHBOR};
  for (int which : kOrder) {
    CVXBtn* button = _pButtons[which];
    if (button == nullptr) continue;
    const int result = button->Update(event);
    if (button->IsClicked()) {
      // Group buttons do not stay pressed; the choice shows in the player buttons instead.
      button->Up();
      ChooseRecipients(which);
      return 3;
    }
    if (result != 0) return result;
  }
  return CEditBox::Update(event);
}

int CChat::Draw(CVXDrawType type) {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return 0;
  // Darkens what lies beneath, so it must come before the buttons and text.
  back->HalfIntensity(CRect(_Panel.left, _Panel.top, _Panel.right + 4, _Panel.bottom - 1));
  CFont* font = FontOf(kNameFont);
  const CDirectPlay* dp = Session();
  for (int slot = 0; slot < kSlots; ++slot) {
    CVXBtn* button = _pPlayers[slot];
    if (button == nullptr) continue;
    button->Draw(type);
    const char* name = SlotName(slot);
    if (name != nullptr && font != nullptr) {
      const bool ready = dp != nullptr && dp->_players[slot].ready != 0;
      char text[128];
      // Players who are not ready get "(!)" after their name, and a text too long for the buffer
      // is cut off.
      std::snprintf(text, sizeof text, " - %s %s", name, ready ? "" : "(!)");
      font->PrintDrop(text, button->GetX() + 200, button->GetY(), back, 0xFFFF);
    }
  }
  static const int kDrawOrder[BUTTON_COUNT] = {BUTTON_ALL, BUTTON_ALLIES, BUTTON_NONE, BUTTON_ENEMY,
                                               BUTTON_NEIGHBOR};
  for (int which : kDrawOrder)
    if (_pButtons[which]) _pButtons[which]->Draw(type);
  return CEditBox::Draw(type);
}

CChat* OpenChatBox() { return sChat; }

bool ChatOpen() { return sChat != nullptr; }

// An open box's result is passed on unchanged, so 0 means either no box or nothing to report.
int ChatUpdate(CVXEvent* event) { return sChat ? sChat->Update(event) : 0; }

bool ChatEntered() { return sChat != nullptr && sChat->IsEntered(); }

const char* ChatText() { return sChat ? sChat->GetText() : nullptr; }

int ChatTarget() { return CChat::_Type; }

bool ChatRecipient(int slot) {
  return slot >= 0 && slot < CChat::kSlots && CChat::_Recipients[slot];
}

void CloseChat() {
  // Harmless when no box is open. It must not be called from within the box's own Update, which
  // would go on using a deleted object.
  delete sChat;
  sChat = nullptr;
}

void FocusChat() {
  if (sChat) sChat->SetActive(true);
}

void OpenChat(int x, int y) {
  // While a box is open the new position is ignored and the text being typed stays.
  if (sChat == nullptr) sChat = new CChat(x, y);
}
