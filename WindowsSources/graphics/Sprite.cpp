// Sprites and the reference-counted cache of shared pictures.
#include "graphics/Sprite.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "GameWrapper/SimpleSound.h"
#include "core/File.h"
#include "core/FileIdentity.h"
#include "graphics/Palette.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

// Never destroyed: sprites held by statics release their pictures at exit, whatever the order
// in which the statics go. Its nodes stay reachable from here to the end.
CHashTable<CImageDescriptor, CImageNode>& CSprite::_ImageDB =
    *new CHashTable<CImageDescriptor, CImageNode>(CSprite::IMAGE_DB_BUCKETS);

namespace {

// The table's entries again, by their bucket and their name in small letters. The bucket (the
// sum of the name's bytes) decides which spellings of a name share a picture, but the sums of
// a large world's hundreds of similar model names fall in few of the 511 buckets, whose chains
// the look-ups walked. This finds the entry the chain holds at once; every entry of the table
// is entered here and leaves with it.
struct SharedName {
  uint32_t bucket;
  std::string folded;
};
// A name being looked up, folded where it lies: the look-up makes no string.
struct SharedNameView {
  uint32_t bucket;
  std::string_view folded;
};
struct SharedNameHash {
  using is_transparent = void;
  size_t operator()(const SharedNameView& name) const {
    return std::hash<std::string_view>()(name.folded) ^ (size_t{name.bucket} * 0x9E3779B97F4A7C15u);
  }
  size_t operator()(const SharedName& name) const {
    return (*this)(SharedNameView{name.bucket, name.folded});
  }
};
struct SharedNameEqual {
  using is_transparent = void;
  static SharedNameView View(const SharedName& name) { return {name.bucket, name.folded}; }
  static SharedNameView View(const SharedNameView& name) { return name; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a).bucket == View(b).bucket && View(a).folded == View(b).folded;
  }
};
using SharedNames = std::unordered_map<SharedName, CImageNode*, SharedNameHash, SharedNameEqual>;
// Never destroyed, as the table.
SharedNames& gSharedNames = *new SharedNames;

