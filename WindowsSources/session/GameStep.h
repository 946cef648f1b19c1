#pragma once
// The in-game step of a frame: the clock, the queued events, the game's upkeep, drawing when
// there is a screen, the session's keep-alive and the tick loop. The game's frame and the
// headless runner run the same step.
extern bool gWait;
extern bool bInMainLoop;
// Set: the step neither draws nor presents.
extern bool NO_GFX;
extern int last;

// One in-game step; true (the frame goes on).
bool InGameStep();
// The tick-loop event for everybody, processed at once.
void RaiseTickLoop();
// The session's keep-alive: a ping to the first player once more than 100 animation ticks have
// passed since the last one. True when that much time had passed.
bool KeepAlive();
