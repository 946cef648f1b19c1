#pragma once
// The pictures and texts of the interface's boxes: the search panel behind the password and
// go-to boxes, and the texts the message, question and password boxes show.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

bool WriteBoxPictures(const std::filesystem::path& root, std::string& error);

struct TextKey;
std::vector<TextKey> BoxKeys();

}  // namespace datagen
