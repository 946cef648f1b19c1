// The script layer's table of calls upward and the list of its entries.
#include "script/ScriptLinks.h"

#include <cstddef>

CScriptLinks gScriptLinks;

const SLinkEntry kScriptLinkEntries[] = {
#define SCRIPT_LINK(folder, use, type, name, parameters) \
  {#name, #folder, offsetof(CScriptLinks, name), linkuse::use == linkuse::draws},
#include "script/ScriptLinks.def"
#undef SCRIPT_LINK
};
const int kScriptLinkEntryCount =
    static_cast<int>(sizeof kScriptLinkEntries / sizeof *kScriptLinkEntries);
static_assert(sizeof kScriptLinkEntries / sizeof *kScriptLinkEntries * sizeof(void (*)()) ==
                  sizeof(CScriptLinks),
              "every entry of the table is declared once");
