#pragma once
// What research and the production lines' daily step use of parts of the game above them or not
// built yet: the technology window and the sound service. Their owners fill
// these entries when they start; an empty entry is reported as missing and its step is left out.
class CVXCountry;

struct CProductionLinks {
  // The player's technology window: marked for a refresh, or rebuilt (SwitchState(15)) when
  // shown.
  void (*RefreshTechnologyWindow)(CVXCountry* country, bool rebuild) = nullptr;
  // CSound::Play.
  void (*PlaySound)(int sound) = nullptr;
};

extern CProductionLinks gProductionLinks;
