#pragma once
// The local human player's country object and controller: it owns the side-bar information
// windows and switches between them, turns the player's input into selections, orders and
// window changes, draws the top bar, runs the pause and the autosave, and decides the end of
// the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Point.h"
#include "country/Country.h"
#include "graphics/ButtonHandler.h"
#include "graphics/Drawable.h"
#include "graphics/SpriteList.h"
#include "mapview/MapPicking.h"

class CVXButtonDB;
class CVXPauseHandler;
class CSprite;
class CSpriteWorld;
class CNewListBox;
class CRightClickMenu;
class CConfirmDialog;
class CWindow;
class CFont;
class CBlitzWindow;
class CPopupDialog;
class CInformationWindow;
class CShowDots;
class CVXSelectedUnitList;
class CVXUnitList;
class CDivision;
class CDevelopment;
class CVXEndOfYearReport;
class CChatShowText;

// The side-bar window the player shows.
enum CVXPlayerState : int {
  PS_NONE = 0,
  PS_SEA = 1,
  PS_BOMBARDMENT = 2,
  PS_BATTLE = 3,
  PS_PROVINCE = 4,
  PS_UNIT = 5,
  PS_MULTI_UNIT = 6,
  PS_REORG = 7,
  PS_LEADER = 8,
  PS_PROVINCE_LIST = 9,
  PS_COMBAT_LIST = 10,
  PS_ARMY_LIST = 11,
  PS_NAVY_LIST = 12,
  PS_AIR_LIST = 13,
  PS_PRODUCTION = 14,
  PS_TECHNOLOGY = 15,
  PS_KILLS = 16,
  PS_FORCE_POOL = 17,
  PS_DEPLOYMENT = 18,
  PS_SUMMARY = 19,
  PS_DIVISION = 20,
  PS_POLITICS = 21,
  PS_COUNT = 22,
};

// How a game ended.
enum VLTVictory : int {
  VICTORY_QUIT = 0,
  VICTORY_ELIMINATED = 1,
  VICTORY_NONE = 2,
  VICTORY_AXIS = 3,
  VICTORY_AXIS_TOTAL = 4,
  VICTORY_ALLIES = 5,
  VICTORY_ALLIES_TOTAL = 6,
  VICTORY_COMINTERN = 7,
  VICTORY_COMINTERN_TOTAL = 8,
};

// The two actions asked again before they are done.
enum VXConfirmedPlayerAction : int { CONFIRM_DISBAND = 0, CONFIRM_LOAD_PARA = 1 };

class CVXPlayer : public CVXCountry, public CInputable, public CButtonHandler {
 public:
  static constexpr int kGroups = 10;
  static constexpr int kRolloverSize = 28672;

  CVXPlayer();
  ~CVXPlayer() override;
  // The base's, then what needs the country id: the dots overlay, the draw passes, the map mode.
  bool Create(const StaticID& id) override;

