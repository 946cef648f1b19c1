#pragma once
// What the human player uses of the end-of-year report, whose folder (reports) is not built yet:
// its owner fills every entry when it starts; until then the player reports the call once as
// missing and does without it.
#include "core/NotBuilt.h"
#include "core/Point.h"
#include "core/VXID.h"

class CInformationWindow;
class CVXPlayer;
class CVXCountry;

struct CPlayerLinks {
  // --- The end-of-year report held by the summary window ---
  void (*SetReportCountry)(CVXCountry* country) = nullptr;
  bool (*ReportShown)() = nullptr;
  bool (*ReportInitialised)() = nullptr;
  void (*InitReport)() = nullptr;
  void (*ReportAddYear)() = nullptr;
  void (*ShowReport)() = nullptr;
  void (*SetReportPage)(int page) = nullptr;
  void (*ReportDoubleClick)(CPoint point) = nullptr;
  bool (*ReportBuildRCDM)(CPoint point) = nullptr;
};

extern CPlayerLinks gPlayerLinks;
// The folder that fills every entry of the table.
inline constexpr const char* kPlayerLinksFolder = "reports";

// Reports the entry once as missing; true when the entry is filled.
template <class F>
bool PlayerLinkReady(F* entry, const char* name) {
  if (entry != nullptr) return true;
  ReportNotBuilt(name);
  return false;
}
