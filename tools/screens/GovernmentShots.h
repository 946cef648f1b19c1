#pragma once
// The screens tool's tour of the government windows, after the unit windows: production with an
// order and a convoy, politics with a minister changed, a war declared, peace offered, a trade
// agreement and negotiations, and research started, each reached by clicks.

// What the tour uses of the tool.
struct SScreensTool {
  void (*shoot)(const char* name);
  void (*click)(int x, int y);
  void (*fail)(const char* what);
  void (*wait)(int frames);
  void (*pointAt)(int x, int y);
  void (*type)(int character);
  // A key with no character (F12, say), pressed and released.
  void (*key)(int virtualKey);
};

// One step of the tour per call; true once it is done (or failed).
bool DriveGovernment(const SScreensTool& tool);
// The pictures the tour writes.
constexpr int kGovernmentPictures = 13;
