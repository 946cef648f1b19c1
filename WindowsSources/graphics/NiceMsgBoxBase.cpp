// The formatted message box: parts, text pieces, layout, shields, country lists, the pause.
#include "graphics/NiceMsgBoxBase.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/Player.h"
#include "messages/MessageHandler.h"
#include "script/NewText.h"
#include "session/Game.h"

namespace {

// Builds a message box from text lists stacked one under the other, with an optional picture above
// them and a country's shield at both sides. The constructor creates the parts in their default
// styles, InsertText fills them from one string, and Init measures them, sizes the window and
// paints everything into its image. Fonts, texts and the picture must therefore be set before
// Init. Separate helpers write lists of country names, and the derived box holds a forced pause
// for as long as it exists.
struct PartStyle {
  const char* font;
  int red, green, blue;
};

const PartStyle kPartStyles[CNiceMsgBoxBase::kParts] = {
    {"gfx\\fonts\\eurostilecond14.bmp", 208, 232, 248},
    {"gfx\\fonts\\eurostilecond20bold.bmp", 255, 255, 255},
    {"gfx\\fonts\\eurostilecond14.bmp", 208, 232, 248},
    {"gfx\\fonts\\eurostilecond14bold.bmp", 255, 255, 255},
    {"gfx\\fonts\\eurostilecond14.bmp", 208, 232, 248},
    {"gfx\\fonts\\eurostilecond14bold.bmp", 255, 255, 255},
    {"gfx\\fonts\\eurostilecond14.bmp", 208, 232, 248},
    {"gfx\\fonts\\eurostilecond14.bmp", 208, 232, 248},
};

CNewListBox* MakePart(int width, CFont* font, uint16_t colour) {
  auto* part = new CNewListBox(width, CNiceMsgBoxBase::kPartHeight, LISTBOX_INVISIBLE, 0);
  part->_Centred = true;
  part->_pFont = font;
  part->_TextColour = colour;
  return part;
}

// Bytes from 128 up stay as they are, so accented or multi-byte characters are not changed. The
// unsigned cast matters: std::toupper is undefined for negative char values.
void ToUpper(std::string& text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128) c = static_cast<char>(std::toupper(byte));
  }
}

}  // namespace

// Asked both when a pause is raised and when it is released, because the game or the player may be
// gone by the time a box closes.
bool BoxMayForcePause() {
  return gpGame != nullptr && !CVXGame::IsMultiPlayer() && gpPlayer != nullptr;
}

CNiceMsgBoxBase::CNiceMsgBoxBase(CVXCountryID country) : _Country(country) {
  for (int n = 0; n < kParts; ++n) {
    const PartStyle& style = kPartStyles[n];
    _Parts[n] = MakePart(kPartWidth, gpFontDB ? gpFontDB->GetFont(style.font) : nullptr,
                         TrueToHigh(style.red, style.green, style.blue));
  }
  if (gpInterface) gpInterface->AddWindow(this);
}

// The box leaves the interface's windows before its parts are deleted, so it is no longer
// registered while they go.
CNiceMsgBoxBase::~CNiceMsgBoxBase() {
  if (gpInterface) gpInterface->RemoveWindow(this);
  for (CNewListBox*& part : _Parts) {
    delete part;
    part = nullptr;
  }
  delete _pShield;
  _pShield = nullptr;
}

// Semicolons separate the parts, in order from 0: "a;b;;d" gives "a" to part 0, "b" to part 1, an
// empty text to part 2 and "D" to part 3. Parts after the last piece get nothing. Anything behind
// a seventh semicolon is dropped, and null counts as an empty text.
void CNiceMsgBoxBase::InsertText(const char* text) {
  const std::string all = text ? text : "";
  size_t start = 0;
  for (int n = 0; n <= 6; ++n) {
    const size_t semicolon = all.find(';', start);
    std::string piece =
        all.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
    if (n == 3 || n == 5) ToUpper(piece);
    _Parts[n]->AddText(piece.c_str());
    if (semicolon == std::string::npos) return;
    start = semicolon + 1;
  }
}

void CNiceMsgBoxBase::SetPart(int n, CFont* font, uint16_t colour) {
  if (n < 0 || n >= kParts) return;
  _Parts[n]->_pFont = font;
  _Parts[n]->_TextColour = colour;
}

// The old list is deleted with its text, so the part must be filled after this call, and pointers
// to the former list become invalid.
void CNiceMsgBoxBase::SetNewPart(int n, CFont* font, uint16_t colour, int width) {
  if (n < 0 || n >= kParts) return;
  delete _Parts[n];
  _Parts[n] = MakePart(width, font, colour);
}

// Changes only the rows already present; text added later keeps its case. Both the shown and the
// full text are converted so that they stay alike, and rows that are not strings are skipped.
void CNiceMsgBoxBase::SetToUpper(int n) {
  if (n < 0 || n >= kParts) return;
  for (auto it = _Parts[n]->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    if (auto* line = dynamic_cast<CNewListBoxString*>(*it)) {
      ToUpper(line->_Shown);
      ToUpper(line->_Full);
    }
  }
}

void CNiceMsgBoxBase::SetPicture(const char* file) {
  _HasPicture = file != nullptr;
  _Picture = file ? file : "";
}

