// The launch settings file "settings.cfg" and its dialog's outcome.
#include "GameWrapper/LaunchSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "GameWrapper/GameEntryPoints.h"
#include "GameWrapper/LaunchSettingsWindow.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {

namespace {

// Keeps the launch settings as seven text lines and converts them to typed choices and back. The
// lines are the one stored state: reading fills them, choices() interprets them, apply() rewrites
// them all and write() saves them. runLaunchSettingsDialog() drives the sequence: it hands the
// choices to a dialog callback and, on OK, passes them through the lines before setting the game's
// variables and saving. A cancelled dialog returns before any of those steps.
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

constexpr int kSettingsLines = 7;
// Only the first character carries the value; apply() overwrites it with another digit and keeps
// the rest.
constexpr char const* kLanguageLine = "0 #LANGUAGE (0=english, 1 = french etc..)";
constexpr char const* kMusicOn = "1 #MUSIC (1 for on)";
constexpr char const* kMusicOff = "0 #MUSIC (1 for on)";
constexpr char const* kShowDialog = "SHOW_SETTINGS_DIALOG";
constexpr char const* kNoDialog = "NO_SETTINGS_DIALOG";
constexpr char const* kStretched = "STRETCHED_VIDEO";
constexpr char const* kNotStretched = "NO_STRETCHED_VIDEO";
constexpr char const* kWindowed = "WINDOWED_MODE";
constexpr char const* kFullscreen = "FULLSCREEN_MODE";

// Indexed by line number, so one rejected or missing line gets its own default without disturbing
// its neighbours.
std::string defaultLine(int index) {
  switch (index) {
    case 0: return kLanguageLine;
    case 1: return kMusicOn;
    case 2: return LaunchSettingsFile::kDefaultServerHost;
    case 3: return kShowDialog;
    case 4: return "";
    case 5: return kNotStretched;
    default: return kFullscreen;
  }
}

// One leading and one trailing double quote are dropped.
std::string unquoted(std::string text) {
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  // The second emptiness test matters for a text that is a single quote character: the first step
  // has already emptied it.
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

// A value must stay on its line and fit the game's buffer.
std::string fieldText(std::string const& text, size_t size) {
  std::string value = text.substr(0, text.find_first_of("\r\n"));
  // One byte is kept back for the terminating zero: with a size of 256, a text of 256 bytes or
  // more is cut to 255.
  if (value.size() >= size) value.resize(size - 1);
  return value;
}

// Cuts to fit and always terminates: with a size of 4, "abcdef" becomes "abc" and a zero. A null
// target or zero size is left alone, as size - 1 would wrap round.
void copyBounded(char* target, size_t size, std::string const& value) {
  if (!target || size == 0) return;
  size_t n = std::min(value.size(), size - 1);
  std::memcpy(target, value.data(), n);
  target[n] = '\0';
}

}  // namespace

// The index is the language number stored in the file. The first UTF-8 name is split because a hex
// escape takes every hex digit after it, so the "a" of "ais" would become part of the escape.
char const* const LaunchSettingsFile::kLanguageNames[kLanguageCount] = {"English",
                                                                        "Fran\xC3\xA7"
                                                                        "ais",
                                                                        "Italiano",
                                                                        "Espa\xC3\xB1ol",
                                                                        "Deutsch",
                                                                        "Polski"};
char const* const LaunchSettingsFile::kDefaultServerHost = "localhost";

// Fills all seven lines at once; choices() and apply() index 0 to 6 without checking, so the count
// must never be smaller.
LaunchSettingsFile::LaunchSettingsFile() {
  for (int i = 0; i < kSettingsLines; ++i) mLines.push_back(defaultLine(i));
}

bool LaunchSettingsFile::read(std::string const& path) {
  FILE* file = OpenRegularFile(path, "r");
  if (!file) return false;
  // No more than seven lines of the longest length taken, each with its CR LF, are read: an
  // over-long line stops being stored at the bound, and whatever follows is never looked at.
  constexpr size_t kMostBytes = kSettingsLines * (kLineSize + 2);
  std::vector<std::string> lines;
  std::string line;
  bool junk = false;  // a control byte: not a text line
  size_t bytes = 0;
  int c;
  while (lines.size() < kSettingsLines && bytes < kMostBytes && (c = std::fgetc(file)) != EOF) {
    ++bytes;
    // CR is dropped wherever it stands, so files with bare LF line ends read the same.
    if (c == '\r') continue;
    if (c == '\n') {
      // A stored length of 300 means the line was too long, since storing stops there; 299 bytes
      // is the longest accepted.
      bool const taken = !junk && line.size() < kLineSize;
      // lines.size() is still the index of the line being finished, which picks the matching
      // default.
      lines.push_back(taken ? std::move(line) : defaultLine(static_cast<int>(lines.size())));
      line.clear();
      junk = false;
      continue;
    }
    // fgetc gives 0 to 255, so the bytes of UTF-8 characters, 0x80 and up, pass this test.
    if ((c < 0x20 && c != '\t') || c == 0x7F) junk = true;
    if (line.size() < kLineSize) line.push_back(static_cast<char>(c));
  }
  std::fclose(file);  // a last line without a line end is not taken
  for (size_t i = lines.size(); i < kSettingsLines; ++i)
    lines.push_back(defaultLine(static_cast<int>(i)));
  mLines = std::move(lines);
  return true;
}

bool LaunchSettingsFile::write(std::string const& path) const {
  return ReplaceFile(path, [this](FILE* file) {
    bool ok = true;
    for (std::string const& line : mLines) {
      // After one failed write the && chain skips all the later ones, and the false result goes
      // back to ReplaceFile.
      ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
           std::fwrite("\r\n", 1, 2, file) == 2;
    }
    return ok;
  });
}

LaunchSettingsChoices LaunchSettingsFile::choices() const {
  LaunchSettingsChoices choices;
  // Just the first character counts: "3 #LANGUAGE" gives 3, while "9" or a letter falls outside 0
  // to 5 and gives 0.
  int language = mLines[0].empty() ? 0 : mLines[0][0] - '0';
  choices.language = (language >= 0 && language < kLanguageCount) ? language : 0;
  choices.music = !mLines[1].empty() && mLines[1][0] == '1';
  choices.serverHost = unquoted(mLines[2]);
  if (choices.serverHost.size() >= kServerHostSize) choices.serverHost = kDefaultServerHost;
  // Any text other than the exact show keyword counts as "don't show"; the two video lines below
  // likewise need an exact match to be true.
  choices.dontShowDialog = mLines[3] != kShowDialog;
  choices.modFolder = unquoted(mLines[4]);
  if (choices.modFolder.size() >= kModDirSize) choices.modFolder.clear();
  choices.stretched = mLines[5] == kStretched;
  choices.windowed = mLines[6] == kWindowed;
  return choices;
}

void LaunchSettingsFile::apply(LaunchSettingsChoices const& choices) {
  int language =
      (choices.language >= 0 && choices.language < kLanguageCount) ? choices.language : 0;
  mLines[0] = kLanguageLine;
  mLines[0][0] = static_cast<char>('0' + language);
  mLines[1] = choices.music ? kMusicOn : kMusicOff;
  mLines[2] = fieldText(choices.serverHost, kServerHostSize);
  mLines[3] = choices.dontShowDialog ? kNoDialog : kShowDialog;
  mLines[4] = fieldText(choices.modFolder, kModDirSize);
  mLines[5] = choices.stretched ? kStretched : kNotStretched;
  mLines[6] = choices.windowed ? kWindowed : kFullscreen;
}

bool runLaunchSettingsDialog(char const* path, GameSettingsVariables const& variables,
                             LaunchSettingsDialogUI const& ui) {
  LaunchSettingsFile file;
  std::string filePath = path ? path : "";
  file.read(filePath);
  LaunchSettingsChoices choices = file.choices();
  if (!ui || !ui(choices)) return false;

  file.apply(choices);
  // Read back from the lines, so the game gets the values the file will hold, with quotes removed,
  // line breaks cut and lengths bounded.
  LaunchSettingsChoices const chosen = file.choices();
  if (variables.language) *variables.language = chosen.language;
  copyBounded(variables.serverHost, variables.serverHostSize, chosen.serverHost);
  copyBounded(variables.modDir, variables.modDirSize, chosen.modFolder);
  if (variables.showSettingsDialog) *variables.showSettingsDialog = !chosen.dontShowDialog;
  if (variables.noMusic) *variables.noMusic = !chosen.music;
  gUseStretchedVideoModes = chosen.stretched;
  if (variables.windowedMode) *variables.windowedMode = chosen.windowed;
  if (!file.write(filePath)) KW_assert_failed("file", __FILE__, __LINE__);
  return true;
}

bool showSDLLaunchSettingsDialog(LaunchSettingsChoices& choices) {
  LaunchSettingsWindow dialog(choices);
  switch (dialog.run()) {
    case LaunchSettingsWindow::Result::kOK: choices = dialog.choices(); return true;
    case LaunchSettingsWindow::Result::kCancel: return false;
    case LaunchSettingsWindow::Result::kNoWindow: break;
  }
  // Nowhere to show it: the file's settings stand.
  gLog.warn("settings dialog cannot be shown");
  return true;
}

bool showVLT2SettingsDialog(char const* path) {
  return runLaunchSettingsDialog(path, gameEntryPoints().settings, &showSDLLaunchSettingsDialog);
}

}  // namespace Kestrel
