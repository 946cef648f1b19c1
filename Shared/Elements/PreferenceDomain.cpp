// One property-list file of preferences, kept in memory.
#include "Elements/PreferenceDomain.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "WindowsCompat/Paths.h"

namespace Kestrel {

namespace {

constexpr char kPreferencesFile[] = "preferences.plist";
// Preference files are small; anything larger is not one of ours.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

}  // namespace

plist_t PreferenceDomain::readPropertyList(std::string const& path) {
  std::error_code ec;
  std::uintmax_t const size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxFileSize) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  return root;
}

PreferenceDomain::PreferenceDomain(std::string file) : mFile(std::move(file)), mRoot(nullptr) {}

PreferenceDomain::~PreferenceDomain() {
  if (mRoot) plist_free(mRoot);
}

std::string PreferenceDomain::applicationFile() {
  std::string folder = userConfigPath();
  if (folder.back() != '/') folder += '/';
  return folder + kPreferencesFile;
}

PreferenceDomain& PreferenceDomain::application() {
  static PreferenceDomain* domain = new PreferenceDomain(applicationFile());  // lives to the end
  return *domain;
}

void PreferenceDomain::loadLocked() {
  if (mRoot) return;
  mRoot = readPropertyList(mFile);
  if (mRoot && plist_get_node_type(mRoot) != PLIST_DICT) {
    plist_free(mRoot);
    mRoot = nullptr;
  }
  if (!mRoot) mRoot = plist_new_dict();
}

plist_t PreferenceDomain::copyValue(std::string const& key) {
  std::lock_guard<std::mutex> guard(mLock);
  loadLocked();
  plist_t value = plist_dict_get_item(mRoot, key.c_str());
  return value ? plist_copy(value) : nullptr;
}

void PreferenceDomain::setValue(std::string const& key, plist_t value) {
  std::lock_guard<std::mutex> guard(mLock);
  loadLocked();
  if (value) {
    plist_dict_set_item(mRoot, key.c_str(), value);
  } else if (plist_dict_get_item(mRoot, key.c_str())) {
    plist_dict_remove_item(mRoot, key.c_str());
  }
}

bool PreferenceDomain::synchronize() {
  std::lock_guard<std::mutex> guard(mLock);
  loadLocked();
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(mRoot, &xml, &length);
  if (!xml) return false;

  std::filesystem::path const target(mFile);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string const temporary = mFile + ".tmp" + std::to_string(getpid());
  bool ok = false;
  if (std::FILE* out = std::fopen(temporary.c_str(), "wb")) {
    ok = std::fwrite(xml, 1, length, out) == length;
    ok = std::fclose(out) == 0 && ok;
  }
  plist_to_xml_free(xml);
  if (ok) ok = std::rename(temporary.c_str(), mFile.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

void PreferenceDomain::setFile(std::string file) {
  std::lock_guard<std::mutex> guard(mLock);
  if (mRoot) plist_free(mRoot);
  mRoot = nullptr;
  mFile = std::move(file);
}

std::string PreferenceDomain::file() {
  std::lock_guard<std::mutex> guard(mLock);
  return mFile;
}

}  // namespace Kestrel
