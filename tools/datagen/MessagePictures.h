#pragma once
// The pictures of the messages and their windows (the history band's buttons, the display
// settings' mode marks and list background, the popups' icon and strip, the event message's
// sheet and buttons) and the texts of the 150 message types and of the boxes.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct ControlPicture;
const std::vector<ControlPicture>& MessagePictureManifest();
bool WriteMessagePictures(const std::filesystem::path& root, std::string& error);

struct TextKey;
// "config\messages.csv": per type its log text, box header and parts, buttons and settings
// line; "config\text.csv": the boxes' own texts.
std::vector<TextKey> MessageKeys();
// How many texts a type's box text takes (the first, the box's own, included).
int MessageTextCount(int type);

}  // namespace datagen
