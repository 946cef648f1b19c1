#pragma once
// The pictures of the bars and sliders: the battle progress bar's two halves and marker and the
// slider's limit caps, 8-bit in a palette of their own.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct BarPicture {
  const char* name;  // the data name
  int width;
  int height;
  int red, green, blue;  // the flat fill
  const char* label;     // printed centred; null for none
};

// Every picture written, in order.
const std::vector<BarPicture>& BarPictureManifest();

bool WriteBarPictures(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