  // ---- States and dispatch ----
  void SwitchState(CVXPlayerState state);
  void RefreshIW() { SwitchState(_State); }
  void RestoreState() { SwitchState(_PreviousState); }
  CVXPlayerState GetState() const { return _State; }
  CVXPlayerState GetPreviousState() const { return _PreviousState; }
  CInformationWindow* GetWindow(int state) const;
  // Puts another window in a state's place (the player owns it and deletes the one it replaces).
  void SetWindow(int state, CInformationWindow* window);
  int Update(CVXEvent* event) override;
  bool IsMapShown() const { return CMapPicking::IsMapShown(_State); }
  CShowDots* GetShowDots() const { return _pShowDots; }
  // The chat lines received in a session; null when no session ran as the player was built.
  CChatShowText* GetChatShowText() const { return _pChatShowText; }
  // The end-of-year report, held by the summary window.
  CVXEndOfYearReport* GetEYR() const;
  void SetDivision(CDivision* division);
  CDivision* GetDivision() const;
  void SetDevelopment(CDevelopment* development);
  CDevelopment* GetDevelopment() const;
  // The convoy the convoy info window shows, and a convoy to show once it exists (NOID for none).
  void SetConvoy(const DynamicID& convoy) { _Convoy = convoy; }
  const DynamicID& GetConvoy() const { return _Convoy; }
  void SetConvoyToShow(const DynamicID& convoy) { _ConvoyToShow = convoy; }
  const DynamicID& GetConvoyToShow() const { return _ConvoyToShow; }
  // The small resource picture n (0 to 9) of the top bar; null outside them or before the screen.
  CSprite* GetResourceSprite(int n) const {
    return n >= 0 && n < 10 ? _pResourceIcons[n] : nullptr;
  }
  // The battle the battle window shows (NOID for none).
  void SetSelectedBattle(const DynamicID& battle) { _SelectedBattle = battle; }
  const DynamicID& GetSelectedBattle() const { return _SelectedBattle; }
  // The province the province or sea window last showed.
  void SetRememberedProvince(int province) { _RememberedProvince = province; }
  int GetRememberedProvince() const { return _RememberedProvince; }
  // What a message names, shown as the player would open it: a production line (under way or a
  // single item) in the production window, a battle, a unit or a division, the map centred where
  // it is and the window switched to the state; an object of another kind shows nothing.
  void ShowProductionLine(CVXDynamicObject* object, int state);
  void ShowBattle(CVXDynamicObject* object, int state);
  void ShowUnit(CVXDynamicObject* object, int state);
  void ShowDivision(CVXDynamicObject* object, int state);
  int SendDiplomaticEvent(CVXEvent* event, CVXCountryID other) override;
  void SetShield() {}
  void UpdateRank() {}
  CPoint GetBuildFortPosition() const { return CPoint{0, 0}; }
  CPoint GetBuildFleetPosition() const { return CPoint{0, 0}; }
  CPoint GetBuildArmyPosition() const { return CPoint{0, 0}; }
  CVXUnit* GetCreatedNavy() const { return nullptr; }
  CVXUnit* GetCreatedArmy() const { return nullptr; }
  void RefreshFogOfWar() override { _FogDirty = true; }
  // The fog of war made again when something asked for it since the last time.
  void ConsumeFogOfWar();
  int GetProvincialLimitAlreadyUsed(int) override { return 0; }
  int GetMonthsToAutosave() const { return _MonthsToAutosave; }
  bool IsAutosaveLabel() const { return _AutosaveLabel; }

  // ---- Operations added after the country's ----
  virtual int UpdateTutorial(CVXEvent*) { return 0; }
  virtual int Draw(CVXDrawType type);
  int HandleInput(CVXInputEvent* event) override;
  int HandleButtonPressed(int id) override;
  virtual void SelectUnit(CVXUnit* unit);
  void DeselectUnit(CVXUnit* unit) override;

  // ---- The screen ----
  void InitGFX() override;
  void AddButtons();
  void RemoveAllButtons();
  void InitSmallFlag();
  void SetHeader(const char* line1, const char* line2);
  const char* GetHeader(int line) const { return line == 0 ? _Header1 : _Header2; }
  void SetTextInformationArea(const char* text1, const char* text2);
  void HideExtra();
  CVXButtonDB* GetButtonDB() const { return _pButtons; }
  // The pause button (button 56) takes the event first; its result.
  int UpdatePauseButton(CVXEvent* event);
  // The resource strip placed on the map by the provinces that yield resources.
  CSpriteWorld* GetResourceIcon() const { return _pResourceStripWorld; }

  // ---- The end of the game and the answers ----
  void CheckWinner(bool force, VLTVictory kind, const DynamicID& event);
  // The factions' totals at the end date decide the kind; the winning faction's first member.
  static VLTVictory CountVictoryPoints(int* winnerCountry);
  // The total of faction 0 (Axis), 1 (Allies) or 2 (Comintern): the victory points of the
  // provinces its members control, then each member's own points; 0 without the faction.
  static int GetAllianceScore(int faction);
  void AreYouTheWinner();
  int QuestionHandler(CVXEvent* event);
  void AddPopup(CPopupDialog* popup);
  void RemovePopup(CPopupDialog* popup);
  CSpriteList& GetPopups() { return _Popups; }
  void InitBlitzWindow(int province);
  void BlitzWindowClosed(CBlitzWindow* window);
  bool IsWinnerAnnounced() const { return _WinnerAnnounced; }
  int handleExecuteEvent(CVXGameEventEvent* event) override;
  int handleOfferAnnexation(CVXAnnexationEvent* event) override;
  int handleOfferMilitaryAccess(CVXTwoCountryEvent* event) override;
  int handleDiplomaticEvent(CVXDiplomaticEvent* event) override;
  int handleActivateLeader(CVXActivateLeaderEvent* event) override;
  int handleLeaderKilled(CVXLeaderEvent* event) override;
  int handleInviteAlliance(CVXAllianceEvent* event) override;
  int handleAskJoinAlliance(CVXAllianceEvent* event) override;
  int handleOfferPeace(CVXPeaceOfferEvent* event) override;

