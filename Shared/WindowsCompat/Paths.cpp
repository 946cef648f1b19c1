// Windows-style game paths turned into disk paths and back.
#include "WindowsCompat/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/UTF8.h"

extern char** environ;

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr size_t kPathBufferSize = 1024;
// How long the browser opener may take to report before it counts as running the browser.
constexpr int kOpenerGraceMs = 2000;

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string EnsureSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Windows-1252 code points of 0x80..0x9F; 0 marks the five bytes without a character.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool Cp1252ToUtf8(const char* text, std::string& out) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    char32_t c = *p;
    if (c >= 0x80 && c < 0xA0) {
      c = kCp1252High[c - 0x80];
      if (c == 0) return false;
    }
    Kestrel::appendUTF8(out, c);
  }
  return true;
}

bool Utf8ToCp1252(const char* text, std::string& out) {
  const std::string utf8(text);
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = Kestrel::nextCodePoint(utf8, i);
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      out += static_cast<char>(c);
      continue;
    }
    const char32_t* found = std::find(std::begin(kCp1252High), std::end(kCp1252High), c);
    if (found == std::end(kCp1252High)) return false;
    out += static_cast<char>(0x80 + (found - kCp1252High));
  }
  return true;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Sorted names of a folder, "." and ".." left out; empty when it cannot be read.
std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// The sorted listings case resolution reads, one per folder (by device and inode, so a relative
// name under another working folder is another entry). A game's load looks thousands of names up
// in a few picture folders: each is listed once, and again when its change time moves or a name
// is not found in it as listed (the game may have just written it). A listed folder is watched:
// the kernel queues an event the moment a name is made or moved into it, by whomever, so a miss
// in a listing without an event since is a miss, and the folder is not read again for it.
// Without a watch (none left to have) every miss reads the folder again.
struct Listing {
  timespec changed{};
  int watch = -1;       // the folder's watch, -1 none
  bool touched = true;  // a name may have come since the reading
  std::vector<std::string> names;
  // Each name folded to lower case with its place in names, in (folded, place) order: the
  // names equal but for case are one range, in sorted order.
  std::vector<std::pair<std::string, size_t>> folded;
  // The folded names alone, made when first asked for after each reading.
  std::shared_ptr<const std::vector<std::string>> foldedNames;
};
std::mutex gListingsLock;
std::map<std::pair<dev_t, ino_t>, Listing> gListings;
int gNotify = -2;                                        // -2 not made yet, -1 none to be had
std::map<int, std::pair<dev_t, ino_t>> gWatchedFolders;  // watch -> listing

// Marks the listings of the folders that had names made or moved in since the last call.
void TakeFolderEvents() {
  if (gNotify < 0) return;
  alignas(inotify_event) char buffer[8192];
  for (ssize_t n; (n = ::read(gNotify, buffer, sizeof buffer)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        for (auto& entry : gListings) entry.second.touched = true;
        continue;
      }
      const auto watched = gWatchedFolders.find(event->wd);
      if (watched == gWatchedFolders.end()) continue;
      Listing& listing = gListings[watched->second];
      listing.touched = true;
      if (event->mask & IN_IGNORED) {
        listing.watch = -1;
        gWatchedFolders.erase(watched);
      }
    }
}

