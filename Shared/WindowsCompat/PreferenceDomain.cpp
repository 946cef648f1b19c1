// One property-list file of preferences, kept in memory.
#include "WindowsCompat/PreferenceDomain.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {

namespace {

constexpr char kPreferencesFile[] = "preferences.plist";
// Preference files are small; anything larger is not one of ours.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;
// The property-list library parses, copies and frees trees recursively, so deeper files are
// refused before it sees them; the root is level 1.
constexpr size_t kMaxDepth = 64;
// A binary file may name one object from many places and the library expands every use.
constexpr uint64_t kMaxNodes = 1u << 20;

// Written straight to the error stream: files are read while the loggers are still reading
// their own levels from these preferences.
void refuse(std::string const& path, char const* why) {
  std::fprintf(stderr, "WARNING [%s] %s: %s; not used\n", sourceFileBaseName(__FILE__),
               path.c_str(), why);
}

// One pass over the tags of XML text: false when elements nest deeper than limit. Comments,
// declarations, processing instructions and character data nest nothing.
bool xmlNestingWithin(std::string_view text, size_t limit) {
  auto past = [&text](size_t from, std::string_view end) {
    size_t const at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
  };
  size_t depth = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    std::string_view const rest = text.substr(i);
    if (rest.starts_with("<!--")) {
      i = past(i + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = past(i + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      i = past(i + 2, "?>");
    } else if (rest.starts_with("<!")) {
      i = past(i + 2, ">");
    } else {
      size_t const end = text.find('>', i);
      if (end == std::string_view::npos) break;
      if (rest.starts_with("</")) {
        if (depth > 0) --depth;
      } else if (text[end - 1] != '/' && ++depth > limit) {
        return false;
      }
      i = end + 1;
    }
  }
  return true;
}

uint64_t bigEndian(unsigned char const* at, size_t n) {
  uint64_t value = 0;
  for (size_t i = 0; i < n; ++i) value = value << 8 | at[i];
  return value;
}

// Walks the object table of a binary property list without recursion: null when the tree is
// within kMaxDepth levels and kMaxNodes nodes once expanded, else why it is refused.
char const* binaryTreeRefused(std::vector<char> const& file) {
  auto const* data = reinterpret_cast<unsigned char const*>(file.data());
  size_t const size = file.size();
  if (size < 8 + 32) return "a binary property list cut short";
  unsigned char const* trailer = data + size - 32;
  size_t const offsetSize = trailer[6];
  size_t const refSize = trailer[7];
  uint64_t const objects = bigEndian(trailer + 8, 8);
  uint64_t const top = bigEndian(trailer + 16, 8);
  uint64_t const table = bigEndian(trailer + 24, 8);
  size_t const tableEnd = size - 32;
  if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
    return "a broken binary trailer";
  if (objects == 0 || top >= objects || table < 8 || table > tableEnd ||
      objects > (tableEnd - table) / offsetSize)
    return "a broken binary object table";
  if (objects > kMaxNodes) return "too many objects";

  // The references an object holds (none for all but arrays, sets and dictionaries).
  struct Refs {
    size_t at = 0;
    uint64_t count = 0;
  };
  auto refsOf = [&](uint64_t object, Refs& refs) -> bool {
    uint64_t const offset = bigEndian(data + table + object * offsetSize, offsetSize);
    if (offset < 8 || offset >= table) return false;
    unsigned const kind = data[offset] >> 4;
    uint64_t count = data[offset] & 0xF;
    size_t at = offset + 1;
    refs = Refs{};
    if (kind < 0xA || kind > 0xD) return true;
    if (count == 0xF) {
      if (at >= table || (data[at] >> 4) != 1 || (data[at] & 0xF) > 3) return false;
      size_t const n = size_t{1} << (data[at] & 0xF);
      if (table - at - 1 < n) return false;
      count = bigEndian(data + at + 1, n);
      at += 1 + n;
    }
    if (kind == 0xD) {
      if (count > UINT64_MAX / 2) return false;
      count *= 2;  // the keys, then the values
    }
    if (count > (table - at) / refSize) return false;
    refs = Refs{at, count};
    return true;
  };

  enum : uint8_t { kUnseen, kOpen, kDone };
  std::vector<uint8_t> state(objects, kUnseen);
  std::vector<uint8_t> height(objects, 0);  // levels below and including the object
  std::vector<uint32_t> nodes(objects, 0);  // nodes once expanded
  struct Frame {
    uint64_t object;
    Refs refs;
    uint64_t next;
    size_t height;
    uint64_t nodes;
  };
  std::vector<Frame> stack;
  Refs refs;
  if (!refsOf(top, refs)) return "a broken binary object";
  state[top] = kOpen;
  stack.push_back(Frame{top, refs, 0, 0, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next < frame.refs.count) {
      uint64_t const child = bigEndian(data + frame.refs.at + frame.next * refSize, refSize);
      ++frame.next;
      if (child >= objects) return "a reference past the object table";
      if (state[child] == kOpen) return "an object that holds itself";
      if (state[child] == kDone) {
        if (stack.size() + height[child] > kMaxDepth) return "nested too deep";
        frame.height = std::max<size_t>(frame.height, height[child]);
        frame.nodes += nodes[child];
        if (frame.nodes > kMaxNodes) return "too many nodes";
        continue;
      }
      if (stack.size() + 1 > kMaxDepth) return "nested too deep";
      if (!refsOf(child, refs)) return "a broken binary object";
      state[child] = kOpen;
      stack.push_back(Frame{child, refs, 0, 0, 0});
      continue;
    }
    uint64_t const object = frame.object;
    size_t const levels = frame.height + 1;
    uint64_t const count = frame.nodes + 1;
    if (count > kMaxNodes) return "too many nodes";
    state[object] = kDone;
    height[object] = static_cast<uint8_t>(levels);
    nodes[object] = static_cast<uint32_t>(count);
    stack.pop_back();
    if (!stack.empty()) {
      stack.back().height = std::max(stack.back().height, levels);
      stack.back().nodes += count;
      if (stack.back().nodes > kMaxNodes) return "too many nodes";
    }
  }
  return nullptr;
}

}  // namespace

plist_t PreferenceDomain::readPropertyList(std::string const& path) {
  std::error_code ec;
  std::uintmax_t const size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxFileSize) return nullptr;
  std::FILE* in = OpenRegularFile(path, "rb");
  if (!in) return nullptr;
  // Read up to the bound only, whatever the file grew to since its size was taken.
  std::vector<char> bytes(static_cast<size_t>(size));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  std::fclose(in);
  if (bytes.empty()) return nullptr;
  uint32_t const length = static_cast<uint32_t>(bytes.size());
  char const* why = nullptr;
  if (plist_is_binary(bytes.data(), length)) {
    why = binaryTreeRefused(bytes);
  } else if (!xmlNestingWithin(std::string_view(bytes.data(), bytes.size()), kMaxDepth + 1)) {
    why = "nested too deep";  // the plist element wraps the root
  }
  if (why) {
    refuse(path, why);
    return nullptr;
  }
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), length, &root);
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
  bool const ok = ReplaceFile(mFile, xml, length);
  plist_to_xml_free(xml);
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
