// Unit counters: the shared table of prototypes read from the sprite files' names, the copy of a
// prototype's picture, facing and hit tests.
#include "mapview/UnitSprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "core/Debug.h"
#include "core/File.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "mapview/SpriteWorld.h"
#include "script/Parser.h"

namespace {

static constinit Kestrel::Logging gLog("mapview", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

// The counter's own sprite, which tells its hot spot.
class CCounterSprite : public CSpriteWorld {
 public:
  using CSpriteWorld::CSpriteWorld;
  CPoint Origin() const { return CPoint{_OriginX, _OriginY}; }
};

// The cast holds because both constructor paths create _Sprite as a CCounterSprite. Pass no other
// kind of sprite here.
CCounterSprite& Counter(CSpriteWorld* sprite) { return *static_cast<CCounterSprite*>(sprite); }

// The type codes in the order they are searched, with their values.
constexpr struct {
  // The value is stored beside each code because the rows don't stand in value order: "militia" is
  // 9 but comes after "transport", 27. The values stay below UNITTYPE_NONE, 29.
  const char* code;
  int value;
} kTypes[] = {
    {"infantry", 0},        {"cavalry", 1},     {"motorized", 2},      {"mechanized", 3},
    {"l_panzer", 4},        {"panzer", 5},      {"paratrooper", 6},    {"marine", 7},
    {"bergsjaeger", 8},     {"fighter", 12},    {"escort", 13},        {"interceptor", 14},
    {"strategic", 15},      {"tactical", 16},   {"cas", 17},           {"naval", 18},
    {"transportplane", 19}, {"battleship", 20}, {"battlecruiser", 22}, {"heavy_cruiser", 21},
    {"light_cruiser", 23},  {"destroyer", 24},  {"carrier", 25},       {"submarine", 26},
    {"transport", 27},      {"militia", 9},     {"garrison", 10},      {"hq", 11},
    {"rocket", 28}};
// A code's index is its value, so "walk" is 1, and the four entries end just before
// UNITACTION_NONE, 4. Adding or moving an entry changes the values.
constexpr const char* kActions[] = {"stand", "walk", "fire", "die"};
// The index is the facing, and the first eight must keep the numbering GetDirection returns: 0 for
// "n", 1 for "ne" and clockwise to 7 for "nw".
constexpr const char* kDirections[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw", "l", "r"};
constexpr int kCodeSize = 64;
constexpr int kWideStrip = 50;

template <size_t N>
int Lookup(const char* name, char letter, const char* const (&codes)[N], int none) {
  char text[kCodeSize];
  if (!CUnitSprite::ParseStringCode(text, sizeof text, name, letter)) return none;
  // The whole code has to match, so "n" isn't taken for "ne". An unknown code gives the same
  // answer as a missing one.
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(text, codes[i]) == 0) return static_cast<int>(i);
  return none;
}

}  // namespace

CHashTable<UnitSpriteDescriptor, CUnitSprite>* CUnitSprite::_pHashTable = nullptr;
int CUnitSprite::ReferenceCount = 0;

CUnitSprite::CUnitSprite() : CUnitSprite(nullptr) {}

// The first counter ever built loads the prototypes. A file's picture stays unless a prototype
// exists for the default descriptor, because TakeDesired leaves the picture alone when nothing
// matches.
CUnitSprite::CUnitSprite(const char* file) {
  ++ReferenceCount;
  if (_pHashTable == nullptr) Init();
  _Sprite = file ? new CCounterSprite(file) : new CCounterSprite();
  TakeDesired();
}

// The shared table outlives the counters, even when the count drops to zero; only ShutDown removes
// it.
CUnitSprite::~CUnitSprite() {
  delete _Sprite;
  --ReferenceCount;
}

void CUnitSprite::Init() {
  if (_pHashTable != nullptr) return;
  // The pointer has to be set before LoadSprites runs. Loading constructs CUnitSprite objects, and
  // their constructor calls Init while the pointer is null, which would recurse without end.
  _pHashTable = new CHashTable<UnitSpriteDescriptor, CUnitSprite>(kBuckets);
  LoadSprites();
}

// The prototypes are collected while the table can still be walked, then deleted one by one after
// it. With the pointer cleared first, GetDesired answers null in the meantime. A counter built
// later loads everything again.
void CUnitSprite::ShutDown() {
  if (_pHashTable == nullptr) return;
  std::vector<CUnitSprite*> prototypes;
  _pHashTable->ForEach([&](CUnitSprite* item) { prototypes.push_back(item); });
  auto* table = _pHashTable;
  _pHashTable = nullptr;
  delete table;
  for (CUnitSprite* prototype : prototypes) delete prototype;
}

void CUnitSprite::LoadSprites() {
  std::error_code error;
  std::vector<std::string> names;
  // Errors go into the error code instead of being thrown, so a missing folder leaves the table
  // empty and the counters without prototype pictures.
  for (std::filesystem::directory_iterator it(DataFilePath(kFolder), error), end;
       !error && it != end; it.increment(error)) {
    // The status is that of the entry itself, so a symbolic link doesn't count as a regular file
    // and is passed over. An error here skips just this entry, since the increment sets the code
    // anew.
    const std::filesystem::file_status status = it->symlink_status(error);
    if (error || !std::filesystem::is_regular_file(status)) continue;
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());  // the same table on every machine
  for (std::string name : names) {
    // The length test comes first because name[2] and the last four characters are read below.
    // Five characters is the shortest name with something before ".spr".
    if (name.size() < 5 || name[2] == '@' || name[2] == '#') continue;
    if (name.size() >= CVXParser::NAME_SIZE) continue;  // longer than a data name may be
    // Codes and extension are compared in lower case, so the case used in the file name doesn't
    // matter to them.
    ToLowerString(name.data());
    if (name.compare(name.size() - 4, 4, ".spr") != 0) continue;
    const std::string path = std::string(kFolder) + "/" + name;
    auto* prototype = new CUnitSprite();
    // For example, "t-infantry a-walk d-ne l-2.spr" becomes type 0, country 0, action 1, direction
    // 1 and level 2. A code that is absent gives the default value of its field.
    prototype->_Descriptor = UnitSpriteDescriptor{
        ParseType(name.c_str()), ParseNationality(name.c_str()), ParseAction(name.c_str()),
        ParseDirection(name.c_str()), ParseLevel(name.c_str())};
    try {
      CVXParser parser(path.c_str(), "r");
      prototype->_Sprite->ParseFields(parser);
    } catch (const CReleaseAssertion& failure) {
      // A damaged counter file is left out; the others still load.
      gLog.warn("%s is left out of the unit counters: %s", path.c_str(), failure.what());
      delete prototype;
      continue;
    }
    prototype->_Sprite->SetFrameCounter(0);
    prototype->_Sprite->SetFrame(0);
    _pHashTable->Add(prototype);
  }
}

// The match is on the complete descriptor. There is no fallback to a similar picture, such as the
// same type at another level.
CUnitSprite* CUnitSprite::GetDesired() const {
  return _pHashTable ? _pHashTable->Find(_Descriptor) : nullptr;
}

void CUnitSprite::TakeDesired() { SetSprite(GetDesired()); }

// Only the picture is copied; the descriptor stays as it was. A prototype without a file name is
// ignored like a null one, so the counter keeps what it shows.
void CUnitSprite::SetSprite(const CUnitSprite* prototype) {
  if (prototype == nullptr || prototype == this) return;
  CSpriteWorld* from = prototype->_Sprite;
  const char* file = from->GetFileName();
  if (file == nullptr || file[0] == '\0') return;
  _Sprite->SetBitmap(file);
  _Sprite->SetTotalFrames(from->GetTotalFrames());
  const CPoint origin = Counter(from).Origin();
  _Sprite->SetOrgin(origin.x, origin.y);
  _Sprite->SetFrequency(from->GetFrequency());
  _Sprite->SetLocalPalette(from->GetLocalPalette());
  // The copied animation starts from its first frame, so each setter that finds a prototype
  // restarts it, even when the value set was already there.
  _Sprite->SetFrameCounter(0);
  _Sprite->SetFrame(0);
  if (from->IsStatic())
    _Sprite->MakeStatic();
  else
    _Sprite->MakeNonStatic();
}

// One lookup is made for the five values together. The single setters look up after each change,
// so a combination without a picture on the way leaves the old picture while the descriptor
// already holds the new value.
void CUnitSprite::SetAll(int country, int type, int action, int direction, int level) {
  _Descriptor = UnitSpriteDescriptor{type, country, action, direction, level};
  TakeDesired();
}
void CUnitSprite::SetType(int type) {
  _Descriptor.type = type;
  TakeDesired();
}
void CUnitSprite::SetAction(int action) {
  _Descriptor.action = action;
  TakeDesired();
}
void CUnitSprite::SetDirection(int direction) {
  _Descriptor.direction = direction;
  TakeDesired();
}
void CUnitSprite::SetLevel(int level) {
  _Descriptor.level = level;
  TakeDesired();
}
void CUnitSprite::SetNationality(int country) {
  _Descriptor.country = country;
  TakeDesired();
}

int CUnitSprite::Draw(CVXDrawType type) { return _Sprite->Draw(type); }
int CUnitSprite::Update(CVXEvent* event) { return _Sprite->Update(event); }
void CUnitSprite::SetFrame(int frame) { _Sprite->SetFrame(frame); }
void CUnitSprite::MoveTo(int x, int y) { _Sprite->MoveTo(x, y); }
CPoint CUnitSprite::GetPosition() const {
  int x = 0, y = 0;
  _Sprite->GetPosition(&x, &y);
  return CPoint{x, y};
}
void CUnitSprite::SetPosition(int province) { _Sprite->SetPosition(province); }
void CUnitSprite::SetDestinationImage(CImage* image) { _Sprite->SetDestinationImage(image); }
CProvince* CUnitSprite::GetProvince(int id) { return CProvince::GetProvince(id); }

// The y difference is turned round because y grows downwards while the angle counts
// counterclockwise. From (0,0) to (0,-10) the angle is a quarter turn, which scales to 4 and gives
// 0, north. Two equal points give east.
int CUnitSprite::GetDirection(CPoint from, CPoint to) {
  constexpr double kTwoPi = 6.283185307179586;
  double a = std::atan2(double(from.y - to.y), double(to.x - from.x));
  if (a < 0) a += kTwoPi;
  // The factor is 16 divided by a full turn, so a runs from 0 to 16 and each facing covers two
  // units around an even number.
  a *= 2.546479;
  if (a >= 1 && a <= 3) return 1;
  if (a > 3 && a <= 5) return 0;
  if (a > 5 && a <= 7) return 7;
  if (a > 7 && a <= 9) return 6;
  if (a > 9 && a <= 11) return 5;
  if (a > 11 && a <= 13) return 4;
  if (a > 13 && a <= 15) return 3;
  // East is what remains, because its range wraps round zero: below 1 and above 15.
  return 2;
}

// Both callers ask only for sprites wider than 50, so the division by the width has a positive
// divisor.
CRect CUnitSprite::HitBox() const {
  const int width = _Sprite->GetWidth();
  const int height = std::clamp(_Sprite->GetHeight(), 1, kWideStrip);
  const CPoint origin = Counter(_Sprite).Origin();
  const CPoint at = GetPosition();
  // The hot spot is scaled from the whole strip to the box. With a width of 200 and origin.x of
  // 100, the box starts 100 * 50 / 200 = 25 world units left of the position.
  const CPoint corner = CGameMapBase::WorldToScreen(CPoint{
      at.x - origin.x * kWideStrip / width, at.y - origin.y * height / _Sprite->GetHeight()});
  const int zoom = CGameMapBase::nZoomLevel;
  // Each zoom level halves the box: 50 wide at level 0, 25 at level 1.
  return CRect(corner.x, corner.y, corner.x + (kWideStrip >> zoom), corner.y + (height >> zoom));
}

bool CUnitSprite::Within(int sx, int sy) {
  if (_Sprite->GetWidth() <= kWideStrip) return _Sprite->Within(sx, sy);
  const CRect box = HitBox();
  // The left and top edges belong to the box, the right and bottom ones don't, so boxes side by
  // side share no point.
  return sx >= box.left && sx < box.right && sy >= box.top && sy < box.bottom;
}

bool CUnitSprite::Intersecting(int x1, int y1, int x2, int y2) {
  // For a wide strip the box is only a first filter; the sprite's own test must agree too. The
  // corners are expected in order, x1 up to x2 and y1 up to y2.
  if (_Sprite->GetWidth() > kWideStrip) {
    const CRect box = HitBox();
    if (x2 < box.left || x1 >= box.right || y2 < box.top || y1 >= box.bottom) return false;
  }
  return _Sprite->Intersecting(x1, y1, x2, y2);
}

bool CUnitSprite::ParseStringCode(char* out, int size, const char* name, char letter) {
  if (out == nullptr || size <= 0) return false;
  out[0] = '\0';
  if (name == nullptr) return false;
  for (const char* p = name; *p; ++p) {
    // The letter and dash are found anywhere in the name, even at the end of another word, and the
    // first place decides. Reading p[1] stays inside the string because p[0] isn't the terminator.
    if (p[0] != letter || p[1] != '-') continue;
    const char* text = p + 2;
    int n = 0;
    while (text[n] && text[n] != '.' && text[n] != ' ') ++n;
    // An empty code ends the search; a later one with the same letter isn't tried.
    if (n == 0) return false;
    n = std::min(n, size - 1);  // a code longer than any known one cannot match anyway
    std::memcpy(out, text, size_t(n));
    out[n] = '\0';
    return true;
  }
  return false;
}

// The output is written only on success, so the caller's default survives a failure. Leading
// digits are enough: "2x" reads as 2.
bool CUnitSprite::ParseIntCode(int* out, const char* name, char letter) {
  char text[kCodeSize];
  if (out == nullptr || !ParseStringCode(text, sizeof text, name, letter)) return false;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || value < 0 || value > 1000) return false;  // levels are small numbers
  *out = static_cast<int>(value);
  return true;
}

