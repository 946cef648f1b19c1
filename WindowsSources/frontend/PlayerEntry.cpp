// The player row of the multiplayer rooms.
#include "frontend/PlayerEntry.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "WindowsCompat/TextCopy.h"
#include "country/CountryDB.h"
#include "frontend/FrontEndRoom.h"
#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/Global.h"
#include "session/event.h"

// Draws one player row: the name at the left and, at the right, the transfer progress, a text for
// no selection or the country in capitals. Progress comes from the room and the country from the
// session's player table, both looked up by slot at each draw, so the row stores neither.
CPlayerEntry::CPlayerEntry(CFont* font, const char* name, int slot, CFrontEndRoom* room)
    : CCutTextEntry(font, name, kNameRoom), _Slot(slot), _pRoom(room) {}

int CPlayerEntry::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  if (dest == nullptr || _pFont == nullptr) return 0;
  const int height = _pFont->GetHeight();
  if (_Marked) dest->GammaRect(CRect(_X, _Y, _X + kRowWidth, _Y + height), 20);
  _pFont->Print(_pShown, _X, _Y, dest, CVideo::TrueToHigh(224, 224, 224));
  const uint16_t orange = CVideo::TrueToHigh(192, 64, 0);
  const int progress = _pRoom ? _pRoom->SendProgress(_Slot) : -1;
  // A negative progress, as without a room, means there is none to show; slot 0 goes on to its
  // country whatever its progress.
  if (progress >= 0 && _Slot != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%d/100", progress);
    _pFont->PrintRight(text, _X + kRowWidth, _Y, dest, orange);
    return 0;
  }
  CDirectPlay* session = CNetwork::pDP;
  // No session or a slot outside the table gives -1, which is treated like country 0: nothing
  // chosen.
  const int country =
      session && _Slot >= 0 && _Slot < DP_MAX_PLAYERS ? session->_players[_Slot].country : -1;
  if (country <= 0 || country >= COUNTRY_COUNT) {
    _pFont->PrintRight(TextStrings.GetString("FESTR_NOSELECTION"), _X + kRowWidth, _Y, dest,
                       orange);
    return 0;
  }
  std::string name = CCountryDB::IDToName(country);
  // toupper is undefined for most negative values, which accented letters can give where char is
  // signed.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  _pFont->PrintRight(name.c_str(), _X + kRowWidth, _Y, dest, CVideo::TrueToHigh(255, 255, 255));
  return 0;
}
