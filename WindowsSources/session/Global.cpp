// The world state object.
#include "session/Global.h"

CVXGlobal gGlobal;
int32_t gCountryControl[COUNTRY_COUNT];
CVXServer* gpServer = nullptr;

CVXGlobal::CVXGlobal() = default;
