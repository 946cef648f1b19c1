#pragma once
// The hostile power: a computer-run country that never makes peace, keeps its stocks full, builds
// its own bases, learns every technology as it comes and makes war on everybody around it.
#include "ai/AI.h"

class CVXAliens : public CVXAI {
 public:
  // Its first troops, then the computer player's start.
  int Init() override;
  // Every offer is declined at once.
  int handleOfferPeace(CVXPeaceOfferEvent* event) override;
  // Stocks, bombs, bases and technologies on every machine; troops and wars on the host.
  int handleTimerDay(CVXTimerEvent* event) override;
  // Count new units of one division each, drawn by type; nothing below 1.
  void GetTroops(int count);
};
