#include "script/ScriptLinks.h"

CScriptLinks gScriptLinks;
