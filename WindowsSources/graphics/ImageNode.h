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

 private:
  explicit CImageNode(const char* file) : CImage(file) {}
  void SetFileName(const char* name);

  CImageDescriptor _Descriptor;
  int32_t _RefCount = 1;
  char _FileName[CImageDescriptor::NAME_SIZE] = {};
};
