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
enum class PictureLook {
  Panel,   // a filled panel with an edge
  Plate,   // a four-frame plate: up, over, down, disabled
  Button,  // a four-frame button with a mark
  Meter,   // frames fill a vertical bar from the bottom
  Cap,     // frames mark one line of a vertical bar
  Icon,    // a small disc; several frames show a bar of the frame's length
  Face,    // the unknown face
  Model,   // a division model: a framed field with the symbol of its kind
  Frame,   // an edge around a see-through middle, laid over a picture
  Scene,   // a light field at the top left for a dark name, the rest darker for light texts
};
// The pixels of a picture painted in a look and colour, its frames side by side.
std::vector<Rgb8> PaintInfoWindowPicture(const InfoWindowPicture& picture, PictureLook look,
                                         Rgb8 colour);
std::vector<TextKey> InfoWindowKeys();

}  // namespace datagen