void WatchFolder(Listing& listing, const std::string& folder, std::pair<dev_t, ino_t> key) {
  if (gNotify == -2) gNotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (gNotify < 0 || listing.watch >= 0) return;
  const int watch =
      ::inotify_add_watch(gNotify, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
  if (watch < 0) return;
  listing.watch = watch;
  gWatchedFolders[watch] = key;
}

std::string Folded(const std::string& name) {
  std::string folded(name);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

void ReadListing(Listing& listing, const std::string& folder) {
  listing.foldedNames.reset();
  listing.names = SortedNames(folder);
  listing.folded.clear();
  listing.folded.reserve(listing.names.size());
  for (size_t i = 0; i < listing.names.size(); ++i)
    listing.folded.emplace_back(Folded(listing.names[i]), i);
  std::sort(listing.folded.begin(), listing.folded.end());
}

// The folder's listing, under gListingsLock; fresh and whole tell whether it may be used as read
// (its change time unmoved) and whether it holds every name (watched, nothing come since).
Listing& KeptListing(const struct stat& info, bool* fresh, bool* whole) {
  TakeFolderEvents();
  const std::pair<dev_t, ino_t> key{info.st_dev, info.st_ino};
  Listing& listing = gListings[key];
  *fresh = !listing.names.empty() && listing.changed.tv_sec == info.st_mtim.tv_sec &&
           listing.changed.tv_nsec == info.st_mtim.tv_nsec;
  *whole = *fresh && listing.watch >= 0 && !listing.touched;
  return listing;
}

void RenewListing(Listing& listing, const std::string& folder, const struct stat& info) {
  // Watched before it is read: a name made during the reading marks it again.
  WatchFolder(listing, folder, {info.st_dev, info.st_ino});
  listing.touched = listing.watch < 0;
  listing.changed = info.st_mtim;
  ReadListing(listing, folder);
}

// The name in folder that equals part but for case (the first in sorted order), or "".
std::string CaseMatch(const std::string& base, const std::string& part) {
  const std::string folder = base.empty() ? "." : base;
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  std::lock_guard<std::mutex> lock(gListingsLock);
  bool fresh = false, whole = false;
  Listing& listing = KeptListing(info, &fresh, &whole);
  for (int pass = fresh ? 0 : 1; pass < (whole ? 1 : 2); ++pass) {
    if (pass == 1) RenewListing(listing, folder, info);
    const std::string key = Folded(part);
    auto at = std::lower_bound(listing.folded.begin(), listing.folded.end(),
                               std::pair<std::string, size_t>(key, 0));
    for (; at != listing.folded.end() && at->first == key; ++at) {
      const std::string& name = listing.names[at->second];
      if (Exists(base + name)) return name;
    }
  }
  return {};
}

// The folder's folded names from its kept listing, read again unless it holds every name.
std::shared_ptr<const std::vector<std::string>> KeptFoldedNames(const std::string& path) {
  const std::string folder = path.empty() ? "." : path;
  struct stat info;
  // Nothing lies beneath what is not there or is no folder.
  if (::stat(folder.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? std::make_shared<std::vector<std::string>>()
                                               : nullptr;
  if (!S_ISDIR(info.st_mode)) return std::make_shared<std::vector<std::string>>();
  DIR* readable = ::opendir(folder.c_str());
  if (readable == nullptr) return nullptr;
  ::closedir(readable);
  std::lock_guard<std::mutex> lock(gListingsLock);
  bool fresh = false, whole = false;
  Listing& listing = KeptListing(info, &fresh, &whole);
  if (!whole) RenewListing(listing, folder, info);
  if (!listing.foldedNames) {
    auto names = std::make_shared<std::vector<std::string>>();
    names->reserve(listing.folded.size());
    for (const auto& entry : listing.folded) names->push_back(entry.first);
    listing.foldedNames = std::move(names);
  }
  return listing.foldedNames;
}

// Replaces each component that does not exist as written (less the spaces that end it) by the
// one on disk that differs only in case (the first in sorted order when several do). Stops at the
// first component that has no match: the rest names something still to be created.
std::string ResolveCase(const std::string& path) {
  // There as written, and no name in it ending in a space: every name would be kept as it is.
  const bool plain = !path.empty() && path.back() != ' ' && path.find(" /") == std::string::npos;
  if (plain && Exists(path)) return path;
  // Its folder there as written: so is every folder above it, and only the last name is looked
  // for (a miss in a picture folder costs two looks instead of one per folder of the path).
  if (plain) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      const std::string base = path.substr(0, slash + 1);
      const std::string part = path.substr(slash + 1);
      if (!part.empty() && part != "." && part != ".." && Exists(path.substr(0, slash))) {
        const std::string name = CaseMatch(base, part);
        return name.empty() ? path : base + name;
      }
    }
  }
  std::string result;
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    result = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(pos, end - pos);
    // Spaces ending a name are dropped, as the game's own system drops them (a picture name of
    // the game ends in one).
    const size_t last = part.find_last_not_of(' ');
    if (last != std::string::npos) part.erase(last + 1);
    const std::string base = result;
    std::string candidate = base + part;
    if (!part.empty() && part != "." && part != ".." && !Exists(candidate)) {
      const std::string name = CaseMatch(base, part);
      if (name.empty()) return base + path.substr(pos);
      candidate = base + name;
      part = name;
    }
    result = candidate;
    if (end == path.size()) break;
    result += '/';
    pos = end + 1;
  }
  return result;
}

// A game path as it is on disk: slashes, UTF-8, case resolved.
std::string DiskPath(const char* path) {
  std::string copy(path ? path : "");
  std::replace(copy.begin(), copy.end(), '\\', '/');
  return Windows::GetFileSystemSuitablePath(copy.c_str());
}

// Creates the folder and every missing folder above it with the given mode.
bool MakeFolders(const std::string& text, mode_t mode) {
  if (text.empty()) return false;
  if (IsFolder(text)) return true;
  for (size_t pos = text.find('/', 1);; pos = text.find('/', pos + 1)) {
    const std::string prefix = text.substr(0, pos);
    if (!prefix.empty() && !IsFolder(prefix) && ::mkdir(prefix.c_str(), mode) != 0 &&
        errno != EEXIST)
      return false;
    if (pos == std::string::npos) break;
  }
  return IsFolder(text);
}

std::string UserFolder(const char* variable, const char* fallback) {
  std::string base;
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') {
    base = value;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      const passwd* entry = ::getpwuid(::getuid());
      home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return std::string();
    base = EnsureSlash(home) + fallback;
  }
  std::string folder = EnsureSlash(base) + "Veltara2/";
  // The XDG folder and ours are private to the user (0700) when made here; the folders above
  // them are ordinary ones.
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const size_t parent = base.rfind('/');
  if (parent != std::string::npos && parent > 0) MakeFolders(base.substr(0, parent), 0755);
  if (!MakeFolders(folder, 0700)) return std::string();
  return folder;
}

