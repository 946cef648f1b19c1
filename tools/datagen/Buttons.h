#pragma once
// The map screen's buttons: "config\buttons.txt" with one block per button id, their pictures
// under "gfx\interface\button area\" and "gfx\interface\piw\buildings\", and their texts.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

enum class ButtonKind { Press, Generic, Lighted, Hold };

struct ButtonEntry {
  const char* name;  // the id's name without "BUTTON_"
  ButtonKind kind;
  int frameWidth;
  int height;
  const char* label;     // printed on the picture
  const char* upper;     // tool tip, first line (may hold %d for the button's value)
  const char* lower;     // tool tip, second line; null for an empty text
  const char* shortcut;  // null for none
  const char* text;      // the label of a generic button; null for the others
  bool icon;             // has an icon picture
  bool shadow;
  bool mapMode;  // one of the map-mode group
};

// Every button written, in the order of the game's name table.
const std::vector<ButtonEntry>& ButtonManifest();

bool WriteButtons(const std::filesystem::path& root, std::string& error);

struct TextKey;
// The tool tips and the labels of the generic buttons.
std::vector<TextKey> ButtonKeys();

}  // namespace datagen
