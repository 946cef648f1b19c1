#pragma once
// The information windows' pictures under "gfx\interface": the side bar, the frames, plates,
// meters, symbols and buttons of the unit, division, order, province and combat rows and
// windows, the model pictures of the division types and the unknown face; and their texts.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/BmpWriter.h"

namespace datagen {

struct TextKey;

struct InfoWindowPicture {
  std::string file;
  int frameWidth;
  int height;
  int frames;
};
const std::vector<InfoWindowPicture>& InfoWindowPictureManifest();

bool WriteInfoWindowPictures(const std::filesystem::path& root, std::string& error);

// How a picture is painted: a panel with an edge, a four-frame plate or button (up, over
// lighter, down darker, disabled grey; buttons with a mark), meters, caps, icons, the face and
// model pictures.
enum class PictureLook { Panel, Plate, Button, Meter, Cap, Icon, Face, Model };
// The pixels of a picture painted in a look and colour, its frames side by side.
std::vector<Rgb8> PaintInfoWindowPicture(const InfoWindowPicture& picture, PictureLook look,
                                         Rgb8 colour);
std::vector<TextKey> InfoWindowKeys();

}  // namespace datagen
