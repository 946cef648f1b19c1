#pragma once
// GL calls recorded once into a display list and replayed; the debug recorder of indexed
// primitives; the processor vector-unit query.
#include <cstdint>
#include <fstream>
#include <string>

namespace Kestrel {

class CachedRendering {
 public:
  CachedRendering() = default;
  ~CachedRendering();
  CachedRendering(const CachedRendering&) = delete;
  CachedRendering& operator=(const CachedRendering&) = delete;

  void Init();
  void Done();
  bool HasData() const { return mList != 0; }
  void StartRecord(bool execute);
  void DoneRecord();
  void Render();

  uint32_t mList = 0;
  int32_t mDepth = 0;
};

class CachedRendering_HoldOff : public CachedRendering {
 public:
  CachedRendering_HoldOff() { mDepth = -1; }
  void Init() { mDepth = -1; }
  void StartRecord(bool execute);
  void DoneRecord();
};

extern uint32_t gDebugKeys;
extern bool gAltivec;
int checkAltivec();

}  // namespace Kestrel

class Recorder {
 public:
  explicit Recorder(const char* path = "rendering.3dmf");

  std::ostream& ind();
  void startRecording();
  void cleanRecording();
  void trigger(const char* event);
  void recIndexedPrimitive(int primitive, const float* first, int stride, int vertexCount,
                           const short* indices, int indexCount);
  static const char* enum2str(unsigned long primitive);

  std::ofstream mOut;
  bool mRecording = false;
  int32_t mDepth = 0;

  static Recorder* me;
  static double gLastStart;   // seconds of the last recording start
  static double (*gClock)();  // wall-clock seconds; tests may replace it
};
