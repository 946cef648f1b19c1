// Display-list recording, the primitive recorder and the vector-unit query.
#include "RenderStuff/CachedRendering.h"

#include <SDL_opengl.h>

#include <chrono>
#include <cstring>
#include <iostream>

#include "RenderStuff/Basics.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {

// Records drawing in two ways: as GL display lists for replay, and as a text metafile of indexed
// primitives. For lists, StartRecord opens, DoneRecord closes and Render replays, with mDepth
// telling whether one is open; the hold-off variant draws at once and keeps no list the first
// time. The Recorder is driven by event names: a debug key bit arms it, BeginScene starts it and
// Present ends it, so a recording spans one frame.
uint32_t gDebugKeys = 0;
bool gAltivec = false;

CachedRendering::~CachedRendering() { Done(); }

void CachedRendering::Init() {
  // Only zeroes the fields and frees nothing; a list that already exists must go through Done
  // first.
  mList = 0;
  mDepth = 0;
}

void CachedRendering::Done() {
  if (mList) glDeleteLists(mList, 1);
  mList = 0;
}

void CachedRendering::StartRecord(bool execute) {
  // A start inside an open recording is ignored and not counted, so the first DoneRecord closes
  // the list.
  if (mDepth != 0) return;
  getGLErrors("pre-StartRecord");
  if (mList) {
    glDeleteLists(mList, 1);
    getGLErrors("glDeleteLists");
    mList = 0;
  }
  mList = glGenLists(1);
  glNewList(mList, execute ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
  // On failure the depth stays 0 and the list 0, so the matching DoneRecord does not call
  // glEndList and Render draws nothing.
  if (mList == 0 || glGetError() != GL_NO_ERROR) {
    getGLErrors("glNewList");
    if (mList) glDeleteLists(mList, 1);
    mList = 0;
    return;
  }
  mDepth = 1;
}

void CachedRendering::DoneRecord() {
  // With a recording open, 1 drops to 0 and the list is closed. With none open, 0 drops to -1 and
  // is put back, since in the hold-off variant -1 has a meaning of its own.
  if (--mDepth < 0) {
    mDepth = 0;
    return;
  }
  glEndList();
  if (glGetError() != GL_NO_ERROR) {
    getGLErrors("glEndList");
    if (mList) glDeleteLists(mList, 1);
    mList = 0;
  }
}

void CachedRendering::Render() {
  if (mList && glIsList(mList)) glCallList(mList);
}

void CachedRendering_HoldOff::StartRecord(bool execute) {
  // A depth of -1 marks the hold-off. It is set to 0 for the call because the base refuses any
  // other depth, and execution is forced because this list will be thrown away and must draw now.
  if (mDepth == -1) {
    mDepth = 0;
    CachedRendering::StartRecord(true);
    mDepth = -1;
    return;
  }
  CachedRendering::StartRecord(execute);
}

void CachedRendering_HoldOff::DoneRecord() {
  if (mDepth == -1) {
    // Ends the hold-off: the next StartRecord takes the normal path and its list is kept.
    mDepth = 0;
    glEndList();
    if (glGetError() != GL_NO_ERROR) getGLErrors("glEndList");
    if (mList) glDeleteLists(mList, 1);
    mList = 0;
    return;
  }
  CachedRendering::DoneRecord();
}

int checkAltivec() {
#if defined(__x86_64__) || defined(__i386__)
  // The processor's vector unit here is SSE2 (always present on x86-64).
  __builtin_cpu_init();
  gAltivec = __builtin_cpu_supports("sse2") != 0;
#else
  gAltivec = false;
#endif
  return gAltivec ? 1 : 0;
}

}  // namespace Kestrel

Recorder* Recorder::me = nullptr;
double Recorder::gLastStart = 0.0;

namespace {
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

// A replaceable pointer, so the time between recordings can be driven by another clock.
double (*Recorder::gClock)() = WallSeconds;

// A link lying where the recording goes is replaced by an empty file first, never written
// through.
Recorder::Recorder(const char* path) {
  Kestrel::ReplaceFile(path ? path : "", nullptr, 0);
  mOut.open(path ? path : "", std::ios::out | std::ios::trunc);
}

std::ostream& Recorder::ind() {
  for (int i = 0; i < mDepth; ++i) mOut << '\t';
  return mOut;
}

void Recorder::startRecording() {
  mRecording = true;
  std::cout << "Recording started." << std::endl;
  ind() << "3DMetafile ( 1 6 Stream tableofcontents0> )\n";
  ind() << "# Recording started.\n";
}

void Recorder::cleanRecording() {
  std::cout << "Recording done." << std::endl;
  ind() << "# Recording done.\n";
  mOut << std::endl;
  mOut.flush();
  mRecording = false;
}

void Recorder::trigger(const char* event) {
  if (!event) return;
  if (std::strcmp(event, "Present") == 0) {
    if (mRecording) cleanRecording();
  } else if (std::strcmp(event, "BeginScene") == 0) {
    if (Kestrel::gDebugKeys & 8) {
      // The request is cleared before the time test, so one that comes too early is dropped
      // instead of waiting. After a start at 100.0, a request at 103.0 is lost and one at 105.0
      // records.
      Kestrel::gDebugKeys &= ~8u;
      const double now = gClock();
      if (now - gLastStart >= 5.0) {
        gLastStart = now;
        startRecording();
      }
    }
  }
}

const char* Recorder::enum2str(unsigned long primitive) {
  switch (primitive) {
    case 0: return "GL_POINTS";
    case 3: return "GL_LINE_STRIP";
    case 4: return "GL_TRIANGLES";
    case 5: return "GL_TRIANGLE_STRIP";
    case 7: return "GL_QUADS";
    default: return "unknown";
  }
}

void Recorder::recIndexedPrimitive(int primitive, const float* first, int stride, int,
                                   const short* indices, int indexCount) {
  if (!mRecording || !mOut) return;
  ind() << "######\n";
  ind() << "# Indexed primitive \n";
  ind() << "######\n";
  ind() << "# recIndexedPrimitive ( " << enum2str(static_cast<unsigned long>(primitive)) << ", "
        << indexCount << " )\n";
  ind() << "PolyLine (\n";
  ++mDepth;
  ind() << indexCount << " # nVertices\n";
  const auto* base = reinterpret_cast<const uint8_t*>(first);
  // A vertex narrower than a position (a layout without one) is read only as far as it goes.
  const size_t bytes = stride > 0 && static_cast<size_t>(stride) < 3 * sizeof(float)
                           ? static_cast<size_t>(stride)
                           : 3 * sizeof(float);
  for (int i = 0; i < indexCount; ++i) {
    // Indices are stored as signed shorts but count as unsigned: -1 means vertex 65535, not a
    // position before the array.
    const uint16_t index = static_cast<uint16_t>(indices[i]);
    // Zeros stand in for what a narrow vertex lacks: with a stride of 8, x and y are read and z
    // stays 0.
    float xyz[3] = {0, 0, 0};
    std::memcpy(xyz, base + static_cast<size_t>(index) * static_cast<size_t>(stride), bytes);
    ind() << xyz[0] << " " << xyz[1] << " " << xyz[2] << "\n";
  }
  --mDepth;
  ind() << ")\n";
  ind() << "######\n";
}
