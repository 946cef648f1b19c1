// The in-game menu's panel "gfx\settings\setupscreen_bg.bmp", the options box's slider pictures,
// the timed-attack window's plate and day and night marks, and the texts the menu, the options
// box, the quit questions and the timed-attack window name.
#include "tools/datagen/InGameMenuPictures.h"

#include "tools/datagen/ControlPictures.h"

namespace datagen {

bool WriteInGameMenuPictures(const std::filesystem::path& root, std::string& error) {
  const std::vector<ControlPicture> pictures = {
      // Tall enough that the message settings' buttons (48 above its bottom) stand below their
      // four choices (337 to 404 down).
      {"gfx\\settings\\setupscreen_bg.bmp", 352, 480, 1, nullptr},
      {"gfx\\interface\\button area\\btn_minus.bmp", 16, 16, 4, "-"},
      {"gfx\\interface\\button area\\btn_plus.bmp", 16, 16, 4, "+"},
      {"gfx\\interface\\button area\\btn_slider.bmp", 12, 10, 4, nullptr},
      {"gfx\\interface\\sprite_slider.bmp", 128, 8, 1, nullptr},
      {"gfx\\interface\\attackplatta.bmp", 176, 248, 1, nullptr},
      {"gfx\\interface\\day.bmp", 20, 20, 1, "D"},
      {"gfx\\interface\\night.bmp", 20, 20, 1, "N"},
  };
  return WriteControlPictureList(root, pictures, error);
}

std::vector<TextKey> InGameMenuKeys() {
  const char* t = "config\\text.csv";
  std::vector<TextKey> keys = {
      {"OPTBTN_SAVE", t, "Save the game"},
      {"OPTBTN_OPTIONS", t, "Options"},
      {"OPTBTN_HINTS", t, "Hints"},
      {"OPTBTN_QUIT", t, "Quit"},
      {"OPTBTN_BACK", t, "Back to the game"},
      {"OPTHEADER", t, "Game menu"},
      {"OPTIONHEADER", t, "Options"},
      {"INGAME_MESSAGES", t, "Messages"},
      {"SAVEGAME", t, "Save the game"},
      {"QUIT", t, "Leave the game?"},
      {"QUITHOST", t, "Leave the game and end it for every player?"},
      {"QUITCLIENT", t, "Leave the game played with others?"},
      {"FEOPT_GAMESPEED0", t, "Slowest"},
      {"FEOPT_GAMESPEED1", t, "Slower"},
      {"OPTION_SFXVOLUME", t, "Effects volume"},
      {"OPTION_MUSICVOLUME", t, "Music volume"},
      {"SYNC_ARRIVAL", t, "Arrive together"},
  };
  // The questions of leaving a game: a header, one line (the empty second ends the text) and
  // the two answers, yes first.
  const struct {
    const char* key;
    const char* header;
    const char* line;
    const char* yes;
    const char* no;
  } questions[] = {
      {"QUIT", "Quit", "Leave the game?", "Leave", "Stay"},
      {"QUITHOST", "Quit", "Leave the game and end it for every player?", "Leave", "Stay"},
      {"QUITCLIENT", "Quit", "Leave the game played with others?", "Leave", "Stay"},
      {"HOST_DROP_MSG_CLIENT", "The host has left", "The game cannot go on without its host.",
       "Leave", "Wait"},
  };
  for (const auto& q : questions) {
    const std::string key = q.key;
    keys.push_back({key + "_HEADER", t, q.header});
    keys.push_back({key + "_1", t, q.line});
    keys.push_back({key + "_2", t, ""});
    keys.push_back({key + "_BTN1", t, q.yes});
    keys.push_back({key + "_BTN2", t, q.no});
  }
  return keys;
}

}  // namespace datagen
