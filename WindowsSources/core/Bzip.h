#pragma once
// Compressed companion files: a script file "<name>.vxg" packed with bzip2 into "<name>.bz2"
// beside it, so a scenario or saved game travels to joining players in few bytes. Names are
// data-folder names without extension (backslashes, any case).

class CBzip {
 public:
  // The most a companion may unpack to.
  static constexpr unsigned long long kMaxUnpackedSize = 128ull << 20;

  CBzip();
  virtual ~CBzip();

  // Sets the compression level back to 9.
  void InternalInit();

  // Packs "<name>.vxg" into "<name>.bz2"; true on success or when skipped. With onlyIfNewer a
  // companion strictly newer than its script file (whole seconds) is kept as it is. The
  // companion is written aside and put in place only once complete.
  bool CompressFile(const char* name, bool onlyIfNewer);
  // Unpacks "<name>.bz2" into "<name>.vxg" and deletes the companion. The script file is
  // replaced only when the whole compressed stream was read; a damaged or truncated companion
  // gives false and leaves the script file and the companion as they were. A stream that
  // unpacks to more than the size the sender announced (0: none announced) or than
  // kMaxUnpackedSize fails the same way.
  bool DecompressFile(const char* name, unsigned long long announcedSize = 0);

  // A new heap text (release with delete[]): the name with ".bz2" appended.
  char* PatchPackedFileName(const char* name);
  // True when both files exist and a was modified at the same second as b or later.
  bool SameFile(const char* a, const char* b, int unused);

 private:
  int _level;
};
