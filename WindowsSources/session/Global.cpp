// The world state object.
#include "session/Global.h"

#include "WindowsCompat/TextCopy.h"
#include "script/ScriptLinks.h"

CVXGlobal gGlobal;
int32_t gCountryControl[COUNTRY_COUNT];
CVXServer* gpServer = nullptr;

CVXGlobal::CVXGlobal() = default;

void LinkWorldStateToScript() {
  gScriptLinks.SetScenarioName = [](const char* name) {
    Kestrel::CopyText(gGlobal.m_ScenarioName, sizeof gGlobal.m_ScenarioName, name);
  };
  gScriptLinks.SetPanelText = [](const char* text) {
    Kestrel::CopyText(gGlobal.m_PanelText, sizeof gGlobal.m_PanelText, text);
  };
  gScriptLinks.SetSavedCountry = [](int country) { gGlobal.m_SavedCountry = country; };
  gScriptLinks.ScenarioName = []() -> const char* { return gGlobal.m_ScenarioName; };
}

namespace {
// The world state exists from before the program's entry, and so do its links.
[[maybe_unused]] const bool gLinkedToScript = (LinkWorldStateToScript(), true);
}  // namespace
