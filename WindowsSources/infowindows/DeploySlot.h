#pragma once
// The rows of what waits to be placed: a production line with finished units waiting (or a
// province building under way), and a division or free brigade of the country's pool. A click
// hands the row's object to the deployment window; in the division window's brigade box a pool
// brigade's click attaches it.
#include "core/VXID.h"
#include "graphics/NewListBox.h"

class CDevelopment;
class CDivision;
class CDivisionTemplate;
class CInformationWindow;
class CSprite;
class CVXBtn;

class CIWDeploySlot : public CNewListBoxEntry {
 public:
  CIWDeploySlot(const DynamicID& object, CInformationWindow* window);
  ~CIWDeploySlot() override;

  int GetWidth() override { return 220; }
  virtual bool IsDevelopment() { return false; }
  const DynamicID& GetObjectID() const { return _Object; }
  CVXBtn* GetPlate() const { return _pPlate; }
  CSprite* GetPicture() const { return _pPicture; }
  CSprite* GetBrigadeIcon() const { return _pBrigade; }

 protected:
  DynamicID _Object;
  CInformationWindow* _pWindow;
  CVXBtn* _pPlate = nullptr;
  CSprite* _pPicture = nullptr;
  CSprite* _pBrigade;
};

// A production line: its picture, series and model, or its building or convoy kind.
class CIWDevelopmentSlot : public CIWDeploySlot {
 public:
  CIWDevelopmentSlot(CDevelopment* line, CInformationWindow* window);
  ~CIWDevelopmentSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override;
  bool IsDevelopment() override { return true; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CDevelopment* GetDevelopment() const;

 private:
  CDivisionTemplate* Template(const CDevelopment& line) const;

  CSprite* _pOrgBar;
  CSprite* _pStrengthBar;
};

// A division or free brigade of the pool: its picture, meters, name, where it waits or goes.
class CIWRedeploymentSlot : public CIWDeploySlot {
 public:
  CIWRedeploymentSlot(CDivision* division, CInformationWindow* window);
  ~CIWRedeploymentSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 48; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }

  CDivision* GetDivision() const;
  CVXBtn* GetCancelButton() const { return _pCancel; }

 private:
  CVXBtn* _pCancel;
  CSprite* _pOrgBar;
  CSprite* _pStrengthBar;
};

// The combat values of a model or a division in the value band of a row at (x, y): land, ship and
// air columns as the pool and production rows print them.
void DrawModelValues(const CDivisionTemplate& model, int x, int y);
void DrawDivisionValues(const CDivision& division, int x, int y);