// Kept once computed for each value of the variable, so a changed variable is followed and a
// path handed out earlier stays valid; "." (not kept) when it cannot be made.
const char* KeptUserFolder(std::map<std::string, std::string>& kept, const char* variable,
                           const char* fallback) {
  static std::mutex computing;
  std::lock_guard<std::mutex> lock(computing);
  const char* value = std::getenv(variable);
  std::string& folder = kept[value ? value : ""];
  if (folder.empty()) folder = UserFolder(variable, fallback);
  return folder.empty() ? "." : folder.c_str();
}

// Directory search: the folder is read whole and sorted, so listings come in name order.
struct FileSearch {
  std::string folder;
  std::string prefix;
  std::string suffix;
  bool hasSuffix = false;
  std::vector<std::string> names;
  size_t next = 0;
};

bool StartsWithNoCase(const std::string& name, const std::string& prefix) {
  return name.size() >= prefix.size() && EqualNoCase(name.substr(0, prefix.size()), prefix);
}

bool Matches(const FileSearch& search, const std::string& name) {
  if (name.size() > 1 && name[0] == '.') return false;  // hidden files and ".."
  if (!StartsWithNoCase(name, search.prefix)) return false;
  if (!search.hasSuffix) return true;
  const std::string rest = name.substr(search.prefix.size());
  return rest.size() >= search.suffix.size() &&
         EqualNoCase(rest.substr(rest.size() - search.suffix.size()), search.suffix);
}

FileSearch* StartSearch(const char* pattern) {
  std::string text(pattern ? pattern : "");
  size_t cut = text.rfind('\\');
  if (cut == std::string::npos) cut = text.rfind('/');
  auto* search = new FileSearch;
  std::string namePattern;
  if (cut == std::string::npos) {
    search->folder = ".";
    namePattern = text;
  } else {
    search->folder = text.substr(0, cut);
    namePattern = text.substr(cut + 1);
    if (search->folder.empty()) search->folder = "/";
  }
  if (namePattern == "*.*") namePattern = "*";
  size_t star = namePattern.find('*');
  search->prefix = namePattern.substr(0, star);
  if (star != std::string::npos) {
    search->hasSuffix = true;
    search->suffix = namePattern.substr(star + 1);
  }
  search->folder = DiskPath(search->folder.c_str());
  if (!IsFolder(search->folder)) {
    delete search;
    return nullptr;
  }
  // "." is listed like any visible name; ".." never is.
  search->names.push_back(".");
  for (std::string& name : SortedNames(search->folder)) search->names.push_back(std::move(name));
  std::sort(search->names.begin(), search->names.end());
  return search;
}

// The shared buffer of the functions that return a path in it (one per thread).
const char* InPathBuffer(const std::string& text) {
  thread_local std::string buffer;
  buffer = text;
  return buffer.c_str();
}

