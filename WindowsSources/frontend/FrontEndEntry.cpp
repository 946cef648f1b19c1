// Front-end list rows and the file list box.
#include "frontend/FrontEndEntry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "core/Debug.h"
#include "core/File.h"
#include "country/Country.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Btn.h"
#include "graphics/InputData.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

// Builds rows for the front end's lists and fills a list from the files of a folder. GetDir
// gathers and sorts the names, lets the parser leave each file's details in gGlobal, and makes a
// CFrontEndEntry from them. That entry settles its look in the constructor, and GetHeight and Draw
// go by the pictures it then holds. CCutTextEntry is a plain text row shortened to a given width.
// In both, Update only records a click and returns 0, so the event goes on.
constinit Kestrel::Logging gLog("frontend", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr int kNoCountry = 164;  // the country table's row "MIN"

}  // namespace

CSprite* MakeFlagSprite(int country) {
  auto* flag = new CSprite(CVXCountry::GetFlagName(country));
  flag->SetTotalFrames(25);
  flag->SetFrameDelay(5);
  flag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  return flag;
}

CFrontEndEntry::CFrontEndEntry(CFont* font, const char* text, const char* second, int id)
    : _pFont(font), _pText(NewTextCopy(text)), _pSecond(NewTextCopy(second)), _ID(id) {}

CFrontEndEntry::CFrontEndEntry(const char* text, const char* second, const char* picture,
                               int country)
    : _pFont(CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp")),
      _pText(NewTextCopy(text)),
      _pSecond(NewTextCopy(second)),
      _Country(country) {
  // The tests run in this order: a picture name gives a plate with centred text, whatever the
  // country; otherwise a country other than 0 and 164 gets its own flag; what is left gets mp.bmp.
  // A file with an empty panel text and country 0 therefore shows mp.bmp.
  if (picture != nullptr && picture[0] != '\0') {
    _pPlate = new CVXBtn("gfx\\interface\\frontend\\plate_scenario.bmp", 0, 0);
    _pPicture = new CSprite(picture);
    _Centred = true;
  } else if (country != 0 && country != kNoCountry) {
    _pPicture = MakeFlagSprite(country);
    _FlagShown = true;
  } else {
    _pPicture = new CSprite("gfx\\map\\flags\\mp.bmp");
    _FlagShown = true;
  }
}

CFrontEndEntry::~CFrontEndEntry() {
  delete _pPicture;
  delete _pPlate;
  delete[] _pText;
  delete[] _pSecond;
  // _pShown comes from strdup and so goes back through free, while the other texts are released
  // with delete[].
  std::free(_pShown);
}

void CFrontEndEntry::ShowText(const char* text) {
  // The old copy is freed first, so the new text must not point into it.
  std::free(_pShown);
  _pShown = strdup(text ? text : "");
}

int CFrontEndEntry::GetHeight() {
  if (_pPlate) return _pPlate->GetHeight() + 4;
  if (_pPicture) return _pPicture->GetHeight() + 2;
  return _pFont ? _pFont->GetHeight() : 0;
}

bool CFrontEndEntry::IsWithin(int x, int y) {
  return _X <= x && x <= _X + GetWidth() + 20 && _Y <= y && y <= _Y + GetHeight();
}

int CFrontEndEntry::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && Within(in.x, in.y)) _Chosen = true;
  if (_pPlate) _pPlate->Update(event);
  if (_pPicture) _pPicture->Update(event);
  return 0;
}

int CFrontEndEntry::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  if (_pPlate) {
    _pPlate->DrawAt(_X, _Y);
    if (_pPicture) _pPicture->DrawAt(_X, _Y + 16);
  } else if (_pPicture) {
    _pPicture->DrawAt(_X, _Y);
  }
  if (_pFont == nullptr) return 0;
  // Being chosen beats being highlighted. Centred rows ignore this colour and print with 0.
  uint16_t colour = TrueToHigh(kAccentRed, kAccentGreen, kAccentBlue);
  if (_Chosen)
    colour = TrueToHigh(255, 255, 255);
  else if (IsHighlighted())
    colour = TrueToHigh(255, 255, 0);
  const char* text = GetShownText();
  if (_Centred) {
    _pFont->PrintCenter(text, _X + 100, _Y + 2, dest, 0);
    return 0;
  }
  // A flag row's text stops at x = 240, the right edge of the file lists.
  CRect clip = _FlagShown ? CRect(0, 0, 240, 768) : CRect(0, 0, 1024, 768);
  const int x = _X + (_FlagShown && _pPicture ? _pPicture->GetWidth() + 4 : 0);
  _pFont->PrintDrop(text, x, _Y + 2, dest, colour, &clip);
  return 0;
}

