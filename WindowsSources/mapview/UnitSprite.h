#pragma once
// The unit counter: an animated picture in world coordinates chosen by five properties of the
// unit (type, nationality, action, facing, level). The pictures are sprite files in
// "GFX/Map/Units" whose names carry the properties as codes; they are loaded once into a shared
// table of prototypes, and a counter copies the matching prototype's picture.
#include <cstdint>

#include "core/HashTable.h"
#include "core/Point.h"
#include "graphics/Drawable.h"
#include "graphics/Rect.h"

class CImage;
class CProvince;
class CSpriteWorld;

enum UnitType : int { UNITTYPE_NONE = 29 };
enum UnitAction : int { UNITACTION_NONE = 4 };
enum UnitDirection : int { UNITDIRECTION_NONE = 10 };

struct UnitSpriteDescriptor {
  int32_t type = UNITTYPE_NONE;
  int32_t country = 0;
  int32_t action = UNITACTION_NONE;
  int32_t direction = UNITDIRECTION_NONE;
  int32_t level = 1;

  uint32_t GetHashValue(uint32_t buckets) const {
    return static_cast<uint32_t>(type + country * 8 + action * 32 + direction * 128 + level * 512) %
           buckets;
  }
  bool operator==(const UnitSpriteDescriptor&) const = default;
};

class CUnitSprite : public CDrawable {
 public:
  static constexpr int kBuckets = 511;
  static constexpr const char* kFolder = "GFX/Map/Units";

  CUnitSprite();
  explicit CUnitSprite(const char* file);
  ~CUnitSprite() override;
  CUnitSprite(const CUnitSprite&) = delete;
  CUnitSprite& operator=(const CUnitSprite&) = delete;

  // Creates the shared table and loads the prototypes.
  static void Init();
  static void ShutDown();

  void SetAll(int country, int type, int action, int direction, int level);
  void SetType(int type);
  void SetAction(int action);
  void SetDirection(int direction);
  void SetLevel(int level);
  void SetNationality(int country);
  const UnitSpriteDescriptor& GetID() const { return _Descriptor; }
  CUnitSprite* GetDesired() const;
  // Takes the prototype's picture; null changes nothing.
  void SetSprite(const CUnitSprite* prototype);

  int Draw(CVXDrawType type) override;
  int Update(CVXEvent* event) override;
  void SetFrame(int frame);
  void MoveTo(int x, int y);
  CPoint GetPosition() const;
  void SetPosition(int province);
  void SetDestinationImage(CImage* image);
  static CProvince* GetProvince(int id);
  CSpriteWorld* GetSprite() const { return _Sprite; }

  // The facing from one world point towards another.
  static int GetDirection(CPoint from, CPoint to);
  // Hit tests in screen coordinates; a strip wider than 50 pixels answers only in its box.
  bool Within(int sx, int sy);
  bool Intersecting(int x1, int y1, int x2, int y2);

  // The file-name code readers: the text after "<letter>-" up to '.', a blank or the end.
  static bool ParseStringCode(char* out, int size, const char* name, char letter);
  static bool ParseIntCode(int* out, const char* name, char letter);
  static int ParseType(const char* name);
  static int ParseAction(const char* name);
  static int ParseDirection(const char* name);
  static int ParseNationality(const char* name);
  static int ParseLevel(const char* name);
  static void ToLowerString(char* text);

  static CHashTable<UnitSpriteDescriptor, CUnitSprite>* _pHashTable;
  static int ReferenceCount;

 private:
  static void LoadSprites();
  void TakeDesired();
  // The box a wide strip is hit in, on the screen.
  CRect HitBox() const;

  CSpriteWorld* _Sprite = nullptr;
  UnitSpriteDescriptor _Descriptor;
};