bool ForceTrailing(char* path, size_t size, char separator) {
  if (!path) return false;
  const size_t length = std::strlen(path);
  if (length > 0 && path[length - 1] == separator) return true;
  if (length + 2 > size) return false;
  path[length] = separator;
  path[length + 1] = '\0';
  return true;
}

}  // namespace

namespace Kestrel {

const char* bundlePath() {
  static const std::string path = [] {
    std::vector<char> buffer(4096);
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return std::string("./");
    std::string exe(buffer.data(), static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
  }();
  return path.c_str();
}

const char* resourcesPath() { return bundlePath(); }

const char* userDataPath() {
  static std::map<std::string, std::string> kept;
  return KeptUserFolder(kept, "XDG_DATA_HOME", ".local/share");
}

const char* cacheDataPath() {
  static std::map<std::string, std::string> kept;
  return KeptUserFolder(kept, "XDG_CACHE_HOME", ".cache");
}

const char* userConfigPath() {
  static std::map<std::string, std::string> kept;
  return KeptUserFolder(kept, "XDG_CONFIG_HOME", ".config");
}

bool CreatePathIfNeeded(const char* path) { return path && MakeFolders(path, 0755); }

char* winToMacPath(char* path) {
  for (char* p = path; p && *p; ++p)
    if (*p == '\\') *p = '/';
  return path;
}

char* macToWinPath(char* path) {
  for (char* p = path; p && *p; ++p)
    if (*p == '/') *p = '\\';
  return path;
}

const char* winToMacPathG(const char* path) {
  if (!path) return path;
  std::string copy(path);
  std::replace(copy.begin(), copy.end(), '\\', '/');
  return InPathBuffer(copy);
}

const char* macToWinPathG(const char* path) {
  if (!path) return path;
  std::string copy(path);
  std::replace(copy.begin(), copy.end(), '/', '\\');
  return InPathBuffer(copy);
}

bool forceTrailingSlashOnWinPath(char* path, size_t size) {
  return ForceTrailing(path, size, '\\');
}

bool forceTrailingSlashOnMacPath(char* path, size_t size) { return ForceTrailing(path, size, '/'); }

const char* getFilenamePartFromWinPath(const char* path) {
  if (!path) return nullptr;
  const char* cut = std::strrchr(path, '\\');
  if (!cut) cut = std::strrchr(path, '/');
  return cut ? cut + 1 : nullptr;
}

bool OpenURLInBrowser(const char* address) {
  if (!address) return false;
  std::string url(address);
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) url = "http://" + url;
  char program[] = "xdg-open";
  char* argv[] = {program, url.data(), nullptr};
  pid_t child;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
  // Without a desktop to hand the address to, the opener runs the browser itself and only
  // returns when the browser is closed: give it a moment to report, and when it is still
  // running it has started one, so the game goes on and a thread of its own collects it.
  for (int waited = 0; waited < kOpenerGraceMs; waited += 20) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    ::usleep(20 * 1000);
  }
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

long filelength(std::FILE* file) {
  if (!file) return -1;
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end;
}

long filelength(int descriptor) {
  const off_t here = ::lseek(descriptor, 0, SEEK_CUR);
  if (here < 0) return -1;
  const off_t end = ::lseek(descriptor, 0, SEEK_END);
  ::lseek(descriptor, here, SEEK_SET);
  return static_cast<long>(end);
}

std::string _res_path(const char* path) {
  if (!path) return std::string();
  if (path[0] == '/') return path;
  const std::string candidate = std::string(resourcesPath()) + path;
  if (!Exists(candidate) || Exists(path)) return path;
  return candidate;
}

const char* res_path(const char* path) { return path ? InPathBuffer(_res_path(path)) : path; }

int res_stat(const char* path, struct stat* info) {
  if (!path || !info) return -1;
  return ::stat(_res_path(path).c_str(), info);
}

std::FILE* res_fopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  if (std::strcmp(mode, "r") == 0 || std::strcmp(mode, "rb") == 0)
    return std::fopen(_res_path(path).c_str(), mode);
  return std::fopen(path, mode);
}

}  // namespace Kestrel