// The key's name in small letters, in a buffer of the descriptor's size.
struct FoldedName {
  explicit FoldedName(const CImageDescriptor& key) {
    const char* name = key.GetName();
    for (; length < sizeof text && name[length] != '\0'; ++length) {
      const char c = name[length];
      text[length] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  char text[CImageDescriptor::NAME_SIZE];
  size_t length = 0;
};

SharedNameView ViewOf(const CImageDescriptor& key, const FoldedName& folded) {
  return {CSprite::_ImageDB.GetBucketOf(key), std::string_view(folded.text, folded.length)};
}

// The entries found or made last, by their hash: a large world's countries ask for the same few
// hundred pictures one after another, and reaching them through the map's own memory was most
// of making their sprites. An entry is always a picture the map holds under that name; it goes
// with the map's entry.
struct RecentName {
  size_t hash = 0;
  uint32_t bucket = 0;
  CImageNode* node = nullptr;
};
constexpr size_t kRecentNames = 4096;
std::array<RecentName, kRecentNames> gRecentNames{};

RecentName& RecentOf(size_t hash) { return gRecentNames[hash & (kRecentNames - 1)]; }

// Whether the recent entry is the picture of the name: its descriptor folds to the same.
bool IsRecent(const RecentName& recent, size_t hash, const SharedNameView& name) {
  if (recent.node == nullptr || recent.hash != hash || recent.bucket != name.bucket) return false;
  const char* held = recent.node->GetID().GetName();
  for (size_t i = 0; i < name.folded.size(); ++i) {
    const char c = held[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != name.folded[i])
      return false;
  }
  return held[name.folded.size()] == '\0';
}

// What the folder entry of one path CFile may open says: found or the error, and the file's
// identity, size, mode and times. A file written again or put in its place changes it.
struct FileState {
  int error = 0;
  SFileIdentity file;
  bool operator==(const FileState&) const = default;
};

// The paths a picture's pixels may have come from: its name's (the mod folder's copy first, as
// CFile tries them) and the dummy's after a fallback.
struct FileStamp {
  std::array<FileState, 4> files{};
  int count = 0;
  bool operator==(const FileStamp&) const = default;
};

void AddState(FileStamp& stamp, const char* name) {
  FileState state;
  struct stat info;
  if (::stat(DataFilePath(name).c_str(), &info) != 0) {
    state.error = errno;
  } else {
    state.file = SFileIdentity::Of(info);
  }
  if (stamp.count < static_cast<int>(stamp.files.size())) stamp.files[stamp.count++] = state;
}

// False for a user file: the game writes those itself, so they are never kept.
bool AddStates(FileStamp& stamp, const char* name) {
  if (szModDir[0] != '\0') {
    const std::string mod = std::string(szModDir) + "\\" + name;
    if (IsUserFileName(mod.c_str())) return false;
    AddState(stamp, mod.c_str());
  }
  if (IsUserFileName(name)) return false;
  AddState(stamp, name);
  return true;
}

// The stamp of a picture loaded under the name: false when it is not to be kept.
bool StampOf(const char* name, const CImageNode& node, FileStamp* stamp) {
  *stamp = FileStamp();
  if (!AddStates(*stamp, name)) return false;
  return std::strcmp(node.GetFileName(), name) == 0 || AddStates(*stamp, node.GetFileName());
}

// The Keeping scopes open.
int gKeeping = 0;

// The noted pictures, held or kept, with what they were loaded from. Never destroyed, as the
// table.
std::unordered_map<const CImageNode*, FileStamp>& gLoadedFrom =
    *new std::unordered_map<const CImageNode*, FileStamp>;

// The unheld pictures kept for the next sprite of their name, the oldest first. A new world asks
// for every picture the old one let go, and loading them again was much of loading a game.
struct KeptPicture {
  std::string name;  // as asked for: the picture's descriptor
  CImageNode* node;
};
struct KeptPictures {
  std::list<KeptPicture> order;
  std::unordered_map<std::string, std::list<KeptPicture>::iterator> byName;
  int64_t bytes = 0;
  bool closed = false;  // at exit: nothing more is kept
};
// Never destroyed, as the table: a sprite released after the statics went finds it closed.
KeptPictures& gKept = *new KeptPictures;

void FreeNode(CImageNode* node) {
  gLoadedFrom.erase(node);
  delete node;
}

// Takes the picture out of the kept ones; it is then held by none.
CImageNode* Unkeep(std::list<KeptPicture>::iterator at) {
  CImageNode* node = at->node;
  gKept.bytes -= node->GetPixelBytes();
  gKept.byName.erase(at->name);
  gKept.order.erase(at);
  return node;
}

void FreeKept() {
  while (!gKept.order.empty()) FreeNode(Unkeep(gKept.order.begin()));
}

// Keeps a noted picture that lost its last holder and left the table; false (nothing done) when
// it is not to be kept.
bool Keep(CImageNode* node) {
  if (gKept.closed || node->GetReferenceCount() != 0 || !node->IsNoted() ||
      !gLoadedFrom.contains(node) || !node->RestoreLoaded())
    return false;
  const int64_t bytes = node->GetPixelBytes();
  if (bytes > CSprite::kKeptBytes) return false;
  std::string name(node->GetID().GetName());
  if (const auto same = gKept.byName.find(name); same != gKept.byName.end())
    FreeNode(Unkeep(same->second));
  while (gKept.bytes + bytes > CSprite::kKeptBytes) FreeNode(Unkeep(gKept.order.begin()));
  gKept.order.push_back(KeptPicture{name, node});
  gKept.byName.emplace(std::move(name), std::prev(gKept.order.end()));
  gKept.bytes += bytes;
  return true;
}

// The kept picture of the name, held once, when a load now would give the same: its files and
// the screen's format and palette unchanged, and nothing changed in it. Else it is freed: null.
CImageNode* TakeKept(const char* name) {
  if (gKept.byName.empty()) return nullptr;
  const auto kept = gKept.byName.find(name);
  if (kept == gKept.byName.end()) return nullptr;
  CImageNode* node = Unkeep(kept->second);
  const auto loaded = gLoadedFrom.find(node);
  FileStamp now;
  if (loaded == gLoadedFrom.end() || !node->RestoreLoaded() || !StampOf(name, *node, &now) ||
      !(now == loaded->second)) {
    FreeNode(node);
    return nullptr;
  }
  node->AddReference();
  return node;
}

// Frees the kept pictures as the program ends, for the leak check; later releases free theirs.
struct KeptAtExit {
  ~KeptAtExit() {
    gKept.closed = true;
    FreeKept();
  }
} gKeptAtExit;

}  // namespace

CSprite::CSprite() {
  AllocateBitmap(CImageNode::kDummyName);
  Init();
}

CSprite::CSprite(const char* file) {
  AllocateBitmap(file);
  Init();
}

CSprite::CSprite(int width, int height, int bits) {
  Create(width, height, bits);
  Init();
  _pImage->Clear();
}

void CSprite::Init() {
  // Loading many sprites in a row must not starve the music.
  TickleQTSoundtrack();
  _FrameDelay = 0;
  _FrameCounter = 0;
  _StopAtEnd = false;
  _WholeBox = false;
  _Clip = CRect();  // the whole destination
  _Light = 0;
  _Scale = 0;
  _pDest = nullptr;  // the back buffer
  CSprite::MoveTo(0, 0);
  SetOrgin(0, 0);
  CSprite::SetTotalFrames(1);
  _RemoveWhenFinished = false;
  _Finished = false;
}

CSprite::~CSprite() { Deallocate(); }

void CSprite::Deallocate() {
  if (_pImage == nullptr) return;
  if (_pImage->RemoveReference() <= 0) {
    // A private picture is not in the table: the search finds nothing to unlink.
    bool shared = false;
    if (_ImageDB.RemoveItem(_pImage)) {
      shared = true;
      const FoldedName folded(_pImage->GetID());
      const SharedNameView name = ViewOf(_pImage->GetID(), folded);
      const auto entered = gSharedNames.find(name);
      if (entered != gSharedNames.end() && entered->second == _pImage) {
        gSharedNames.erase(entered);
        RecentName& recent = RecentOf(SharedNameHash()(name));
        if (recent.node == _pImage) recent = RecentName();
      }
    }
    if (gKeeping == 0 || !shared || !Keep(_pImage)) FreeNode(_pImage);
  }
  _pImage = nullptr;
}

CSprite::Keeping::Keeping() { ++gKeeping; }

CSprite::Keeping::~Keeping() { --gKeeping; }

size_t CSprite::GetKeptCount() { return gKept.order.size(); }

int64_t CSprite::GetKeptBytes() { return gKept.bytes; }

bool CSprite::AllocateBitmap(const char* file) {
  // The name is copied first: it may be the name of the picture about to be released.
  const CImageDescriptor key(file);
  Deallocate();
  const FoldedName folded(key);
  const SharedNameView name = ViewOf(key, folded);
  const size_t hash = SharedNameHash()(name);
  RecentName& recent = RecentOf(hash);
  if (IsRecent(recent, hash, name)) {
    recent.node->AddReference();
    _pImage = recent.node;
    return true;
  }
  if (const auto entered = gSharedNames.find(name); entered != gSharedNames.end()) {
    CImageNode* shared = entered->second;
    shared->AddReference();
    _pImage = shared;
    recent = RecentName{hash, name.bucket, shared};
    return true;
  }
  CImageNode* node = TakeKept(key.GetName());
  if (node == nullptr) {
    // Stamped before the load: a file changed while it loads is loaded again next time.
    FileStamp stamp;
    const bool note = gKeeping > 0 && AddStates(stamp, key.GetName());
    // A missing file is kept as the dummy under the name asked for, so it is not tried again.
    node = CImageNode::Load(key.GetName());
    if (note && (std::strcmp(node->GetFileName(), key.GetName()) == 0 ||
                 AddStates(stamp, node->GetFileName()))) {
      node->NoteLoaded();
      if (node->IsNoted()) gLoadedFrom.emplace(node, stamp);
    }
  }
  node->SetDescriptor(key.GetName());
  _ImageDB.Add(node);
  gSharedNames.emplace(SharedName{name.bucket, std::string(name.folded)}, node);
  recent = RecentName{hash, name.bucket, node};
  _pImage = node;
  return true;
}

bool CSprite::Individualize() {
  if (_pImage == nullptr) return false;
  char name[CImageDescriptor::NAME_SIZE];
  std::memcpy(name, _pImage->GetFileName(), sizeof name);
  if (name[0] == '\0') return false;
  Deallocate();
  _pImage = CImageNode::LoadPrivate(name);
  _pImage->SetDescriptor(name);
  return true;
}

void CSprite::Create(int width, int height, int bits) {
  Deallocate();
  _pImage = new CImageNode(width, height, bits);
}

void CSprite::ClearCache() {
  _ImageDB.Clear();
  gSharedNames.clear();
  gRecentNames.fill(RecentName());
  FreeKept();
}

bool CSprite::SetBitmap(const char* file) {
  SetOrgin(0, 0);
  AllocateBitmap(file);
  SetTotalFrames(1);
  return true;
}

const char* CSprite::GetFileName() const { return _pImage ? _pImage->GetFileName() : ""; }

void CSprite::SetLocalPalette(CPalette* palette) {
  if (_pImage == nullptr) return;
  // Without a palette the picture's own colour table converts it.
  _pImage->SetPaletteTable(palette ? palette->Table16(CPalette::kNormal)
                                   : _pImage->GetOwnPaletteTable());
  _pImage->SetPalette(palette);
}

CPalette* CSprite::GetLocalPalette() const { return _pImage ? _pImage->GetPalette() : nullptr; }

void CSprite::SetTotalFrames(int frames) {
  _TotalFrames = frames < 1 ? 1 : frames;
  _Frame = 0;
}

void CSprite::SetFrame(int frame) {
  if (frame >= 0 && frame < _TotalFrames) _Frame = frame;
}

namespace {
int ClampScale(int scale) { return scale < 0 ? 0 : (scale > 4 ? 4 : scale); }
}  // namespace

int CSprite::GetWidth() const {
  return _pImage ? (_pImage->GetWidth() / _TotalFrames) >> ClampScale(_Scale) : 0;
}
int CSprite::GetHeight() const { return _pImage ? _pImage->GetHeight() >> ClampScale(_Scale) : 0; }

void CSprite::ApplyAlpha() {
  if (_pImage == nullptr || !_pImage->IsEncoded()) return;
  const int type = _pImage->GetImageType();
  if (type == kImageAlpha || type == kImageMultiply) return;
  if (_Alpha >= 0 && _Alpha <= 31) {
    _pImage->SetImageType(kImageOpacity);
    _pImage->SetOpacity(_Alpha);
  } else {
    _pImage->SetImageType(kImageSystemMemory);
    _pImage->SetOpacity(0);
  }
}

CRect CSprite::FrameRect() const {
  if (_pImage == nullptr) return CRect();
  const int frameWidth = _pImage->GetWidth() / _TotalFrames;
  return CRect(_Frame * frameWidth, 0, _Frame * frameWidth + frameWidth, _pImage->GetHeight());
}

int CSprite::Draw(CVXDrawType) {
  CImage* dest = _pDest ? _pDest : pBackBuffer;
  if (_Hidden || _pImage == nullptr || dest == nullptr) return 0;
  const int x = _X - _OriginX + _OffsetX, y = _Y - _OriginY + _OffsetY;
  const CRect source = FrameRect();
  ApplyAlpha();
  _pImage->SetScale(ClampScale(_Scale));
  _pImage->SetPaletteMode(_Light);
  CRect clip = _Clip.Width() > 0 ? _Clip : CRect(0, 0, dest->GetWidth(), dest->GetHeight());
  _pImage->Draw(x, y, source, &clip, dest, nullptr);
  return 0;
}

bool CSprite::WithinBox(int x, int y) {
  if (_pImage == nullptr) return false;
  const int dx = x - (_X - _OriginX + _OffsetX), dy = y - (_Y - _OriginY + _OffsetY);
  return dx >= 0 && dy >= 0 && dx < GetWidth() && dy < GetHeight();
}

bool CSprite::Within(int x, int y) {
  if (!WithinBox(x, y)) return false;
  if (_WholeBox) return true;
  const int s = ClampScale(_Scale);
  const int dx = x - (_X - _OriginX + _OffsetX), dy = y - (_Y - _OriginY + _OffsetY);
  const int frameWidth = _pImage->GetWidth() / _TotalFrames;
  // An encoded picture has no pixels left to test: its box counts.
  if (_pImage->IsEncoded()) return true;
  return !_pImage->IsPixelTransparent(frameWidth * _Frame + (dx << s), dy << s);
}

void CSprite::NextFrame() {
  ++_FrameCounter;
  if (_FrameDelay == 0 || _FrameCounter < _FrameDelay) return;
  const int next = (_Frame + 1) % _TotalFrames;
  SetFrame(next);
  _FrameCounter = 0;
  if (next == 0) _Finished = true;
}

void CSprite::FastForward(int ticks) {
  if (_FrameDelay <= 0) return;
  _FrameCounter += ticks;
  const int advance = _FrameCounter / _FrameDelay;
  _FrameCounter %= _FrameDelay;
  const int target = _Frame + advance;
  if (target >= _TotalFrames) {
    _Finished = true;
    if (_StopAtEnd) {
      SetFrame(0);
      _FrameCounter = 0;
      _FrameDelay = 0;
      return;
    }
  }
  SetFrame(target % _TotalFrames);
}

int CSprite::Update(CVXEvent* event) {
  if (event == nullptr || event->GetType() != _CVXEVT_TICK_ANIMATIONS_ || !IsAnimating()) return 0;
  FastForward(static_cast<int>(static_cast<CVXAnimTickEvent*>(event)->GetBlock()->ticks));
  return _RemoveWhenFinished && _Finished ? 1 : 0;
}

bool CSprite::RLEEncond() { return _pImage != nullptr && _pImage->Encode(_TotalFrames); }
