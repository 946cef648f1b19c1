// The entry points the script layer calls in other subsystems.
#include "script/ScriptLinks.h"

CScriptLinks gScriptLinks;