  // ---- Selection and picking ----
  CVXSelectedUnitList* GetSelection() const { return _pSelection; }
  bool CanSelectUnit(CVXUnit* unit) const;
  void SwitchToCorrectUnitState();
  // An empty unit of the unit's kind made beside it, then the two reorganised: false when none
  // was made.
  bool ReorganiseWithNewUnit(CVXUnit* unit);
  int GetSelectionAt(int x, int y);
  int GetWhichProvince(CPoint point) { return _Picking.GetWhichProvince(point); }
  bool IsOverSideBar(CPoint point) const;
  CMapPicking& GetPicking() { return _Picking; }
  CVXUnit* GetHitUnit() const { return _pHitUnit; }
  int GetHitProvince() const { return _Picking.nHitProvince; }
  void SetActionUnit(CVXUnit* unit);
  CVXUnit* GetActionUnit() const;
  void SetCursor();
  bool IsDragging() const { return _Picking.bDragging; }
  // The country whose data the diplomatic map and the convoy window show.
  CVXCountry* GetViewedCountry() const { return _pViewedCountry; }

  // ---- Clicks on the map ----
  // The drag box released at a point: every unit whose picture meets the box joins the
  // selection (Shift keeps the units already selected); 3.
  int ReleaseDragBox(bool shift, CPoint release);
  // A click whose hit code names a unit (1 to 4), a port (9), a friendly air base (10) or the
  // unload marker of a transport (13); the event's result.
  int UnitClick(int code, bool shift, CPoint screen);

  // ---- Orders and keys ----
  int HandleUnitShortcuts(CVXEvent* event);
  int HandleKeyPress(CVXEvent* event);
  void ConfirmAction(VXConfirmedPlayerAction action);
  void PerformConfirmedAction(VXConfirmedPlayerAction action);
  void MergeAllInPort(int province);
  CList<CVXID>& Group(int n) { return _Groups[n]; }
  int GetLastGroup() const { return _LastGroup; }
  CConfirmDialog* GetConfirmDialog() const { return _pConfirm; }

  // ---- The right-click menu ----
  void BuildRCDM(CPoint point);
  void InitRCDM(CRightClickMenu* menu, int province, const DynamicID& id);
  int UpdateRCDM(CVXEvent* event);
  void PerformRCMD(int command, int argument);
  CRightClickMenu* GetRCDM() const { return _pMenu; }
  int GetMenuProvince() const { return _MenuProvince; }
  int GetLastMenuProvince() const { return _LastMenuProvince; }
  CVXUnitList* GetMenuTargetList() const { return _pMenuTarget; }

  // ---- Tool tips ----
  void SetHelpText();
  const char* GetDetailedToolTip(int figure) const;
  static const char* TextifyNumber(int n);
  void BuildUnitInfoString(CVXUnitList& units, std::string& text) const;
  const char* GetAlliancesRollover(CVXCountry* a, CVXCountry* b) const;
  static const char* GetInfoText(CProvince&) { return ""; }
  void SetHelpShield(CVXCountryID id);
  void SetHelpWindow(int width, int height);
  const char* GetInstantRollover() const { return _InstantRollover; }
  const char* GetDelayedRollover() const { return _DelayedRollover; }
  int GetHelpShieldCountry() const { return _HelpShieldCountry; }
  CWindow* GetHelpWindow() const { return _pHelpWindow; }

  // ---- The pause ----
  void SetForcedPause(bool raise);
  bool IsForcedPause() const { return _ForcedPause; }
  int GetForcedPauseCount() const { return _ForcedPauseCount; }
  CVXPauseHandler* GetPauseHandler() const { return _pPauseHandler; }

 private:
  // The player in the draw list: draws what the player draws and takes no events there.
  class CDrawPass : public CDrawable {
   public:
    explicit CDrawPass(CVXPlayer* player) : _pPlayer(player) {}
    int Draw(CVXDrawType type) override { return _pPlayer->Draw(type); }

   private:
    CVXPlayer* _pPlayer;
  };

  void UpdateTopButtons();
  void UpdateTickButtons();
  int SecondDispatch(CVXEvent* event, int result, bool* done);
  int LateHandlers(CVXEvent* event);
  void ClampAutosave();
  void CountAutosave();
  void PlaceMapButtons();
  void DrawTopBar();
  void DrawToolTip();
  void DrawSelectionMarkers();
  void DrawDragBox();
  void SelectMenuUnits(bool (*kind)(CVXUnit*), bool fromPort);
  int RightClickOrder(CVXEvent* event);
  void ShowOrderMessage(const char* key);
  void RecallGroup(int n);
  void SetMapMode(int button);
  // Where a unit is seen on the map: its counter, an army aboard a fleet at the fleet's; false
  // for a unit nowhere.
  static bool FigurePosition(const CVXUnit* unit, CPoint* at);
  std::string ProvinceRollover(int code);
  std::optional<std::string> UnitRangeRollover(const CProvince& p, bool sea);
  std::string AirBaseRollover(const CProvince& p);
  void ProvinceClick(CPoint screen);
  // The selected unit re-enters its province, which puts it at the head of the province's list.
  static void ReEnterProvince(CVXUnit* unit);

