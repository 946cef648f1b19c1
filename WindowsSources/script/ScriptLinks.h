#pragma once
// What the script reader and writer use of the folders above them: the script layer sits below
// every subsystem whose blocks it reads, so each of them fills its entries here when the program
// starts (the countries their tag table and block reader, the world state its blocks, the map
// view its interface state, ...). ScriptLinks.def declares every entry with the folder that
// fills it.
#include <cstdint>

#include "core/LinkEntry.h"

class CVXParser;
class CLScript;
class CVXID;
class CPoint;
template <class T>
class CList;

struct CScriptLinks {
#define SCRIPT_LINK(folder, use, type, name, parameters) type(*name) parameters = nullptr;
#include "script/ScriptLinks.def"
#undef SCRIPT_LINK
};

extern CScriptLinks gScriptLinks;

// The entries as the .def declares them, in table order.
extern const SLinkEntry kScriptLinkEntries[];
extern const int kScriptLinkEntryCount;
