#pragma once
// The production window of player state 14: the split of industrial capacity over five linked
// sliders, the country's stocks and balances, its production lines, convoys, trade agreements
// and stockpiles, the plates and order forms that start new production, and the convoy window
// as its child.
#include "core/Date.h"
#include "infowindows/InformationWindow.h"

class CConvoy;
class CConvoyWindow;
class CNewListBox;
class CSlider;
class CSprite;
class CVXBtn;
class CVXGenericButton;
class CVXPlayer;

constexpr int PRODUCTION_CATEGORY_COUNT = 5;

class CProductionWindow : public CInformationWindow {
 public:
  // The kinds of project the project form orders.
  enum BuildMode : int {
    BUILD_NAVAL_BASE = 3,
    BUILD_AIR_BASE = 5,
    BUILD_ANTI_AIR = 7,
    BUILD_RADAR = 10,
    BUILD_NUCLEAR = 11,
    BUILD_ROCKET = 12,
    BUILD_ESCORTS = 14,
    BUILD_TRANSPORTS = 15,
  };
  // The plates: land, air, naval, brigade, then naval base, air base, anti-air, radar, nuclear,
  // rocket, transports, escorts.
  enum Plate : int {
    PLATE_LAND = 0,
    PLATE_AIR,
    PLATE_NAVAL,
    PLATE_BRIGADE,
    PLATE_NAVAL_BASE,
    PLATE_AIR_BASE,
    PLATE_ANTI_AIR,
    PLATE_RADAR,
    PLATE_NUCLEAR,
    PLATE_ROCKET,
    PLATE_TRANSPORTS,
    PLATE_ESCORTS,
    PLATE_COUNT
  };

  explicit CProductionWindow(CVXPlayer* player);
  ~CProductionWindow() override;

  void InitState() override;
  void EndState() override;
  int HandleButtonPressed(int id) override { return CInformationWindow::HandleButtonPressed(id); }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  bool BuildRCDM(CPoint point) override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  void ViewConvoy(CConvoy* convoy);
  // Moves the slider by up to the amount within its range; the change made.
  static float ModifySlider(CSlider* slider, float amount);
  const char* GetSliderInfo(int category);
  void RefreshProductionList();
  void RefreshConvoyList();
  void RefreshTradeAgreements();
  void RefreshResourcesList();

  // The order forms.
  void ResetBuild();
  void GenerateStatsFromSelection();
  void StartProduction();
  // The project or province kind of a build mode, and whether it orders convoy ships.
  static int ProjectOf(int mode);
  static bool IsShipMode(int mode) { return mode == BUILD_ESCORTS || mode == BUILD_TRANSPORTS; }

  // The allotted share of a category in thousandths, as the slider holds it.
  CSlider* GetSlider(int category) const { return _pSliders[category]; }
  CVXBtn* GetPlate(int plate) const { return _pPlates[plate]; }
  CVXGenericButton* GetStartButton() const { return _pStart; }
  CVXGenericButton* GetCloseButton() const { return _pClose; }
  CVXBtn* GetConvoysButton() const { return _pConvoysButton; }
  // The count buttons: units per line plus, minus, then lines plus, minus.
  CVXBtn* GetCountButton(int n) const { return _pCountButtons[n]; }
  CNewListBox* GetProductionList() const { return _pProductionList; }
  CNewListBox* GetModelList() const { return _pModelList; }
  CNewListBox* GetConvoyList() const { return _pConvoyList; }
  CNewListBox* GetTradeList() const { return _pTradeList; }
  CNewListBox* GetStockpileList() const { return _pStockpileList; }
  CConvoyWindow* GetConvoyWindow() const { return _pConvoyWindow; }
  bool IsListsView() const { return _ListsView; }
  bool IsUnitFormOpen() const { return _UnitForm; }
  bool IsProjectFormOpen() const { return _ProjectForm; }
  bool IsCommitPending() const { return _CommitPending; }
  int GetUnitCategory() const { return _UnitCategory; }
  int GetBuildMode() const { return _BuildMode; }
  int GetUnitsPerLine() const { return _UnitsPerLine; }
  int GetLines() const { return _Lines; }
  void SetCounts(int unitsPerLine, int lines) {
    _UnitsPerLine = unitsPerLine;
    _Lines = lines;
  }
  int GetDurationDays() const;
  float GetICCost() const { return _ICCost; }
  float GetManpower() const { return _Manpower; }
  // 0 green, 1 yellow, 2 red: the advice light of the open form's order.
  int GetStatusLight() const;
  // The IC per day of the player's unfinished production lines.
  float ProductionNeed() const;

 private:
  void Balance(const bool dragged[PRODUCTION_CATEGORY_COUNT]);
  void CommitSplit();
  void EnablePlates();
  int UpdatePlates(CVXEvent* event);
  int UpdateForms(CVXEvent* event);
  void UpdateCountButtons(CVXEvent* event);
  void OpenUnitForm(int category);
  void OpenProjectForm(int mode);
  void StartUnits();
  void ProjectStats();
  void CountReactors();
  int UnitsUnderWay() const;
  void DrawPlates();
  void DrawUnitForm();
  void DrawProjectForm();
  void DrawCounts(int x, int y, int plusX, int minusX, int right);
  void DrawOrderFigures(int x, int y);
  void DrawSliders();
  void DrawResources();
  void DrawTemplate(int x, int y);
  bool OnShownModel(int x, int y) const;
  const char* ModelPictureText();

  CSprite* _pBackground;
  CSprite* _pOverlay;
  CSlider* _pSliders[PRODUCTION_CATEGORY_COUNT];
  CNewListBox* _pProductionList;
  CNewListBox* _pStockpileList;
  CNewListBox* _pConvoyList;
  CNewListBox* _pTradeList;
  CVXBtn* _pConvoysButton;
  CSprite* _pResourceIcons[8];
  bool _ListsView = true;
  CConvoyWindow* _pConvoyWindow = nullptr;
  bool _KnobHeld = false;
  bool _CommitPending = false;

  // The order forms.
  CNewListBox* _pModelList;
  CVXBtn* _pPlates[PLATE_COUNT];
  CSprite* _pUnitIcons[3];
  CSprite* _pSmallIcons[3];
  CVXGenericButton* _pStart;
  CVXGenericButton* _pClose;
  CVXBtn* _pCountButtons[4];
  CSprite* _pUnitFormBackground;
  CSprite* _pPreviewBackground;
  CSprite* _pProjectFormBackground;
  CSprite* _pIllustration;
  CSprite* _pProjectPicture;
  CSprite* _pBrigadePictures;
  CSprite* _pLights[3];
  bool _UnitForm = false;
  bool _ProjectForm = false;
  int _UnitCategory = 0;
  int _BuildMode = BUILD_NAVAL_BASE;
  int _DivisionType = 0;
  int _BrigadeKind = 0;
  int _Model = 0;
  int _ShownType = -1;
  int _ShownModel = -1;
  bool _ShownBrigade = false;
  int _UnitsPerLine = 1;
  int _Lines = 1;
  int _ReactorsInProduction = 0;
  CDate _Duration{};
  float _ICCost = 0.0f;
  float _Manpower = 0.0f;
  CSprite* _pShownModel = nullptr;
  float _Need = 0.0f;
};