int CUnitSprite::ParseType(const char* name) {
  char text[kCodeSize];
  if (!ParseStringCode(text, sizeof text, name, 't')) return UNITTYPE_NONE;
  for (const auto& type : kTypes)
    if (std::strcmp(text, type.code) == 0) return type.value;
  return UNITTYPE_NONE;
}

int CUnitSprite::ParseAction(const char* name) {
  return Lookup(name, 'a', kActions, UNITACTION_NONE);
}

int CUnitSprite::ParseDirection(const char* name) {
  return Lookup(name, 'd', kDirections, UNITDIRECTION_NONE);
}

int CUnitSprite::ParseNationality(const char* name) {
  char text[kCodeSize];
  if (!ParseStringCode(text, sizeof text, name, 'c')) return 0;
  // File names arrive in lower case, so the tag is put in upper case before the lookup.
  for (char* c = text; *c; ++c)
    *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  const int id = CCountryDB::TagToID(text);
  // Country 0 stands for a missing code, an unknown tag and an id outside 0 to 185 alike. It is
  // also the descriptor's default.
  return id >= 0 && id < 186 ? id : 0;
}

int CUnitSprite::ParseLevel(const char* name) {
  int level = 1;
  return ParseIntCode(&level, name, 'l') ? level : 1;
}

void CUnitSprite::ToLowerString(char* text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (; text && *text; ++text)
    *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}
