#pragma once
// The scenario or saved game sent to a joining player: compressed, in acknowledged pieces of
// 2048 bytes; one sender per receiving player on the host, one receiver on a client.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Bzip.h"

class CVXEvent;
class CMessageBox;

class CFrontFile {
 public:
  int32_t _totalSize = 0;
  int32_t _transferred = 0;
  CBzip _compressor;
  char _fileName[512] = {};
};

class CFrontFileHost : public CFrontFile {
 public:
  CFrontFileHost(const char* name, int slot, bool compress);
  virtual ~CFrontFileHost();
  // 0 not for this sender, 3 handled, 1 finished (the page deletes the sender).
  virtual int Update(CVXEvent* event);
  bool CompressFile(const char* path);
  void DeleteAndRemoveMessageBox();

  bool _compressed = false;
  int32_t _slot = 0;
  std::FILE* _file = nullptr;
  CMessageBox* _box = nullptr;
};

class CFrontFileClient : public CFrontFile {
 public:
  // The largest file a receiver takes: what a scenario or saved game may unpack to.
  static constexpr int32_t kLargestTransfer = 64 << 20;

  CFrontFileClient() = default;
  virtual ~CFrontFileClient();
  // 0 or 3; the client page offers it every event first.
  virtual int Update(CVXEvent* event);
  bool DecompressFile(const char* name);
  void DeleteAndRemoveMessageBox();

  // The receiver's own name for an announced scenario: the saves folder, "net_" and the
  // announced name's last part in letters, digits, '_' and '-' only. Nothing a peer sends
  // names a place outside the saves folder. Without extension.
  static std::string ReceiveName(const char* announced);
  // The name (without extension) the next transfer is written under; ReceiveName's by default.
  void SetTarget(const std::string& name) { _target = name; }
  const std::string& GetTarget() const { return _target; }
  bool Receiving() const { return _file != nullptr; }

  std::FILE* _file = nullptr;
  std::string _path;  // the .bz2 on disk while receiving
  CMessageBox* _box = nullptr;

 private:
  void Abandon(const char* why);
  std::string _target;
};
