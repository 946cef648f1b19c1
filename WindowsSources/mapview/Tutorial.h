#pragma once
// The tutorial player (CVXTutorial): the human player of a tutorial game that also runs a script
// of steps read from a ';' table ("db\tutorial.csv" unless the scenario names another). Each step
// shows something, changes something or waits until the player has done something; the steps run
// one after another. It looks at every event before the plain player does, draws its arrows, dark
// overlay and text box, and swallows clicks outside its hot spots.
#include <cstdint>

#include "core/List.h"
#include "graphics/Rect.h"
#include "mapview/Player.h"

class CPlayerInfoArrow;
class CVXBtn;

// One step of the script.
struct SPart {
  int32_t kind = -1;
  CList<int> values;
  bool flag = false;
  int32_t n = 0;
  CList<char*> texts;  // owned copies of the keys B + "_NAME" and B + "_DESC"
  int32_t y = 0;
  int32_t rect[4] = {};
  SPart() = default;
  ~SPart();
  SPart(const SPart&) = delete;
  SPart& operator=(const SPart&) = delete;
  // The text of key 0 ("_NAME") or 1 ("_DESC"); empty without it.
  const char* Text(int key) const;
};

// The step kinds and their names in the script (there is no kind 10).
enum ETutorialPart : int {
#define VX_TUTORIAL_PART(kind, name, fields) TP_##name = kind,
#include "mapview/TutorialParts.def"
#undef VX_TUTORIAL_PART
};

class CVXTutorial : public CVXPlayer {
 public:
  struct Token {
    int32_t kind;
    const char* name;
  };
  static const Token _Tokens[];

  CVXTutorial();
  ~CVXTutorial() override;

  int Update(CVXEvent* event) override;
  int UpdateTutorial(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual bool CanWeDeclareWar(CVXCountryID target);
  using CVXPlayer::CanWeDeclareWar;

  // Reads the script, one step per row after the header; an empty name reads "db\tutorial.csv".
  int ParseTutorial(const char* file);
  static int FindPart(const char* name);
  static int FindButton(const char* name);
  // The progress of a saved game: n steps begun, the first n - 1 taken off unrun.
  void SetRemoved(int n);
  int GetRemoved() const { return _StepsBegun; }

  void CheckPart();
  int CheckPartFromKey(int key);
  void InitWaitForEnter() { _WaitingForEnter = true; }
  bool IsWithinAHotSpot(CPoint point) const;

  // What the buttons and the map view ask while the game is a tutorial.
  bool IsButtonDisabled(int id) const;
  void SetLastPressed(int id) { _LastPressed = id; }
  int GetLastPressed() const { return _LastPressed; }
  void CountScroll() { ++_ScrollCount; }
  int GetScrollCount() const { return _ScrollCount; }
  bool IsScrollLocked() const { return _ScrollLocked; }
  bool IsPassiveAI() const { return _PassiveAI; }
  bool IsDark() const { return _Dark; }
  bool IsWaitingForEnter() const { return _WaitingForEnter; }
  const char* GetBoxHeading() const { return _BoxHeading; }
  const char* GetBoxText() const { return _BoxText; }
  const SPart* GetCurrentPart() const { return _pCurrent; }
  int GetPartsLeft() const { return _Parts.GetSize(); }
  // Step i of those not begun yet; null past them.
  const SPart* GetPart(int i) const;
  CList<CPlayerInfoArrow*>& GetArrows() { return _Arrows; }
  CList<CWindow*>& GetTutorialWindows() { return _TutorialWindows; }
  CList<CRect*>& GetHotSpots() { return _HotSpots; }
  CList<int>& GetDisabledButtons() { return _DisabledButtons; }
  CWindow* GetMessageWindow() const { return _pMessageWindow; }
  CSprite* GetOverlay() const { return _pOverlay; }
  CVXBtn* GetEnterButton() const { return _pEnter; }
  int GetArmyProvince() const { return _ArmyProvince; }

 private:
  // Runs the current step once; a step that is done is deleted.
  void RunPart();
  void CompletePart();
  void CheckMessage(bool atProvince);
  void InitButtonArrows();
  void InitPosArrows();
  void InitPidArrows();
  void RemoveArrows();
  void RemoveMessages();
  void ClearHotSpots();
  void DarkScreen();
  void ScreenBox();
  void ClearScreen();
  void EndTutorial();
  bool InterfaceHolds(CWindow* window) const;
  void NewOverlay();

  CList<SPart*> _Parts;  // the steps not yet begun, in file order
  CList<CRect*> _HotSpots;
  CList<int> _DisabledButtons;
  int32_t _LastPressed = 0;
  int32_t _ScrollCount = 0;
  int32_t _StepsBegun = 0;
  int32_t _ArmyProvince = 0;
  CWindow* _pMessageWindow = nullptr;
  SPart* _pCurrent = nullptr;
  CList<CWindow*> _TutorialWindows;
  CList<CPlayerInfoArrow*> _Arrows;
  CSprite* _pOverlay = nullptr;
  CSprite* _pOverlayPicture = nullptr;
  bool _Dark = false;
  char* _BoxHeading = nullptr;
  char* _BoxText = nullptr;
  bool _PassiveAI = false;
  CVXBtn* _pEnter = nullptr;
  bool _WaitingForEnter = false;
  bool _ScrollLocked = false;
};

// The tutorial player of the game, null outside a tutorial game.
CVXTutorial* CurrentTutorial();

// What the buttons and the map view ask of the tutorial player in a tutorial game: its blocked
// buttons, the button pressed last, its scroll lock and its count of scroll steps. Outside a
// tutorial game each answer is the plain game's.
bool TutorialBlocksButton(int id);
void TutorialRecordPress(int id);
bool TutorialScrollLocked();
void TutorialCountScroll();
// The computer players do nothing while the tutorial asks them to be passive.
bool TutorialPassiveAI();
