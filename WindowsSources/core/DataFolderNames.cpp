// The names one data folder holds, listed once for a run of look-ups in it.
#include "core/DataFolderNames.h"

#include <algorithm>
#include <cstring>

#include "WindowsCompat/Paths.h"
#include "core/File.h"

namespace {

// As the case-blind lookup folds names: A-Z only.
std::string Folded(const char* text) {
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// A name the lookup resolves as it is written, alone in its component: printable ASCII, no
// separator, no space ending it (the lookup drops those), not "." or "..".
bool Plain(const char* name) {
  if (name == nullptr || *name == '\0' || std::strcmp(name, ".") == 0 ||
      std::strcmp(name, "..") == 0)
    return false;
  size_t n = 0;
  for (; name[n] != '\0'; ++n) {
    const unsigned char c = static_cast<unsigned char>(name[n]);
    if (c < 0x20 || c >= 0x7F || c == '\\' || c == '/') return false;
  }
  return name[n - 1] != ' ';
}

}  // namespace

CDataFolderNames::CDataFolderNames(const char* folder) : _folder(folder ? folder : "") {
  std::replace(_folder.begin(), _folder.end(), '/', '\\');
  if (!_folder.empty() && _folder.back() != '\\') _folder += '\\';
  const std::string name = _folder.empty() ? "." : _folder.substr(0, _folder.size() - 1);
  // CFile tries the mod folder's copy first.
  if (szModDir[0] != '\0')
    _mod = Windows::FoldedFolderNames(DataFilePath((std::string(szModDir) + "\\" + name).c_str()));
  _plain = Windows::FoldedFolderNames(DataFilePath(name.c_str()));
  _listed = _plain != nullptr && (szModDir[0] == '\0' || _mod != nullptr);
}

bool CDataFolderNames::MayHold(const char* name) const {
  if (!_listed || !Plain(name)) return true;
  // A long name is rare: only it makes strings.
  const size_t length = std::strlen(name);
  char game[512], folded[512];
  if (_folder.size() + length >= sizeof game) return MayHoldLong(name);
  std::memcpy(game, _folder.data(), _folder.size());
  std::memcpy(game + _folder.size(), name, length + 1);
  // The user's own files lie elsewhere: their folder is not the one listed.
  if (IsUserFileName(game) ||
      (szModDir[0] != '\0' && IsUserFileName((std::string(szModDir) + "\\" + game).c_str())))
    return true;
  for (size_t i = 0; i < length; ++i) {
    const char c = name[i];
    folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return Listed(std::string_view(folded, length));
}

bool CDataFolderNames::MayHoldLong(const char* name) const {
  const std::string game = _folder + name;
  if (IsUserFileName(game.c_str()) ||
      (szModDir[0] != '\0' && IsUserFileName((std::string(szModDir) + "\\" + game).c_str())))
    return true;
  return Listed(Folded(name));
}

bool CDataFolderNames::Listed(std::string_view folded) const {
  const auto less = [](std::string_view a, std::string_view b) { return a < b; };
  for (const Names& names : {_mod, _plain})
    if (names && std::binary_search(names->begin(), names->end(), folded, less)) return true;
  return false;
}
