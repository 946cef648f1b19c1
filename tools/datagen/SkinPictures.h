#pragma once
// The screen furniture of a running game: the default skin's top bar, side bar and full-screen
// picture, the top-bar plate, the loading pictures of the three screen widths, the interface's
// palettes "blob.bmp" and "cred_backgroundpic_palette.bmp", the countries' counter and flag
// palettes "counter.bmp" and "flag palette.bmp", the landscape palettes and the other BMP
// palettes the game looks up by name, and the interface manager's texts.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct SkinPicture {
  const char* name;
  int width;
  int height;
  const char* label;
};

// Every skin picture written, in order.
const std::vector<SkinPicture>& SkinPictureManifest();

bool WriteSkinPictures(const std::filesystem::path& root, std::string& error);

struct TextKey;
// "WAITING_FOR_PLAYERS" and the eight speed texts "GAMESPEED0" to "GAMESPEED7".
std::vector<TextKey> InterfaceKeys();

}  // namespace datagen
