#pragma once
// What the map asks of the computer players, which are not built yet, and of the map view and the
// messages above it. Each owner fills its entries when it starts. An empty entry is reported once
// per call site kind (a log line) and the map then does nothing with that object: it never invents
// an answer for it.
#include "core/NotBuilt.h"

class CVXUnit;
class CVXCountry;
class CVXPort;
class CProvince;
class CVXOwnerArea;
class CUnitSprite;
class CDate;

struct CMapLinks {
  // --- The human player (map view) ----------------------------------------------------------
  // Whether the local player may select the unit.
  bool (*CanSelectUnit)(CVXUnit*) = nullptr;
  // Gives a port its sea zone and moves its picture to the port point.
  void (*PlacePort)(CVXPort*, int seaZone, int x, int y) = nullptr;

  // --- Computer players -------------------------------------------------------------------
  // CAIRouter::NotifyAreaNeighborAdded and NotifyAreaNeighborRemoved, whose only receivers are
  // the strategic head's sea areas, not built yet.
  void (*NotifyAreaNeighborAdded)(CVXOwnerArea&, CVXOwnerArea&) = nullptr;
  void (*NotifyAreaNeighborRemoved)(CVXOwnerArea&, CVXOwnerArea&) = nullptr;

  // --- Map view, messages -------------------------------------------------------------------
  void (*InvalidateMap)() = nullptr;
  void (*ShowMessage)(int type, int country, const char* a, const char* b, const char* c,
                      const char* d, int province) = nullptr;
  CUnitSprite* (*MakeUnitSprite)() = nullptr;
  void (*DeleteUnitSprite)(CUnitSprite*) = nullptr;
};

extern CMapLinks gMapLinks;

// Calls an entry point or logs its absence: MAP_LINK(MakeUnitSprite, nullptr).
#define MAP_LINK(entry, fallback, ...) \
  (gMapLinks.entry ? gMapLinks.entry(__VA_ARGS__) : (ReportNotBuilt(#entry), fallback))
#define MAP_LINK_VOID(entry, ...)   \
  do {                              \
    if (gMapLinks.entry)            \
      gMapLinks.entry(__VA_ARGS__); \
    else                            \
      ReportNotBuilt(#entry);       \
  } while (0)

// The current game date of the clock; null while there is no clock.
const CDate* MapGameDate();
// True alone and on the host of a session.
bool MapIsHost();
