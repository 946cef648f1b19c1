// The widgets' entry points into the interface manager, sound, input, player and front end.
#include "graphics/GraphicsLinks.h"

#include "WindowsCompat/Logging.h"
#include "country/CountryLinks.h"
#include "graphics/Palette.h"
#include "session/timer.h"

CGraphicsLinks gGraphicsLinks;

namespace {

static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

}  // namespace

// Once per missing service, so a frame loop does not flood the log.
void ReportMissingService(bool& reported, const char* what) {
  if (reported) return;
  reported = true;
  gLog.warn("%s is not available: the call does nothing", what);
}

bool TakeHoverPermission() {
  return gGraphicsLinks.TakeHoverPermission ? gGraphicsLinks.TakeHoverPermission() : true;
}

void PlayInterfaceSound(int id) {
  static bool reported = false;
  if (gGraphicsLinks.PlaySound)
    gGraphicsLinks.PlaySound(id);
  else
    ReportMissingService(reported, "the sound service (CSound::Play)");
}

bool LeftButtonHeld() {
  static bool reported = false;
  if (gGraphicsLinks.LeftButtonHold) return gGraphicsLinks.LeftButtonHold();
  ReportMissingService(reported, "the input state (CInput::LeftButtonHold)");
  return false;
}

void MousePosition(int* x, int* y) {
  static bool reported = false;
  *x = *y = 0;
  if (gGraphicsLinks.GetMousePosition)
    gGraphicsLinks.GetMousePosition(x, y);
  else
    ReportMissingService(reported, "the input state (CInput::GetMousePosition)");
}

int AnimationTick() { return gpTimer ? gpTimer->GetAnimTicks() : 0; }

void InstallGraphicsLinks() {
  if (gCountryLinks.FindPalette == nullptr)
    gCountryLinks.FindPalette = [](const char* name) { return CPalette::FindPalette(name); };
}
