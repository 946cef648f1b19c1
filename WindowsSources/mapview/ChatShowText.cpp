// The received chat lines: making a line from a chat event, its flag and life, and the drawing.
#include "mapview/ChatShowText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "mapview/Chat.h"
#include "mapview/Player.h"
#include "mapview/PlayerInfo.h"
#include "messages/HistoryLog.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/event.h"

namespace {

// Chat events become lines that own their flag, text copy and timer, and wait in the list that
// CChatShowText itself is. Update fills the list at the tail and, on animation ticks, turns the
// flags and deletes lines whose time is up. Draw stacks what is left from the oldest down and
// changes nothing in the list.
constexpr const char* kFont = "gfx\\fonts\\eurostilecond20bold.bmp";

CFont* LineFont() { return gpFontDB ? gpFontDB->GetFont(kFont) : nullptr; }

}  // namespace

CChatText::CChatText(int country, const char* text) {
  if (country != 0) {
    _pFlag = new CSprite(CVXCountry::GetFlagName(country));
    _pFlag->SetTotalFrames(25);
    _pFlag->SetFrame(0);
    _pFlag->SetFrameDelay(10);
    _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  }
  const size_t length = std::strlen(text ? text : "");
  _pText = new char[length + 1];
  std::memcpy(_pText, text ? text : "", length + 1);
  _pTimer = new CPlayerInfoTimer(kLifeSeconds, nullptr);
}

CChatText::~CChatText() {
  delete _pFlag;
  delete[] _pText;
  delete _pTimer;
}

bool CChatText::Expired() const { return _pTimer->Update(nullptr) != 0; }

CChatShowText::~CChatShowText() {
  // The list holds bare pointers, so the line is deleted by hand; Remove then drops its entry.
  while (!IsEmpty()) {
    delete Head().Get();
    Remove(Head());
  }
}

int CChatShowText::GetXPos() { return gpPlayer == nullptr || gpPlayer->IsMapShown() ? 264 : 0; }

int CChatShowText::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  if (event->GetType() == APPMSG_CHATSTRING) {
    const CVXChatEventData* chat = static_cast<CVXChatEvent*>(event)->GetBlock();
    // The length counts a closing zero: 6 for "hello" leaves 5 characters to read. strnlen stops
    // sooner at an earlier zero, and a length of 0 gives an empty text.
    const int length = chat->length > 0 ? chat->length - 1 : 0;
    const std::string text(chat->text, strnlen(chat->text, static_cast<size_t>(length)));
    const CDirectPlay* dp = CNetwork::pDP;
    CChatText* line = nullptr;
    const int from = static_cast<int>(chat->fromPlayer);
    if (from == -1) {
      line = new CChatText(0, text.c_str());
    } else {
      // Sender -1 skips this test, so a system line is shown whatever slot it names.
      if (dp == nullptr || static_cast<int>(chat->toPlayer) != dp->_localSlot) return 0;
      const bool known = from >= 0 && from < dp->_playerCount && from < DP_MAX_PLAYERS;
      const char* name = known ? dp->_players[from].name.lpszShortNameA : nullptr;
      if (name != nullptr) {
        const std::string shown =
            std::string(name) + " (" +
            TextStrings.GetString(CChat::GetName(static_cast<int>(chat->chatType))) + "):" + text;
        const int country = dp->_players[from].country;
        line = new CChatText(country > 0 ? country : 0, shown.c_str());
      } else {
        line = new CChatText(0, text.c_str());
      }
    }
    AddTail(line);
    if (gpLogHistory) gpLogHistory->LogText(line->GetText());
    return 0;
  }
  if (event->GetType() == _CVXEVT_TICK_ANIMATIONS_) {
    for (auto it = Head(); !it.IsNone();) {
      // Taken before the line can be removed, since the loop can't step on from a removed entry.
      auto next = it.Next();
      CChatText* line = it.Get();
      if (line->_pFlag) line->_pFlag->Update(event);
      if (line->Expired()) {
        Remove(it);
        delete line;
      }
      it = next;
    }
  }
  return 0;
}

int CChatShowText::Draw(CVXDrawType) {
  CFont* font = LineFont();
  if (font == nullptr || IsEmpty()) return 0;
  int y = 2 * font->GetHeight() + 30;
  const int x0 = GetXPos();
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CChatText* line = it.Get();
    int indent = 0;
    if (line->_pFlag != nullptr) {
      line->_pFlag->DrawAt(x0, y + 2);
      indent = line->_pFlag->GetWidth() + 2;
    }
    // The box reaches to x 1024. With the map shown and a flag 30 wide, the indent is 32, the box
    // starts at 296 and is 728 wide.
    CNewListBox box(1024 - (x0 + indent), 500, LISTBOX_DEFAULT, 0);
    box._pFont = font;
    box.MoveTo(x0 + indent, y);
    box.AddText(line->GetText(), 0xFFFF);
    box.Draw(DRAW_NORMAL);
    // A text that fills several rows pushes the next line down by as many; an empty one still
    // takes one row.
    y += font->GetHeight() * std::max(1, box.GetSize());
  }
  return 0;
}
