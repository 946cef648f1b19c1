#pragma once
// The launch settings file "settings.cfg" and the dialog that edits it before the game builds
// anything. Seven CR LF lines (language, music, lobby server host, settings dialog, mod
// folder, stretched modes, full screen or window); nothing after them is read or kept.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Kestrel {

struct GameSettingsVariables;

// The choices the dialog shows and edits.
struct LaunchSettingsChoices {
  int language = 0;  // 0..5, the dialog's six languages
  bool music = true;
  std::string serverHost;
  bool dontShowDialog = false;
  std::string modFolder;
  bool stretched = false;
  bool windowed = false;
};

class LaunchSettingsFile {
 public:
  static constexpr size_t kLineSize = 300;  // a line longer than 299 bytes is not taken
  static constexpr size_t kServerHostSize = 1024;
  static constexpr size_t kModDirSize = 256;
  static constexpr int kLanguageCount = 6;
  static char const* const kLanguageNames[kLanguageCount];
  static char const* const kDefaultServerHost;

  // The defaults, as when the file is missing.
  LaunchSettingsFile();

  // Reads the file; false when it cannot be opened (the defaults stay). Missing lines take
  // their defaults, and so does a line too long for the reader or holding control bytes.
  bool read(std::string const& path);
  // Every line followed by CR LF; false when the file cannot be written.
  bool write(std::string const& path) const;

  // The controls' values; out-of-range or over-long values give the defaults.
  LaunchSettingsChoices choices() const;
  // The seven lines from the choices.
  void apply(LaunchSettingsChoices const& choices);

  std::vector<std::string> const& lines() const { return mLines; }

 private:
  std::vector<std::string> mLines;
};

// The dialog's controls: shows the choices, lets the user change them, true for OK.
using LaunchSettingsDialogUI = std::function<bool(LaunchSettingsChoices&)>;

// Runs the dialog on the file at path: Cancel changes nothing and gives false; OK writes the
// game's settings variables (those given) and the file, and gives true.
bool runLaunchSettingsDialog(char const* path, GameSettingsVariables const& variables,
                             LaunchSettingsDialogUI const& ui);

// The dialog in its own small SDL window; true for OK (the choices then hold the controls'
// values) and when no window can be opened (the choices stand), false for Cancel.
bool showSDLLaunchSettingsDialog(LaunchSettingsChoices& choices);

// What the game's start-up calls: the dialog on the file at path, writing the settings of the
// running game (Kestrel::RunApplication's).
bool showVLT2SettingsDialog(char const* path);

}  // namespace Kestrel
