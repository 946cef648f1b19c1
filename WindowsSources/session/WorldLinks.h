#pragma once
// The world's one table of calls upward: what the world's folders ask of the interface (the
// messages, the front end, graphics and sound, the map view and the human player, the
// multiplayer session). WorldLinks.def declares every entry with the folder that fills it when the
// program starts and whether it runs or only draws.
#include <cstdint>
#include <string>

#include "core/LinkEntry.h"
#include "core/NotBuilt.h"

class CVXEvent;
class CVXNetEvent;
class CVXUnit;
class CVXCountry;
class CVXPort;
class CVXID;
class CVXGameEvent;
class CPattern;
class CPalette;
class CSprite;
class CUnitSprite;
class CConstructionPicture;
struct SOptionsRecord;

// What RequesterCountry answers for a request made on this machine.
constexpr int REQUESTER_THIS_MACHINE = -2;

struct CWorldLinks {
#define WORLD_LINK(folder, use, type, name, parameters) type(*name) parameters = nullptr;
#include "session/WorldLinks.def"
#undef WORLD_LINK
};

extern CWorldLinks gWorldLinks;

// The entries as the .def declares them, in table order.
extern const SLinkEntry kWorldLinkEntries[];
extern const int kWorldLinkEntryCount;

// Calls an entry that runs, or reports it once as waiting: WORLD_LINK_OR(PlayerCountry, 0).
#define WORLD_LINK_OR(entry, fallback, ...) \
  (gWorldLinks.entry ? gWorldLinks.entry(__VA_ARGS__) : (ReportNotBuilt(#entry), fallback))
#define WORLD_LINK_VOID(entry, ...)   \
  do {                                \
    if (gWorldLinks.entry)            \
      gWorldLinks.entry(__VA_ARGS__); \
    else                              \
      ReportNotBuilt(#entry);         \
  } while (0)
// Calls an entry that draws: where nothing is drawn (an empty entry) nothing happens.
#define WORLD_SHOW(entry, ...)                             \
  do {                                                     \
    if (gWorldLinks.entry) gWorldLinks.entry(__VA_ARGS__); \
  } while (0)