int CFEListBox::GetDir(const char* folder, const char* extension, bool showNames) {
  std::string search;
  if (folder == nullptr || folder[0] == '\0')
    search = ".";
  else if (szModDir[0] != '\0')
    search = std::string(szModDir) + "/" + folder;
  else
    search = folder;
  std::replace(search.begin(), search.end(), '\\', '/');
  const std::string pattern = std::string(".") + (extension ? extension : "");

  // Only regular files directly inside the folder; links are not followed out of it.
  std::error_code error;
  std::vector<std::string> names;
  // A folder that can't be opened sets the error and leaves the list empty. An entry whose status
  // can't be read is skipped, and the next successful increment clears the error, so the walk goes
  // on.
  for (std::filesystem::directory_iterator it(DataFilePath(search.c_str()), error), end;
       !error && it != end; it.increment(error)) {
    const std::filesystem::file_status status = it->symlink_status(error);
    if (error || !std::filesystem::is_regular_file(status)) continue;
    names.push_back(Windows::GetGameSuitablePath(it->path().filename().string().c_str()));
  }
  // The directory gives names in no fixed order; sorting by character code keeps the rows in a
  // steady one.
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const size_t found = name.find(pattern);
    // The extension has to end the name. For vxg, desert.vxg has the pattern at 6, and 6 + 4 = 10
    // is its length; desert.vxg.bak is 14 long and is left out.
    if (found == std::string::npos || found + pattern.size() != name.size()) continue;
    const std::string row = name.substr(0, name.find('.'));
    if (row.empty()) continue;
    std::string file = std::string(folder ? folder : ".") + "/" + name;
    // The parser's results are read from these globals below, so they are emptied first; otherwise
    // a file that lacks one of them would show the value of the file before.
    gGlobal.m_ScenarioName[0] = '\0';
    gGlobal.m_PanelText[0] = '\0';
    gGlobal.m_SavedCountry = 0;
    try {
      CVXParser parser(file.c_str(), "r");
      parser.ParseOnlyName();
    } catch (const CReleaseAssertion& failure) {
      // A damaged file is left out of the list; the rest of the folder is still listed.
      gLog.warn("%s is left out of the list: %s", file.c_str(), failure.what());
      continue;
    }
    auto* entry = new CFrontEndEntry(row.c_str(), folder ? folder : ".", gGlobal.m_PanelText,
                                     gGlobal.m_SavedCountry);
    if (showNames) entry->ShowText(gGlobal.m_ScenarioName);
    AddEntry(entry);
  }
  return 1;
}

// ---- Cut text rows ----

CCutTextEntry::CCutTextEntry(CFont* font, const char* text, int room) : _pFont(font), _Room(room) {
  const size_t length = std::strlen(text ? text : "");
  _pFull = new char[length + 1];
  std::memcpy(_pFull, text ? text : "", length + 1);
  // The 10 spare bytes hold the dots and the closing null. ScaleString reckons with the same 10,
  // so both must change together.
  _pShown = new char[length + 10]();
  ScaleString(_pFull);
}

CCutTextEntry::~CCutTextEntry() {
  delete[] _pFull;
  delete[] _pShown;
}

// Copies characters while their summed widths fit _Room, then adds the dots, whose own width is
// not counted. With _Room 30 and letters 10 wide, ABCDE becomes ABC..., since D would bring the
// sum to 40. Without a font the widths are 0 and the row's text stays whole.
const char* CCutTextEntry::ScaleString(const char* text) {
  int width = 0;
  size_t at = 0;
  const size_t room = std::strlen(_pFull) + 10;
  for (const char* c = text; *c != '\0' && at + 4 < room; ++c) {
    width += _pFont ? _pFont->Advance(static_cast<uint8_t>(*c)) : 0;
    if (width > _Room) {
      std::memcpy(_pShown + at, "...", 3);
      at += 3;
      break;
    }
    _pShown[at++] = *c;
  }
  _pShown[at] = '\0';
  return _pShown;
}

int CCutTextEntry::GetHeight() { return _pFont ? _pFont->GetHeight() : 0; }

// Measured on the shortened text, so the area IsWithin accepts shrinks along with it.
int CCutTextEntry::GetWidth() { return _pFont ? _pFont->Length(_pShown) : 0; }

bool CCutTextEntry::IsWithin(int x, int y) {
  return y >= _Y && y <= _Y + GetHeight() && x >= _X && x <= _X + GetWidth() + 20;
}

int CCutTextEntry::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && IsWithin(in.x, in.y)) _Marked = true;
  return 0;
}
