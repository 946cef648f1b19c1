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

CPlayerEntry::CPlayerEntry(CFont* font, const char* name, int slot, CFrontEndRoom* room)
    : _Slot(slot), _pFont(font), _pRoom(room) {
  _pFull = new char[256]();
  _pShown = new char[266]();
  Kestrel::CopyText(_pFull, 256, name ? name : "");
  ScaleString(_pFull);
}

CPlayerEntry::~CPlayerEntry() {
  delete[] _pFull;
  delete[] _pShown;
}

const char* CPlayerEntry::ScaleString(const char* name) {
  int width = 0;
  size_t at = 0;
  for (const char* c = name; *c != '\0' && at + 4 < 266; ++c) {
    width += _pFont ? _pFont->Advance(static_cast<uint8_t>(*c)) : 0;
    if (width > kNameRoom) {
      std::memcpy(_pShown + at, "...", 3);
      at += 3;
      break;
    }
    _pShown[at++] = *c;
  }
  _pShown[at] = '\0';
  return _pShown;
}

int CPlayerEntry::GetHeight() { return _pFont ? _pFont->GetHeight() : 0; }

int CPlayerEntry::GetWidth() { return _pFont ? _pFont->Length(_pShown) : 0; }

bool CPlayerEntry::IsWithin(int x, int y) {
  return y >= _Y && y <= _Y + GetHeight() && x >= _X && x <= _X + GetWidth() + 20;
}

int CPlayerEntry::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && IsWithin(in.x, in.y)) _Chosen = true;
  // The list treats the event all the same.
  return 0;
}

int CPlayerEntry::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  if (dest == nullptr || _pFont == nullptr) return 0;
  const int height = _pFont->GetHeight();
  if (_Chosen) dest->GammaRect(CRect(_X, _Y, _X + kRowWidth, _Y + height), 20);
  _pFont->Print(_pShown, _X, _Y, dest, CVideo::TrueToHigh(224, 224, 224));
  const uint16_t orange = CVideo::TrueToHigh(192, 64, 0);
  const int progress = _pRoom ? _pRoom->SendProgress(_Slot) : -1;
  if (progress >= 0 && _Slot != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%d/100", progress);
    _pFont->PrintRight(text, _X + kRowWidth, _Y, dest, orange);
    return 0;
  }
  CDirectPlay* session = CNetwork::pDP;
  const int country =
      session && _Slot >= 0 && _Slot < DP_MAX_PLAYERS ? session->_players[_Slot].country : -1;
  if (country <= 0 || country >= COUNTRY_COUNT) {
    _pFont->PrintRight(TextStrings.GetString("FESTR_NOSELECTION"), _X + kRowWidth, _Y, dest,
                       orange);
    return 0;
  }
  std::string name = CCountryDB::IDToName(country);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  _pFont->PrintRight(name.c_str(), _X + kRowWidth, _Y, dest, CVideo::TrueToHigh(255, 255, 255));
  return 0;
}
