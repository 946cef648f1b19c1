// Saved-game files on disk: the save folder, writing through a temporary file, the autosave
// copy and the check of a file before loading it.
#include "savefiles/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Debug.h"
#include "core/File.h"
#include "script/DataFile.h"
#include "script/Parser.h"
#include "script/lexer.h"

namespace {

std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Ends a write: the file on disk, then renamed over the target; the temporary file removed on
// any failure.
bool Finish(int fd, bool ok, const std::string& temporary, const std::string& path,
            std::string* error) {
  if (ok && fsync(fd) != 0) {
    ok = false;
    if (error) *error = Why("sync");
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    if (error) *error = Why("close");
  }
  // rename replaces a link itself, never the file it points at.
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    if (error) *error = Why("rename");
  }
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace

std::string SavedGamePath(const char* name) { return DataFilePath(name); }

bool WriteFileReplacing(const std::string& path, int (*writer)(CVXParser&), std::string* error) {
  // A fresh temporary file beside the target: mkstemp never opens an existing name or a link.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    if (error) *error = Why("create");
    return false;
  }
  // The file's mode as any new file of the user's gets (mkstemp makes it private).
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  const int streamFd = dup(fd);
  std::FILE* stream = streamFd >= 0 ? fdopen(streamFd, "w") : nullptr;
  if (stream == nullptr) {
    if (streamFd >= 0) close(streamFd);
    if (error) *error = Why("open");
    return Finish(fd, false, temporary, path, nullptr);
  }
  bool ok = false;
  try {
    CVXParser parser(new CLexer(stream, path.c_str()));  // closes the stream when done
    ok = writer(parser) == 0;
    if (!ok && error) *error = "the file could not be written whole";
    if (ok && std::fflush(stream) != 0) {
      ok = false;
      if (error) *error = Why("write");
    }
  } catch (...) {
    Finish(fd, false, temporary, path, nullptr);
    throw;
  }
  return Finish(fd, ok, temporary, path, error);
}

bool WriteSavedGame(const char* name, int (*writer)(CVXParser&), std::string* error) {
  return WriteFileReplacing(SavedGamePath(name), writer, error);
}

namespace {

thread_local const std::string* gCopyBytes = nullptr;

int WriteCopyBytes(CVXParser& parser) {
  std::FILE* file = parser.GetLexer() ? parser.GetLexer()->GetFile() : nullptr;
  if (file == nullptr) return PARSE_MALFORMED;
  const std::string& bytes = *gCopyBytes;
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : PARSE_MALFORMED;
}

bool ReadAll(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool IsTopLevelKey(CVXTokenType key) {
  switch (key) {
    case KW_NAME:
    case KW_PANEL:
    case KW_SAVED:
    case KW_HEADER:
    case KW_GLOBALDATA:
    case KW_PROVINCE:
    case KW_COUNTRY:
    case KW_EYR:
    case KW_MAP:
    case KW_INTERFACE:
    case KW_COMBAT:
    case KW_INCLUDE:
    case KW_EVENT:
    case KW_HISTORY:
    case KW_SLEEPEVENT: return true;
    default: return false;
  }
}

std::string Damaged(const char* reason, const CToken& key, unsigned line, const char* file) {
  char message[1024];
  std::snprintf(message, sizeof message, "ERROR : (%s) '%s' Line = %u file = %s", reason, key.text,
                line + 1, file);
  return message;
}

// True when the named file exists as a regular file inside the data or mod folder.
bool NamedFileIsThere(const char* name) {
  if (!IsSafeDataName(name)) return false;
  char path[CLexer::NAME_SIZE];
  bool outside = false;
  std::FILE* file = OpenIncludedFile(name, path, sizeof path, outside);
  if (file) std::fclose(file);
  return file != nullptr && !outside;
}

}  // namespace

bool CopySavedGame(const char* from, const char* to, std::string* error) {
  std::string bytes;
  if (!ReadAll(SavedGamePath(from), bytes)) return true;  // no previous file: nothing to keep
  gCopyBytes = &bytes;
  const bool ok = WriteSavedGame(to, &WriteCopyBytes, error);
  gCopyBytes = nullptr;
  return ok;
}

bool CheckSavedGameFile(const char* name, std::string* message) {
  char path[CLexer::NAME_SIZE];
  std::FILE* stream = OpenDataFile(name, "r", path, sizeof path);
  if (stream == nullptr) {
    if (message) *message = std::string("Couldn't open file:") + name;
    return false;
  }
  try {
    CLexer lexer(stream, path);
    for (;;) {
      if (lexer.peek()->type == TOK_EOF) return true;
      lexer.getTok();
      const CToken key = lexer.GetToken();
      if (!IsTopLevelKey(key.type)) {
        if (message) *message = Damaged("Illegal top level object", key, lexer.GetLine(), path);
        return false;
      }
      // A statement without "=" ends the read where it stands, as the reader does.
      if (lexer.peek()->type != TOK_EQUALS) return true;
      lexer.getTok();
      if (lexer.peek()->type == TOK_EOF) {
        if (message)
          *message = Damaged("the file ends inside a statement", key, lexer.GetLine(), path);
        return false;
      }
      lexer.getTok();
      const CToken value = lexer.GetToken();
      if ((key.type == KW_INCLUDE || key.type == KW_EVENT) && !NamedFileIsThere(value.text)) {
        if (message) *message = std::string("Couldn't open file:") + value.text;
        return false;
      }
      if (value.type != TOK_LBRACE) continue;
      for (int depth = 1; depth > 0;) {
        CToken* next = lexer.peek();
        if (next->type == TOK_EOF) {
          if (message)
            *message = Damaged("the file ends inside a block", key, lexer.GetLine(), path);
          return false;
        }
        lexer.getTok();
        if (next->type == TOK_LBRACE) ++depth;
        if (next->type == TOK_RBRACE) --depth;
      }
    }
  } catch (const CReleaseAssertion& failure) {
    if (message) *message = failure.what();
    return false;
  }
}