// Three rows in a font 16 high take 3 * 16 + 5 = 53 pixels. An empty part, or one without a font,
// still takes 5.
int CNiceMsgBoxBase::PartHeight(int n) const {
  const CNewListBox* part = _Parts[n];
  const int lineHeight = part->_pFont ? part->_pFont->GetHeight() : 0;
  return part->GetSize() * lineHeight + 5;
}

void CNiceMsgBoxBase::Init() {
  // The sprite is needed only to measure and paint the picture, so it is deleted once it is drawn
  // into the window's image.
  CSprite* picture = _HasPicture ? new CSprite(_Picture.c_str()) : nullptr;
  const int pictureHeight = picture ? picture->GetHeight() : 0;
  int height = picture ? pictureHeight + 86 : 86;
  for (int n = 1; n < kParts; ++n) height += PartHeight(n);
  // Parts that do not fit are cut by the window's image.
  CWindow::Init(nullptr, CPoint{kWidth, std::min(height, kMaxHeight)}, 16);
  for (CNewListBox* part : _Parts) part->SetDestinationImage(_pImage);

  int y = 17;
  if (picture) {
    picture->SetDestinationImage(_pImage);
    picture->MoveTo(kWidth / 2 - picture->GetWidth() / 2, 16);
    picture->Draw(DRAW_NORMAL);
    // A picture 100 high covers rows 16 to 115, and the text starts at 117.
    y = pictureHeight + 17;
    delete picture;
  }
  InitShield(_Country);
  for (int n = 0; n < kParts; ++n) {
    CNewListBox* part = _Parts[n];
    // Centred by the part's own width, so a part replaced through SetNewPart with another width
    // still sits in the middle.
    part->MoveTo((kWidth - part->GetListWidth()) / 2, y);
    part->Draw(DRAW_NORMAL);
    y += PartHeight(n);
  }
}

void CNiceMsgBoxBase::InitShield(CVXCountryID country) {
  delete _pShield;
  _pShield = MakeShield(country, _pImage);
}

// The caller owns the returned sprite. Without an image it is returned undrawn; with one it is
// painted twice, near the left and the right side, before being returned.
CSprite* CNiceMsgBoxBase::MakeShield(CVXCountryID country, CImage* image) {
  // Only the countries of the table have shields; 0 is no country.
  if (country <= 0 || country >= COUNTRY_COUNT) return nullptr;
  auto* shield = new CSprite(CVXCountry::GetShieldName(country));
  shield->SetTotalFrames(4);
  shield->SetFrame(0);
  // The surround of the shield is index 0: the box shows through it.
  if (shield->GetImage()) shield->GetImage()->SetColorKeyed(true);
  if (CPalette* palette = CPalette::FindPalette("shield palette.bmp"))
    shield->SetLocalPalette(palette);
  if (image == nullptr) return shield;
  shield->SetDestinationImage(image);
  shield->DrawAt(12, 14);
  shield->DrawAt(254, 14);
  return shield;
}

// Appends to the text the names of the listed countries other than a and b. The result tells
// whether a or b was in the list, whatever was written.
bool CNiceMsgBoxBase::AddCountryList(std::string& text, CVXCountryList* list, CVXCountryID a,
                                     CVXCountryID b) {
  if (list == nullptr) return false;
  const bool hasA = list->Contains(a), hasB = list->Contains(b);
  // Only the names that will be written count, so an id without a country never leaves a
  // dangling separator at the end.
  auto named = [&](CVXCountryID id) { return id != a && id != b && CVXCountry::Get(id); };
  int remaining = 0;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && named(*it)) ++remaining;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved() || !named(*it)) continue;
    // Counts the names still to come after this one. For X, Y and Z it goes 2, 1, 0: a comma
    // follows X, the INVAND text follows Y and nothing follows Z.
    --remaining;
    const char* name = static_cast<const CVXObj*>(CVXCountry::Get(*it))->GetName();
    text += name ? name : "";
    if (remaining > 1)
      text += ", ";
    else if (remaining == 1)
      text += TextStrings.GetString("INVAND");
  }
  return hasA || hasB;
}

// The names go behind the text already in the buffer, and the whole is cut to fit: a size of 10
// leaves 9 characters and the terminator. A null buffer or a size of 0 still yields the right
// answer.
bool CNiceMsgBoxBase::AddCountryList(char* buffer, size_t size, CVXCountryList* list,
                                     CVXCountryID a, CVXCountryID b) {
  if (buffer == nullptr || size == 0) {
    std::string nowhere;
    return AddCountryList(nowhere, list, a, b);
  }
  // The bounded length keeps the read inside the buffer even when it holds no terminator.
  std::string text(buffer, strnlen(buffer, size - 1));
  const bool found = AddCountryList(text, list, a, b);
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return found;
}

CNiceMsgBoxBasePause::CNiceMsgBoxBasePause(int messageType, CVXCountryID country)
    : CNiceMsgBoxBase(country), _MessageType(messageType) {
  if (BoxMayForcePause() && gpGame->m_Started && CMessageHandler::IsPaused(messageType)) {
    SetLocalForcedPause(true);
    // Remembered so that only a box that raised the pause releases it in its destructor.
    _RaisedPause = true;
  }
}

CNiceMsgBoxBasePause::~CNiceMsgBoxBasePause() {
  if (_RaisedPause && BoxMayForcePause()) SetLocalForcedPause(false);
}
