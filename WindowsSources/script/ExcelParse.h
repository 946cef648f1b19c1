#pragma once
// The reader of ';'-separated tables: one field at a time, in file order. A field ends at ';'
// or a carriage return (which also ends the row); line feeds are dropped wherever they stand.
#include <cstdio>

class CExcelParse {
 public:
  static constexpr int SCRATCH_SIZE = 1000;

  // Opens the table for reading, in the mod folder first; without a file every read reports
  // the end of the file.
  explicit CExcelParse(const char* name);
  CExcelParse(const char* name, const char* mode);
  // Reads an already open stream (taken over and closed).
  explicit CExcelParse(std::FILE* stream) : _pFile(stream) {}
  CExcelParse(const CExcelParse&) = delete;
  CExcelParse& operator=(const CExcelParse&) = delete;
  virtual ~CExcelParse();

  void ChangeStream(const char* name);
  bool IsOpen() const { return _pFile != nullptr; }

  // The field into the buffer (at most size - 1 characters kept); false at the end of the file,
  // with the text cut there still in the buffer.
  bool parse_string(char* buffer, long size);
  // Whether the last field read ended its row (at a CR or the end of the file).
  bool EndedRow() const { return _EndedRow; }
  bool parse_int(int* value);
  bool parse_short_int(short* value);
  bool parse_char(char* value);
  bool parse_double(double* value);
  bool parse_float(float* value);
  bool skip_entries(int n);
  bool skip_rows(int n);
  int CountRows();
  bool Reset();

  bool write_string(const char* text);
  bool write_int(int value);
  bool write_next();
  bool write_new();
  bool Flush();

 private:
  void Open(const char* name, const char* mode);
  bool WriteBytes(const char* bytes);

  std::FILE* _pFile = nullptr;
  bool _EndedRow = false;
};
