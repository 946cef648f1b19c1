#pragma once
// The pictures of the messages and their boxes (the history band's two buttons, the display
// settings' radio button, mode marks and list background, the alliances' ledgers) and the texts
// of the 150 message types and of the start, end and information boxes.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct MessagePicture {
  const char* name;  // the data name
  int width;         // of one frame
  int height;
  int frames;  // side by side
  int red, green, blue;
  const char* label;  // printed on each frame; null for none
};

const std::vector<MessagePicture>& MessagePictureManifest();
bool WriteMessagePictures(const std::filesystem::path& root, std::string& error);

struct TextKey;
// "config\messages.csv": per type its log text, box header and parts, buttons and settings
// line; "config\text.csv": the boxes' own texts.
std::vector<TextKey> MessageKeys();
// How many texts a type's box text takes (the first, the box's own, included).
int MessageTextCount(int type);

}  // namespace datagen
