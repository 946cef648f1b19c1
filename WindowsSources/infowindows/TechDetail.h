#pragma once
// The technology window's detail panels: a technology picked in the tree with its components,
// year, blueprints and effects, and a running research project with its picture and progress
// bars; and the research-type icon they and the research team rows share.
#include "core/VXID.h"
#include "graphics/Sprite.h"

class CNewListBox;
class CTechnologyApp;
class CTechnologyProject;
class CVXStatusBar;

class CTechIcon : public CSprite {
 public:
  CTechIcon(int type, bool highlight);
  ~CTechIcon() override;

  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }
  // Whether the technology on display needs the icon's research type.
  bool Matches() const;
  bool IsHighlighting() const { return _Highlight; }

 private:
  CSprite* _pOverlay;
  bool _Highlight;
};

class CTechPicture : public CSprite {
 public:
  explicit CTechPicture(CTechnologyApp* technology);
};

class CIWTechDetail : public CSprite {
 public:
  explicit CIWTechDetail(CTechnologyApp* technology);
  ~CIWTechDetail() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }

  CTechnologyApp* GetApp() const;
  const CVXID& GetTechnologyID() const { return _Technology; }
  CTechIcon* GetIcon(int n) const { return _pIcons[n]; }

 private:
  CVXID _Technology;
  CNewListBox* _pEffects;
  CTechIcon* _pIcons[5];
  CSprite* _pBlueprint;
};

class CIWProjectDetail : public CSprite {
 public:
  explicit CIWProjectDetail(CTechnologyProject* project);
  ~CIWProjectDetail() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }

  CTechnologyProject* GetProject() const;
  const DynamicID& GetProjectID() const { return _Project; }
  CTechIcon* GetIcon(int n) const { return _pIcons[n]; }
  // The fill of component bar n last drawn, 0 to 100.
  int GetComponentFill(int n) const { return _Fill[n]; }

 private:
  DynamicID _Project;
  CSprite* _pBackground;
  CTechPicture* _pPicture;
  CNewListBox* _pEffects;
  CVXStatusBar* _pTotal;
  CVXStatusBar* _pBars[5];
  CTechIcon* _pIcons[5];
  CSprite* _pBlueprint;
  int _Fill[5] = {};
};

// The effort of a component: its difficulty, doubled for double time.
int ComponentEffort(const CTechnologyApp& technology, int n);
