#pragma once
// The report's last page: every message of the game so far, kept from one showing to the next
// and saved with the game.
#include "reports/TextPage.h"

class CVXEYRHistoryPage : public CVXTextPage {
 public:
  CVXEYRHistoryPage();
  // Keeps its lines: the list is made once, by the constructor.
  void Show() override {}
};
