#pragma once
// The formatted message box: up to eight centred text parts in fixed fonts and colours, an
// optional picture at the top and the country's shield in both upper corners; and the pausing
// form that holds a single-player game's forced pause while it is open. Texts are kept in
// growable strings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "country/Country.h"
#include "graphics/Window.h"

class CFont;
class CImage;
class CNewListBox;
class CSprite;

class CNiceMsgBoxBase : public CWindow {
 public:
  static constexpr int kParts = 8;
  static constexpr int kWidth = 320;
  static constexpr int kMaxHeight = 736;
  static constexpr int kPartWidth = 160;
  static constexpr int kPartHeight = 320;

  // Builds the eight parts and enters the box in the interface's windows; the derived box
  // fills the parts and then calls Init.
  explicit CNiceMsgBoxBase(CVXCountryID country);
  ~CNiceMsgBoxBase() override;

  // Lays the box out and paints picture, shields and parts into its image.
  virtual void Init();
  virtual void InitShield(CVXCountryID country);
  // The country's shield (frame 0 of 4, the shield palette, its surround see-through) drawn at
  // (12, 14) and (254, 14) of the image; null for no country.
  static CSprite* MakeShield(CVXCountryID country, CImage* image);

  // Pieces cut at ';' fill parts 0 to 6 in order (3 and 5 upper-cased); the rest is dropped.
  void InsertText(const char* text);
  void SetPart(int n, CFont* font, uint16_t colour);
  void SetNewPart(int n, CFont* font, uint16_t colour, int width);
  void SetToUpper(int n);
  void SetPicture(const char* file);

  // Appends the names of the listed countries other than a and b, joined by ", " with the text
  // of "INVAND" before the last; true when a or b is in the list.
  static bool AddCountryList(std::string& text, CVXCountryList* list, CVXCountryID a,
                             CVXCountryID b);
  // The same into a terminated buffer of `size` bytes; what does not fit is cut.
  static bool AddCountryList(char* buffer, size_t size, CVXCountryList* list, CVXCountryID a,
                             CVXCountryID b);

  CNewListBox* GetPart(int n) const { return n >= 0 && n < kParts ? _Parts[n] : nullptr; }
  CSprite* GetShield() const { return _pShield; }
  const char* GetPicture() const { return _HasPicture ? _Picture.c_str() : nullptr; }
  CVXCountryID GetCountry() const { return _Country; }

 protected:
  // Lines times the part font's line height, and the 5 pixels below each part.
  int PartHeight(int n) const;

  std::string _Picture;
  bool _HasPicture = false;
  CSprite* _pShield = nullptr;
  CVXCountryID _Country = 0;
  CNewListBox* _Parts[kParts] = {};
};

class CNiceMsgBoxBasePause : public CNiceMsgBoxBase {
 public:
  // messageType: the message handler's MessageType, whose current pause setting decides.
  CNiceMsgBoxBasePause(int messageType, CVXCountryID country);
  ~CNiceMsgBoxBasePause() override;

  int GetMessageType() const { return _MessageType; }
  bool HasRaisedPause() const { return _RaisedPause; }

 protected:
  int32_t _MessageType;
  // Only the pause this box raised is lowered when it closes, so closing a box of an unpaused
  // type never lifts a pause that another box or the player holds.
  bool _RaisedPause = false;
};

// Whether a box may hold the forced pause: a game exists, it is no multiplayer session and a
// local player exists.
bool BoxMayForcePause();
