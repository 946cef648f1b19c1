#pragma once
// OpenGL contexts of the DirectX emulation: the context handle, the stage context every frame
// is drawn in, and the report of OpenGL errors.

struct SDL_Window;

namespace Kestrel {

// A GL context with the window it is made current on. Both null: no context.
struct OurContext {
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;  // SDL_GLContext

  OurContext() = default;
  OurContext(SDL_Window* window, void* context) : mWindow(window), mContext(context) {}

  void Set(SDL_Window* window, void* context) {
    mWindow = window;
    mContext = context;
  }
  bool IsNull() const { return mContext == nullptr; }
  bool operator==(const OurContext& other) const {
    return mWindow == other.mWindow && mContext == other.mContext;
  }
  bool operator!=(const OurContext& other) const { return !(*this == other); }

  void use_() const;

  static OurContext gCur;  // the context this layer last made current
  static void* gCurGL;     // the GL context current after that switch
};

OurContext GetCurrentContext();
void UseSavedContext(const OurContext& ctx);
OurContext GetStageContext();
void UseStageContext();
void UseSharedContext();
void SetStageContext(OurContext& ctx);

// Saves the current context and restores it on every way out of a scope.
class SavedContext {
 public:
  SavedContext() : mSaved(GetCurrentContext()) {}
  ~SavedContext() { UseSavedContext(mSaved); }
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;

 private:
  OurContext mSaved;
};

// Makes ctx current unless this layer already made it current.
inline void UseContext(const OurContext& ctx) {
  if (ctx != OurContext::gCur) ctx.use_();
}

// Drains the GL error queue, logging what it finds; 0 when there was nothing to report.
unsigned int getGLErrors_(const char* what, const char* file, unsigned long line);
#define getGLErrors(what) ::Kestrel::getGLErrors_((what), __FILE__, __LINE__)

// Where the error report reads GL's error codes (glGetError); tests may replace it, since a
// driver may keep only one error at a time.
using GLErrorReader = unsigned int (*)();
extern GLErrorReader gGLErrorReader;

// The text of a GL error code.
const char* GLErrorString(unsigned int code);

// Whether a space-separated extension list names the extension (whole words only).
bool CheckExtension(const char* name, const char* extensions);
// Whether the current context announces the extension.
bool CurrentContextHasExtension(const char* name);

// The version number at the start of a GL_VERSION text, to one decimal.
float ParseGLVersion(const char* version);

extern float openGLVersion;
extern int gQuickErrorCheckCount;

}  // namespace Kestrel
