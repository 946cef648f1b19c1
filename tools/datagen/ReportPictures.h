#pragma once
// The end-of-year report's pictures under "gfx\interface\eyr" (its background, page buttons,
// the tiles of the tables' frames, the graph's axes and check box) and its texts.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct ControlPicture;
struct TextKey;

const std::vector<ControlPicture>& ReportPictureManifest();
bool WriteReportPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> ReportKeys();

}  // namespace datagen