namespace Windows {

void ConvertBackslashToSlash(char* path) { Kestrel::winToMacPath(path); }

std::string winToMacPathCW(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string macToWinPathCW(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

char* forceTrailingSlashOnWinPath(char* path) {
  const size_t length = path ? std::strlen(path) : 0;
  if (length > 0 && path[length - 1] == '\\') return path;
  char* grown = static_cast<char*>(std::realloc(path, length + 2));
  if (!grown) throw std::bad_alloc();
  grown[length] = '\\';
  grown[length + 1] = '\0';
  return grown;
}

void forceTrailingSlashOnWinPath(char* path, size_t size) {
  if (!path) throw std::length_error("couldn't expand:");
  if (!Kestrel::forceTrailingSlashOnWinPath(path, size))
    throw std::length_error(std::string("couldn't expand:") + path);
}

long _filelength(int descriptor) { return Kestrel::filelength(descriptor); }

const char* GetFileSystemSuitablePath(const char* path) {
  thread_local char buffer[kPathBufferSize];
  if (!path) return path;
  std::string utf8;
  if (!Cp1252ToUtf8(path, utf8)) return path;
  const std::string resolved = ResolveCase(utf8);
  if (resolved.size() >= sizeof buffer) return path;
  std::memcpy(buffer, resolved.c_str(), resolved.size() + 1);
  return buffer;
}

std::shared_ptr<const std::vector<std::string>> FoldedFolderNames(const std::string& folder) {
  return KeptFoldedNames(folder);
}

const char* GetGameSuitablePath(const char* path) {
  thread_local char buffer[kPathBufferSize];
  if (!path) return path;
  std::string text;
  if (!Utf8ToCp1252(path, text) || text.size() >= sizeof buffer) return path;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  if (data) *data = WIN32_FIND_DATAA{};
  FileSearch* search = StartSearch(pattern);
  if (!search) return INVALID_HANDLE_VALUE;
  if (!FindNextFileA(search, data)) {
    delete search;
    return INVALID_HANDLE_VALUE;
  }
  return search;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
  if (!handle || handle == INVALID_HANDLE_VALUE || !data) return 0;
  auto* search = static_cast<FileSearch*>(handle);
  *data = WIN32_FIND_DATAA{};
  while (search->next < search->names.size()) {
    const std::string& name = search->names[search->next++];
    // The pattern is game text: match the name as the game will see it.
    std::string game;
    if (!Utf8ToCp1252(name.c_str(), game) || game.size() >= kPathBufferSize) game = name;
    if (!Matches(*search, game)) continue;
    std::snprintf(data->cFileName, sizeof data->cFileName, "%s", game.c_str());
    struct stat info;
    const std::string full = EnsureSlash(search->folder) + name;
    if (::stat(full.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) data->dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
      data->ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(info.st_mtime);
      data->ftCreationTime.dwLowDateTime = static_cast<DWORD>(info.st_ctime);
    }
    return 1;
  }
  return 0;
}

BOOL FindClose(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return 0;
  delete static_cast<FileSearch*>(handle);
  return 1;
}

int _open(const char* path, int flags, ...) { return ::open(DiskPath(path).c_str(), flags, 0744); }

int mkdir(const char* path, ...) { return ::mkdir(DiskPath(path).c_str(), 0744); }

int _mkdir(const char* path, ...) { return ::mkdir(DiskPath(path).c_str(), 0744); }

int _access(const char* path, int mode) { return ::access(DiskPath(path).c_str(), mode); }

DWORD GetFullPathNameA(const char* name, DWORD size, char* buffer, char** filePart) {
  try {
    if (filePart) *filePart = nullptr;
    if (buffer && size > 0) buffer[0] = '\0';
    std::string copy(name ? name : "");
    if (copy == "." || copy == "..") copy += '\\';
    if (copy.find_first_of("\\/") == std::string::npos) copy = ".\\" + copy;
    std::replace(copy.begin(), copy.end(), '/', '\\');
    if (buffer && size > 0) std::snprintf(buffer, size, "%s", copy.c_str());
    const DWORD length = static_cast<DWORD>(copy.size());
    if (buffer && filePart && size > length) *filePart = std::strrchr(buffer, '\\') + 1;
    return length;
  } catch (const std::exception& e) {
    gLog.message("ERROR", e);
    return 0;
  }
}

HINSTANCE ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char*, int) {
  if (verb && file && std::strcmp(verb, "open") == 0) Kestrel::OpenURLInBrowser(file);
  return nullptr;
}

}  // namespace Windows
