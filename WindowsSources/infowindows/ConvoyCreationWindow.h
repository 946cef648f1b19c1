#pragma once
// The small dialog that founds a convoy: the ports it may start from, then those it may go to;
// once both are chosen the player's country is asked to create the convoy.
#include "graphics/Sprite.h"
#include "infowindows/ProvSlot.h"

class CNewListBox;

enum ConvoyType : int { CONVOY_SUPPLY = 0, CONVOY_RESOURCE = 1 };
enum ConvoyCreationMode : int { CONVOY_CHOOSE_START = 0, CONVOY_CHOOSE_END = 1, CONVOY_CHOSEN = 2 };

class CConvoyLocationSlot : public CIWProvSlot {
 public:
  CConvoyLocationSlot(int province, ConvoyCreationMode mode);
  // The row's plate sees the event, and the list then chooses the row.
  int Update(CVXEvent* event) override {
    CIWProvSlot::Update(event);
    return 0;
  }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int, int) override { return nullptr; }
  ConvoyCreationMode GetMode() const { return _Mode; }

 private:
  ConvoyCreationMode _Mode;
};

class CConvoyCreationWindow : public CSprite {
 public:
  explicit CConvoyCreationWindow(ConvoyType type);
  ~CConvoyCreationWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int x, int y);
  void BuildListBox();

  CNewListBox* GetList() const { return _pList; }
  int GetStep() const { return _Step; }
  int GetStart() const { return _Start; }
  int GetEnd() const { return _End; }

 private:
  CNewListBox* _pList;
  ConvoyType _Type;
  int _Step = CONVOY_CHOOSE_START;
  int _Start = 0;
  int _End = 0;
};
