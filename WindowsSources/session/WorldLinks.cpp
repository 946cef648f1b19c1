// The world's table of calls upward and the list of its entries.
#include "session/WorldLinks.h"

#include <cstddef>

CWorldLinks gWorldLinks;

const SLinkEntry kWorldLinkEntries[] = {
#define WORLD_LINK(folder, use, type, name, parameters) \
  {#name, #folder, offsetof(CWorldLinks, name), linkuse::use == linkuse::draws},
#include "session/WorldLinks.def"
#undef WORLD_LINK
};
const int kWorldLinkEntryCount =
    static_cast<int>(sizeof kWorldLinkEntries / sizeof *kWorldLinkEntries);
static_assert(sizeof kWorldLinkEntries / sizeof *kWorldLinkEntries * sizeof(void (*)()) ==
                  sizeof(CWorldLinks),
              "every entry of the table is declared once");
