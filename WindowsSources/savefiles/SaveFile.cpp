// Saved-game files on disk: the save folder, writing through a temporary file, the autosave
// copy and the check of a file before loading it.
#include "savefiles/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/Debug.h"
#include "core/File.h"
#include "script/DataFile.h"
#include "script/Parser.h"
#include "script/lexer.h"

namespace {

std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string SavedGamePath(const char* name) { return DataFilePath(name); }

bool WriteFileReplacing(const std::string& path, int (*writer)(CVXParser&), std::string* error) {
  bool began = false, written = false;
  const bool ok = ReplaceFile(path, [&](std::FILE* out) {
    began = true;
    CVXParser parser(new CLexer(out, path.c_str()));
    // The stream stays ReplaceFile's to close, whatever the writer does.
    struct Release {
      CVXParser& parser;
      ~Release() { parser.GetLexer()->ReleaseFile(); }
    } release{parser};
    written = writer(parser) == 0;
    return written;
  });
  if (!ok && error)
    *error = !began     ? Why("create")
             : !written ? std::string("the file could not be written whole")
                        : Why("write");
  return ok;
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
  std::FILE* file = OpenRegularFile(path, "rb");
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

// The message names the file and the line, and the statement only by the game's own word: the
// file's text is never quoted, whatever file a name or a link led to.
std::string Damaged(const char* reason, const CToken& key, unsigned line, const char* file) {
  char message[1024];
  std::snprintf(message, sizeof message, "ERROR : (%s) '%s' Line = %u file = %s", reason,
                ShownToken(key), line + 1, file);
  return message;
}

// The statements the writer writes in every saved game; a saved game without one was cut or
// changed by hand.
constexpr CVXTokenType kAlwaysWritten[] = {KW_NAME, KW_SAVED, KW_HEADER,  KW_GLOBALDATA,
                                           KW_EYR,  KW_MAP,   KW_HISTORY, KW_SLEEPEVENT};

// True when the named file exists as a regular file inside the data or mod folder.
bool NamedFileIsThere(const char* name) {
  if (!IsSafeDataName(name)) return false;
  char path[CLexer::NAME_SIZE];
  bool outside = false;
  std::FILE* file = OpenIncludedFile(name, path, sizeof path, outside);
  if (file) std::fclose(file);
  return file != nullptr && !outside;
}

// What the check keeps of the last token it took: all that a message shows of it (ShownToken),
// its kind and whether it had a text. The check takes every token of the file.
struct LastToken {
  CVXTokenType type = TOK_NULL;
  bool empty = true;

  void Keep(const CToken& token) {
    type = token.type;
    empty = token.text[0] == '\0';
  }
  CToken Shown() const {
    CToken token;
    token.type = type;
    token.text[0] = empty ? '\0' : '.';
    return token;
  }
};

std::string Damaged(const char* reason, const LastToken& last, unsigned line, const char* file) {
  return Damaged(reason, last.Shown(), line, file);
}

// Takes the next token into last; false at the end of the file.
bool TakeToken(CLexer& lexer, LastToken& last) {
  if (lexer.peek()->type == TOK_EOF) return false;
  lexer.getTok();
  last.Keep(lexer.GetToken());
  return true;
}

// The rest of a dated id list (a country's "archivedgameevents"), its "{" taken: each entry is a
// date's statements up to the "}" that ends them, the list opening no block for the date, then
// a number; a "}" where an entry would start ends the list. What an entry holds is the reader's
// to judge. False when the file ends inside the list.
bool SkipDatedIdList(CLexer& lexer, LastToken& last) {
  for (;;) {
    if (!TakeToken(lexer, last)) return false;
    if (last.type == TOK_RBRACE) return true;
    while (last.type != TOK_RBRACE)
      if (!TakeToken(lexer, last)) return false;
    if (lexer.peek()->type == TOK_NUMBER && !TakeToken(lexer, last)) return false;
    if (lexer.peek()->type == TOK_COMMA) {
      if (!TakeToken(lexer, last)) return false;
      if (lexer.peek()->type == TOK_RBRACE) return TakeToken(lexer, last);
    }
  }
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
    bool header = false;
    bool saved = false;
    bool found[std::size(kAlwaysWritten)] = {};
    LastToken last;
    // The end of the file: a text cut by it, or a file without its header, is no whole file;
    // neither is a saved game without a statement its writer always writes.
    auto ends = [&]() {
      if (lexer.StringCut()) {
        if (message) *message = Damaged("the file ends inside a text", last, lexer.GetLine(), path);
        return false;
      }
      if (!header) {
        if (message) *message = Damaged("the file has no header", last, lexer.GetLine(), path);
        return false;
      }
      for (size_t i = 0; saved && i < std::size(kAlwaysWritten); ++i) {
        if (found[i]) continue;
        if (message) {
          const std::string reason = std::string("the saved game has no ") +
                                     CLexer::GetString(static_cast<int>(kAlwaysWritten[i])) +
                                     " statement";
          *message = Damaged(reason.c_str(), last, lexer.GetLine(), path);
        }
        return false;
      }
      return true;
    };
    for (;;) {
      if (lexer.peek()->type == TOK_EOF) return ends();
      lexer.getTok();
      const CToken key = lexer.GetToken();
      last.Keep(key);
      if (!IsTopLevelKey(key.type)) {
        if (message) *message = Damaged("Illegal top level object", key, lexer.GetLine(), path);
        return false;
      }
      // A statement without "=" ends the read where it stands, as the reader does.
      if (lexer.peek()->type != TOK_EQUALS) return ends();
      lexer.getTok();
      if (lexer.peek()->type == TOK_EOF) {
        if (message)
          *message = Damaged("the file ends inside a statement", key, lexer.GetLine(), path);
        return false;
      }
      lexer.getTok();
      const CToken value = lexer.GetToken();
      for (size_t i = 0; i < std::size(kAlwaysWritten); ++i)
        if (key.type == kAlwaysWritten[i]) found[i] = true;
      if (key.type == KW_HEADER && value.type == TOK_LBRACE) header = true;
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
        last.Keep(lexer.GetToken());
        if (next->type == TOK_LBRACE) ++depth;
        if (next->type == TOK_RBRACE) --depth;
        // A dated id list closes each date with a "}" it never opened.
        if (last.type == KW_ARCHIVEDGAMEEVENTS && lexer.peek()->type == TOK_EQUALS) {
          lexer.getTok();
          if (lexer.peek()->type == TOK_LBRACE) {
            lexer.getTok();
            if (!SkipDatedIdList(lexer, last)) {
              if (message)
                *message = Damaged("the file ends inside a block", key, lexer.GetLine(), path);
              return false;
            }
          }
        }
        // A header that holds "saved", whatever its value, makes the file a saved game.
        if (key.type == KW_HEADER && depth == 1 && last.type == KW_SAVED &&
            lexer.peek()->type == TOK_EQUALS)
          saved = true;
      }
    }
  } catch (const CReleaseAssertion& failure) {
    if (message) *message = failure.what();
    return false;
  }
}
