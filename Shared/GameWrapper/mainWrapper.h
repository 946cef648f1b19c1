#pragma once
// The application around the game: the hooks between shell and game, the one main loop, the
// routing of SDL events, and the small services of the shell (the application lock, event
// pumping while the game has no frame running, the wait state).
#include <mutex>
#include <string>

union SDL_Event;
struct SDL_KeyboardEvent;

namespace Kestrel {

// True while the application has the focus; mouse handling reports the window centre while
// it is clear.
extern bool gIsGameFrontmost;
// While true, events pass unchanged; cleared just before the game starts.
extern bool gNormalEvents;

// The application lock: recursive, held by the main thread for the whole run.
std::recursive_mutex& appLock();
void beginOSAccess();
void endOSAccess();
// Whether the caller is the thread that runs the main loop (false outside a run).
bool isMainThread();
// On the main thread during a run: lets go of the application lock for 100 ms, so another
// thread waiting in beginOSAccess gets it; elsewhere only sleeps.
void idle();

void startWaitState();
void doneWaitState();

// Handles SDL events for ms milliseconds (at least one fetch), after dropping pending mouse
// button presses and releases. Used by the game's start-up while no frame runs.
void ProcessEventsForMs(unsigned ms);

// Creates each folder listed under "dataDirs" in the property list defaultsFile, below base
// (which ends with "/"). Absolute names and names with ".." are skipped.
void createDataDirs(std::string const& defaultsFile, std::string const& base);

// Whether the launch settings ask for a window: a display mode asked for full screen then
// opens a window of its size instead.
bool launchSettingsWantWindow();

// Whether the Option (Alt) key is held now, also before any window of ours has the keyboard.
bool isOptionKeyDown();

// Where a key event goes.
enum class KeyRoute {
  kView,      // the game view, as a key-down or key-up
  kMenu,      // the shell's own key equivalent (the quit key)
  kHide,      // full screen, Command-Tab: the application hides itself
  kStandard,  // nothing for the game
};
// The Command key's pass-through characters: keys the shell itself answers.
constexpr char const* kPassThroughCommands = "q";
KeyRoute routeKeyEvent(SDL_KeyboardEvent const& key, bool fullscreen, bool normalEvents);

// One SDL event as the main loop handles it: the quit request and the close box become the
// game's quit message, focus changes, hiding and unhiding, keys by their route, the rest of
// the input to the game view.
void handleSDLEvent(SDL_Event const& event);

// The view's once-a-second resynchronisation of mouse and modifiers, while a window is open.
void pollShellTimers();
// That, the main-thread loop timers (the game clock's) and the main-thread command queue: run
// on every pass of the main loop and of ProcessEventsForMs.
void fireMainThreadTimers();

// One pass of the main loop: one pending event, or when none waits and the game is active,
// one frame. Returns false when a frame returned false.
bool mainLoopPass();

// The time from one frame to the next: 16 ms while the player gives input (some came within the
// last second), then 50 ms, and 200 ms once three frames in a row showed no new picture (a still
// screen need not be redrawn often; its first change brings the faster pace back).
unsigned framePeriodMs(unsigned long sinceInputMs, int unchangedFrames);

// Runs the game's shut-down on a quit from the shell: posts the game's destroy message once.
void requestQuitOnce();

// Whether SDL's video driver shows the game to someone: the drivers that draw nowhere (SDL's
// fallbacks when there is no display) only when asked for by name (asked: SDL_VIDEODRIVER).
bool videoDriverShows(char const* driver, char const* asked);

// The main loop's frame switch (Kestrel::suspendGameThread sets it).
extern bool gGameActive;

}  // namespace Kestrel

// Hooks between the shell and the game.
bool gameSystemInits();     // true
void gameMainEntryPoint();  // the game's start-up, WinMain
// A quit asked for by the game without its own shut-down: defaultGameQuitHandler ends the
// process at once with status 1.
bool gameQuitRequested();
[[noreturn]] void defaultGameQuitHandler();
void gameSystemCleanup();    // nothing to clean up
void gameSuspendedRender();  // drawing while rendering is suspended: nothing
int getMaxVertexPrograms();  // 20