  CDrawPass _DrawPass{this};
  CVXButtonDB* _pButtons = nullptr;
  int32_t _ForcedPauseCount = 0;
  bool _ForcedPause = false;
  CSprite* _pResourceIcons[10] = {};
  CSprite* _pResourceStrip = nullptr;
  CSpriteWorld* _pResourceStripWorld = nullptr;
  CSprite* _pNukeIcon = nullptr;
  CSprite* _pSmallFlag = nullptr;
  CSpriteWorld* _pStatusBar = nullptr;
  CSpriteWorld* _pStatusBarHighlight = nullptr;
  bool _WinnerAnnounced = false;
  CNewListBox* _pRollover = nullptr;
  void* _pPickedConstruction = nullptr;
  int _LastMenuProvince = 0;
  CVXUnitList* _pMenuTarget = nullptr;
  CVXSelectedUnitList* _pMenuUnits = nullptr;
  bool _IgnoreNextRelease = false;
  CRightClickMenu* _pMenu = nullptr;
  int _MenuProvince = 0;
  DynamicID _MenuObject{};
  DynamicID _ActionUnit{};
  CSpriteList _Popups;
  CPoint _PopupAnchor{0, 0};
  CConfirmDialog* _pConfirm = nullptr;
  char _ConfirmText[256] = {};
  CList<CSprite*> _LeaderPictures;
  CVXPauseHandler* _pPauseHandler = nullptr;
  CSprite* _pExtra = nullptr;
  CWindow* _pHelpWindow = nullptr;
  CPoint _HelpSize{0, 0};
  CBlitzWindow* _pBlitzWindow = nullptr;
  // The info box the F1 key opened last; it may be closed (and deleted) since.
  CWindow* _pInfoBox = nullptr;
  CSpriteWorld* _pLoadedInf = nullptr;
  CSpriteWorld* _pLoadedAir = nullptr;
  CSprite* _pBlackStripe = nullptr;
  CSprite* _pMinimapOverlay = nullptr;
  CVXCountry* _pViewedCountry = nullptr;
  char _InstantRollover[kRolloverSize] = {};
  char _DelayedRollover[kRolloverSize] = {};
  CSprite* _pHelpShield = nullptr;
  int _HelpShieldCountry = 0;
  char* _pInfoText1 = nullptr;
  char* _pInfoText2 = nullptr;
  CInformationWindow* _Windows[PS_COUNT] = {};
  CSpriteWorld* _pSelectNew[3] = {};
  CSpriteWorld* _pSelectCounter = nullptr;
  CVXSelectedUnitList* _pSelection = nullptr;
  CFont* _pSideFont = nullptr;
  CVXPlayerState _State = PS_NONE;
  CVXPlayerState _PreviousState = PS_NONE;
  CVXUnit* _pHitUnit = nullptr;
  CMapPicking _Picking{-1};
  bool _FogDirty = false;
  char _Header1[256] = {};
  char _Header2[256] = {};
  bool _AutosaveLabel = false;
  int _MonthsToAutosave = 0;
  DynamicID _Division{};
  DynamicID _Development{};
  DynamicID _SelectedBattle{};
  DynamicID _Convoy{};
  DynamicID _ConvoyToShow{};
  int _RememberedProvince = 0;
  CShowDots* _pShowDots = nullptr;
  CChatShowText* _pChatShowText = nullptr;
  CList<CVXID> _Groups[kGroups];
  int _LastGroup = -1;
};

extern CVXPlayer* gpPlayer;

// The local player's country id, and its id as an object: 0 and NOID without a local player.
int LocalPlayerCountry();
CVXID LocalPlayerID();
// Raises or lowers the local player's nested forced pause; nothing without a local player.
void SetLocalForcedPause(bool raise);
// The ids of the local player's selected units in selection order, at most max; how many were
// written (0 without a local player).
int LocalSelectedUnits(CVXID* ids, int max);
// The local player switches its window to a state 0 to 21; nothing without a local player or
// for another number.
void SwitchLocalPlayerState(int state);

// The order animations still playing are deleted when the player goes.
void DeleteOrderFeedback();

// The autosave interval of a setting (months; -1 never) and the clamp limit of the count.
int AutosaveInterval(int setting);
int AutosaveLimit(int setting);
