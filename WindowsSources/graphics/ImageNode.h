#pragma once
// The entries of the sprites' picture cache: CImageDescriptor, the name a picture is shared under,
// and CImageNode, a picture with its descriptor and the count of sprites holding it.
#include <cstdint>

#include "graphics/imagebase.h"

// The cache key: a file name of at most 255 characters. Names compare without case, but the
// hash sums the characters as they are, so two spellings of one name may land in different
// buckets and then each load a picture of their own.
class CImageDescriptor {
 public:
  static constexpr int NAME_SIZE = 256;

  CImageDescriptor() = default;
  explicit CImageDescriptor(const char* name) { SetName(name); }

  // Longer names are cut; null is the empty name.
  void SetName(const char* name);
  const char* GetName() const { return _Name; }
  bool IsEmpty() const { return _Name[0] == '\0'; }
  // The characters summed as signed bytes into an unsigned 32-bit sum, modulo the bucket count.
  uint32_t GetHashValue(uint32_t bucketCount) const;
  bool operator==(const CImageDescriptor& other) const;

 private:
  char _Name[NAME_SIZE] = {};
};

class CImageNode : public CImage {
 public:
  static constexpr const char* kDummyName = "gfx\\dummy.bmp";

  // A picture of a file in system memory; a file that does not load gives "gfx\dummy.bmp",
  // whose name the picture then carries. Count 1, empty descriptor.
  static CImageNode* Load(const char* file);
  // Load for a sprite that draws into its picture: an 8-bit picture with colours becomes a 16-bit
  // copy in those colours (index 0 the transparent colour), so that labels and lines in screen
  // colours can go on it.
  static CImageNode* LoadPrivate(const char* file);
  // A blank picture of its own memory (8 or 16 bits), no file name.
  CImageNode(int width, int height, int bits) : CImage(width, height, bits) {}
  ~CImageNode() override = default;

  // The cache finds a node by its descriptor.
  const CImageDescriptor& GetID() const { return _Descriptor; }
  void SetDescriptor(const char* name) { _Descriptor.SetName(name); }
  // The file the pixels came from: the dummy's name after a fallback, empty for a blank picture.
  const char* GetFileName() const { return _FileName; }

  int GetReferenceCount() const { return _RefCount; }
  void AddReference() { ++_RefCount; }
  // Lowers the count; the count left.
  int RemoveReference() { return --_RefCount; }

  // The most pixel memory of a picture NoteLoaded notes: only small pictures are kept unheld.
  static constexpr int64_t kMostNotedBytes = 64 * 1024;
  // Notes what a load just left (a digest of the pixels with the rest), when the picture is
  // small; RestoreLoaded tells whether it is still so.
  void NoteLoaded();
  // Whether NoteLoaded noted the picture and it is still as then, once the drawing scale and
  // palette mode (which every draw sets first) and the local palette (which a sprite sets on it)
  // are put back as they were; the screen format and current palette must be those it was loaded
  // under, as a new load takes them.
  bool RestoreLoaded();
  bool IsNoted() const { return _Noted; }
  int64_t GetPixelBytes() const { return static_cast<int64_t>(_Pitch) * _Height; }

 private:
  explicit CImageNode(const char* file) : CImage(file) {}
  void SetFileName(const char* name);

  // What a load leaves of everything that later calls may change.
  struct Loaded {
    uint64_t digest = 0;
    const uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0, bytesPerPixel = 0, bitsPerPixel = 0, colorsUsed = 0, pitch = 0,
            fileRowLength = 0;
    int32_t lockCount = 0;
    bool colorKeyed = false;
    const uint16_t* paletteTable = nullptr;
    const uint16_t* ownShades = nullptr;
    int32_t imageType = 0, scale = 0, scrollX = 0, scrollY = 0, paletteMode = 0, opacity = 0;
    bool hasKeyPixels = false;
    void* screenSurface = nullptr;
    CPalette* palette = nullptr;
    CPalette* current = nullptr;  // the video layer's palette then
    int rgbFormat = 0;
    bool encoded = false;
    uint8_t drawColor8 = 0;
    uint16_t drawColor16 = 0;
    bool operator==(const Loaded&) const = default;
  };
  Loaded Now() const;

  // The count beside the start of the name: a sprite finding the picture by its name reads both.
  int32_t _RefCount = 1;
  CImageDescriptor _Descriptor;
  char _FileName[CImageDescriptor::NAME_SIZE] = {};
  bool _Noted = false;
  Loaded _Loaded;
};
