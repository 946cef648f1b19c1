// OpenGL contexts of the DirectX emulation and the report of OpenGL errors.
#include "RenderStuff/Basics.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "WindowsCompat/GDI.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

namespace {
// Tracks which GL context is current and reports GL errors. Switches go through use_, which
// records the context in gCur; UseContext and UseSavedContext compare against that record and skip
// needless switches, so a switch made around this layer would leave them misled. SavedContext
// instead asks SDL what is current. The stage context is set once through SetStageContext, which
// also reads the GL version.
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);
OurContext gStageContext;
}  // namespace

OurContext OurContext::gCur;
void* OurContext::gCurGL = nullptr;
float openGLVersion = 0.0f;
int gQuickErrorCheckCount = 0;

namespace {
unsigned int ReadGLError() { return glGetError(); }
}  // namespace
GLErrorReader gGLErrorReader = ReadGLError;

OurContext GetCurrentContext() {
  OurContext now(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext());
  // Without a context the window is dropped as well, so the result compares equal to a default
  // OurContext.
  if (now.mContext == nullptr) now.mWindow = nullptr;
  return now;
}

void OurContext::use_() const {
  if (mContext == nullptr) {
    SDL_GL_MakeCurrent(nullptr, nullptr);
  } else {
    SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
  }
  gCur = *this;
  gCurGL = SDL_GL_GetCurrentContext();
}

void UseSavedContext(const OurContext& ctx) {
  if (ctx != OurContext::gCur) ctx.use_();
}

OurContext GetStageContext() { return gStageContext; }

void UseStageContext() { UseContext(gStageContext); }

void UseSharedContext() { UseStageContext(); }

float ParseGLVersion(const char* version) {
  // Room for 32 characters and the terminating zero that sscanf needs.
  char copy[33] = {};
  if (version) {
    for (int i = 0; i < 32 && ((version[i] >= '0' && version[i] <= '9') || version[i] == '.'); ++i)
      copy[i] = version[i];
  }
  float v = 0.0f;
  std::sscanf(copy, "%f", &v);
  // "2.1.2 abc" is copied as "2.1.2", sscanf stops at the second dot, and the result is 2.1. Null
  // or text without a leading number gives 0.
  return std::round(v * 10.0f) / 10.0f;
}

void SetStageContext(OurContext& ctx) {
  gStageContext = ctx;
  SavedContext saved;
  // glGetString answers only for a current context, so the stage context is made current first,
  // even if gCur already equals it. The saved one returns at the end of the scope.
  gStageContext.use_();
  openGLVersion = ParseGLVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  gLog.info("GlVersion %f", openGLVersion);
}

const char* GLErrorString(unsigned int code) {
  switch (code) {
    case GL_NO_ERROR: return "no error";
    case GL_INVALID_ENUM: return "invalid enumerant";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_STACK_OVERFLOW: return "stack overflow";
    case GL_STACK_UNDERFLOW: return "stack underflow";
    case GL_OUT_OF_MEMORY: return "out of memory";
    case 0x0506: return "invalid framebuffer operation";
    default: return "unknown error";
  }
}

unsigned int getGLErrors_(const char* what, const char* file, unsigned long line) {
  const GLenum first = gGLErrorReader();
  // A leading GL_INVALID_OPERATION counts as nothing to report: it is not logged and callers see
  // 0.
  if (first == GL_NO_ERROR || first == GL_INVALID_OPERATION) return 0;
  gLog.error("gl has err %s (0x%05X) from %s (%s:%d)", GLErrorString(first), first,
             what ? what : "", sourceFileBaseName(file ? file : ""), static_cast<int>(line));
  int reports = 1;
  GLenum last = first;
  for (;;) {
    if (reports > 10 && last == GL_INVALID_OPERATION) break;
    const GLenum code = gGLErrorReader();
    if (code == GL_NO_ERROR) break;
    if (code == GL_INVALID_OPERATION) {
      const GLenum again = gGLErrorReader();
      // Two of these in a row end the drain, so a driver that keeps answering with this code
      // cannot hold the loop forever.
      if (again == GL_INVALID_OPERATION) return GL_INVALID_OPERATION;
    }
    gLog.error("... and %s (0x%05X)", GLErrorString(code), code);
    ++reports;
    last = code;
  }
  // Callers get the first code; the later ones appear only in the log.
  return first;
}

bool CheckExtension(const char* name, const char* extensions) {
  // An empty name would match everywhere with length 0, and the search below would never advance.
  if (!name || !extensions || !*name) return false;
  const size_t n = std::strlen(name);
  for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += n) {
    // Whole words only: "GL_EXT_texture" is passed over inside "GL_EXT_texture3D" because a '3'
    // follows. The first test keeps p[-1] from reading before the list.
    const bool startOk = p == extensions || p[-1] == ' ';
    const bool endOk = p[n] == '\0' || p[n] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

bool CurrentContextHasExtension(const char* name) {
  return CheckExtension(name, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
}

}  // namespace Kestrel
