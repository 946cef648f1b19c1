// The sixteen paper sheets "gfx\interface\paper_400_<height>.bmp" of the historical event window,
// its paper clip, the picture the generated events name, and the window's texts.
#include "tools/datagen/EventWindowPictures.h"

#include "tools/datagen/ControlPictures.h"

namespace datagen {

bool WriteEventWindowPictures(const std::filesystem::path& root, std::string& error) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (int height :
         {64, 96, 128, 176, 208, 224, 240, 256, 288, 320, 368, 384, 436, 468, 488, 532, 620})
      list.push_back("gfx\\interface\\paper_400_" + std::to_string(height) + ".bmp");
    return list;
  }();
  std::vector<ControlPicture> pictures;
  for (const std::string& name : names) {
    const int height = std::stoi(name.substr(name.rfind('_') + 1));
    pictures.push_back({name.c_str(), 400, height, 1, nullptr});
  }
  pictures.push_back({"gfx\\interface\\paperclip.bmp", 24, 48, 1, nullptr});
  pictures.push_back({"gfx\\events_pics\\event.bmp", 160, 112, 1, "1936"});
  return WriteControlPictureList(root, pictures, error);
}

std::vector<TextKey> EventWindowKeys() {
  return {{"EVENTBUTTON_INFO", "config\\text.csv", "Choose how to answer"}};
}

}  // namespace datagen
