#pragma once
// The front end's page manager and the base of every page: pages made by number, fed events,
// drawn, and the back stack of the pages the player came from; the shared button shadows, the
// version line and the labels written into a button's own picture.
#include <cstdint>

#include "graphics/Drawable.h"

class CFont;
class CImage;
class CSprite;
class CVXBtn;
class CFrontEndPageBase;
class CFrontEndVexnet;

// Page numbers; PAGE_START is no page but the request to start the game.
enum FrontEndPage : int {
  PAGE_MAIN = 0,
  PAGE_TUTORIAL = 1,
  PAGE_SINGLE = 2,
  PAGE_CONNECTION = 3,
  PAGE_IPX = 4,
  PAGE_TCPIP = 5,
  PAGE_CLIENT = 6,
  PAGE_HOST = 7,
  PAGE_WINNER = 8,
  PAGE_LOSER = 9,
  PAGE_MOVIE = 11,
  PAGE_CREDITS = 12,
  PAGE_VEXNET = 13,
  PAGE_START = 14,
};

// The accent colour of the pages' notes and rows.
constexpr int kAccentRed = 208, kAccentGreen = 232, kAccentBlue = 248;

class CFrontEndPageBase : public CDrawable {
 public:
  explicit CFrontEndPageBase(const char* background);
  ~CFrontEndPageBase() override;

  // The settle step: the first five events are taken without acting on them.
  int Update(CVXEvent* event) override;
  // The background, the version line and the debug and mod-folder notes.
  int Draw(CVXDrawType type) override;
  virtual int GetThis() { return -1; }
  virtual int GetNext() { return -1; }
  virtual const char* GetScenario() { return "scenarios\\Ruzi Did Ura Varu"; }
  // The player name typed on the page, kept in the options record when the page is done; null
  // on pages without one.
  virtual const char* GetPlayerName() { return nullptr; }

  bool IsForward() const { return _Forward; }
  void SetForward(bool forward) { _Forward = forward; }
  CImage* GetBackground() const { return _pBackground; }

  static void Init();
  static void Destroy();
  // Writes the text of the key on each of the button's four frames, into its own picture.
  static void DrawTextOnButton(const char* key, CVXBtn* button, CFont* font = nullptr);
  // Shows the disabled frame; a pressed button is put up first.
  static void DisableButton(CVXBtn* button);
  // A page button with its own copy of the picture and the key's label, off screen.
  static CVXBtn* MakeButton(const char* picture, const char* key, int hotKey = 0);
  // The same button placed centred on x = 512 at y.
  static CVXBtn* MakeCentredButton(const char* picture, const char* key, int hotKey, int y);
  // A mouse-move event at the pointer's position, so that hover states show at once.
  static void PostMouseMove();
  // The font of a file name from the font database; null (and a log line) when not loaded.
  static CFont* Font(const char* file);

  static CSprite* _pSmallShadow;
  static CSprite* _pLargeShadow;
  static CSprite* _pBoxShadow;
  static CSprite* _pLargeBoxShadow;

 protected:
  CImage* _pBackground = nullptr;
  bool _Forward = true;
  int32_t _Settle = 5;
};

class CNewFrontEnd : public CDrawable {
 public:
  static constexpr int kStackSize = 10;
  static constexpr int kNameSize = 320;
  static constexpr int32_t kDefaultSeed = 4711;

  CNewFrontEnd() = default;
  ~CNewFrontEnd() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void Activate(int page);
  // The lobby page hands over to the host (7) or client (6) room and stays alive behind it,
  // kept by the manager until the room is done; any other number does nothing.
  void ActivateFromVexnet(int page, CFrontEndVexnet* lobby);
  void Deactivate();

  CFrontEndPageBase* GetPage() const { return _pPage; }
  CFrontEndVexnet* GetKeptLobby() const { return _pKeptLobby; }
  bool IsActive() const { return _Active; }
  const char* GetScenarioName() const { return _ScenarioName; }
  int32_t GetSeed() const { return _Seed; }
  void SetSeed(int32_t seed) { _Seed = seed; }
  int GetStackCount() const { return _StackCount; }
  int GetStack(int i) const { return i >= 0 && i < _StackCount ? _Stack[i] : -1; }

  // The product of the eight words of the system time, kept to 32 bits.
  static int32_t SeedFromTime();

  // The back stack: a page left forwards is pushed; going back takes the last one pushed (the
  // main menu when none is left).
  void Push(int page);
  int Pop();

 private:
  void DropKeptLobby();

  CFrontEndPageBase* _pPage = nullptr;
  bool _Active = false;
  int32_t _Stack[kStackSize] = {};
  int32_t _StackCount = 0;
  char _ScenarioName[kNameSize] = {};
  int32_t _Seed = kDefaultSeed;
  CFrontEndVexnet* _pKeptLobby = nullptr;
};

extern CNewFrontEnd gFrontEnd;

// Lets the music and the session transport run while a page is built or drawn.
void TickleFrontEnd();
// A copy of the text (empty for null) made with new[].
char* NewTextCopy(const char* text);
