// Sending a scenario to a joining player and receiving it.
#include "multiplayer/FrontFile.h"

#include <cstring>

#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "graphics/Interface.h"
#include "graphics/MessageBox.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/event.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The most file bytes one packet carries. The host cuts pieces to this length and the client
// refuses longer ones, so both sides must use the same value, and it must fit the packet's content
// array.
constexpr int kPiece = 2048;

int LocalSlot() { return CNetwork::pDP ? CNetwork::pDP->_localSlot : 0; }

// Returns null when there is no interface to show a box on. A key with no text is shown as it
// stands. The caller owns the box and must take it off the interface before deleting it.
CMessageBox* ShowBox(const char* key) {
  if (gpInterface == nullptr) return nullptr;
  const char* text = TextStrings.GetString(key);
  return new CMessageBox(text ? text : key, 666);
}

// Tells the host that this machine is ready for the next piece. The value is the local slot, which
// CFrontFileHost::Update compares with the slot it is sending to.
void PostAcknowledgement() {
  auto* ack = new CVXIntEvent(_CVXEVT_PACKET_RECIVED_, ALLID);
  ack->GetBlock()->value = LocalSlot();
  PostExternalEvent(ack);
}

// Only the host sends files: what another player sends in its place is ignored.
bool FromHost(const CVXEvent* event) {
  const CDirectPlay* session = CNetwork::pDP;
  // An event with sender 0 passes without a lookup. For any other sender a session is needed, and
  // either the session's own host test or a match with slot 0 will do.
  if (event->fromPlayer == 0) return true;
  if (session == nullptr) return false;
  return session->IsHostPlayer(event->fromPlayer) ||
         (session->_playerCount > 0 && session->_players[0].id == event->fromPlayer);
}

}  // namespace

// Opens the file and announces its size; no content goes out until the receiver acknowledges. If
// compression fails, the plain .vxg file is used instead. A file that cannot be opened is still
// announced, with size 0.
CFrontFileHost::CFrontFileHost(const char* name, int slot, bool compress) {
  _totalSize = 0;
  _transferred = 0;
  _compressed = compress;
  std::string file = std::string(name ? name : "") + ".vxg";
  if (compress) {
    std::string path = name ? name : "";
    if (szModDir[0] != '\0') path = std::string(szModDir) + "\\" + path;
    if (CompressFile(path.c_str())) {
      file = path + ".bz2";
    } else {
      _compressed = false;
    }
  }
  std::snprintf(_fileName, sizeof _fileName, "%s", file.c_str());
  _slot = slot;
  _file = fopen_fixed(_fileName, "rb");
  if (_file != nullptr) {
    std::fseek(_file, 0, SEEK_END);
    const long length = std::ftell(_file);
    _totalSize = length > 0 ? static_cast<int32_t>(length) : 0;
    // Measuring left the position at the end; without this the first piece would read nothing.
    std::fseek(_file, 0, SEEK_SET);
  } else {
    gLog.warn("%s cannot be read for sending", _fileName);
  }
  auto* announce = new CVXInitPacketEvent(_CVXEVT_INIT_PACKET_, ALLID);
  announce->GetBlock()->toPlayer = static_cast<uint32_t>(slot);
  announce->GetBlock()->fileSize = static_cast<uint32_t>(_totalSize);
  PostExternalEvent(announce);
}

CFrontFileHost::~CFrontFileHost() {
  DeleteAndRemoveMessageBox();
  if (_file) std::fclose(_file);
}

void CFrontFileHost::DeleteAndRemoveMessageBox() {
  if (_box == nullptr) return;
  // The interface must let go of the window before it is deleted, or it would keep a pointer to
  // freed memory.
  if (gpInterface) gpInterface->RemoveWindow(_box);
  delete _box;
  _box = nullptr;
}

bool CFrontFileHost::CompressFile(const char* path) {
  _box = ShowBox("BZIP_COMPRESSING_FILE_WAIT");
  const bool ok = _compressor.CompressFile(path, true);
  DeleteAndRemoveMessageBox();
  if (ok) {
    std::snprintf(_fileName, sizeof _fileName, "%s.bz2", path);
    return true;
  }
  // The failure box stays up after this returns; the destructor takes it away.
  _box = ShowBox("BZIP_COMPRESSION_FAILED");
  return false;
}

// Sends one piece for each acknowledgement from its own slot, so the receiver sets the pace and at
// most one piece is under way. Returns 0 for events that are not its own, 3 after a piece and 1
// when the file is done.
int CFrontFileHost::Update(CVXEvent* event) {
  if (event == nullptr || event->GetType() != _CVXEVT_PACKET_RECIVED_) return 0;
  if (static_cast<CVXIntEvent*>(event)->GetBlock()->value != _slot) return 0;
  if (_transferred < _totalSize && _file != nullptr) {
    // The last piece is whatever remains: 5000 bytes go as 2048, 2048 and 904. The announcement's
    // acknowledgement asks for the first piece, and the fourth acknowledgement finds nothing left
    // and ends the transfer.
    const int length = _totalSize - _transferred <= kPiece ? _totalSize - _transferred : kPiece;
    auto* piece = new CVXPacketEvent(_CVXEVT_PACKET_, ALLID);
    const size_t got =
        std::fread(piece->GetBlock()->content, 1, static_cast<size_t>(length), _file);
    _transferred += length;
    piece->GetBlock()->toPlayer = static_cast<uint32_t>(_slot);
    piece->GetBlock()->used = static_cast<uint32_t>(got);
    CDirectPlay* session = CNetwork::pDP;
    if (session != nullptr && _slot >= 0 && _slot < DP_MAX_PLAYERS) {
      // The piece is sent straight to one player's id and not posted to all. It was never handed
      // to the event queue, so it is deleted here.
      CVXNetEvent copy;
      copy.ConvertFrom(piece);
      session->SendEvent(&copy, session->_players[_slot].id);
    }
    delete piece;
    return 3;
  }
  PostLocalEvent(new CVXGenericEvent(_CVXEVT_UPDATE_PLAYERS_, ALLID));
  return 1;
}

// Builds the local name from an announced one so that the file stays in the save folder: folders
// are cut off, then all but letters, digits, _ and - are dropped, up to 48 characters. "maps\My
// War!" becomes net_MyWar; a name with nothing left becomes net_scenario.
std::string CFrontFileClient::ReceiveName(const char* announced) {
  std::string base = announced ? announced : "";
  const size_t cut = base.find_last_of("\\/:");
  if (cut != std::string::npos) base = base.substr(cut + 1);
  std::string safe;
  for (char c : base) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (allowed && safe.size() < 48) safe += c;
  }
  if (safe.empty()) safe = "scenario";
  return "scenarios\\save games\\net_" + safe;
}

CFrontFileClient::~CFrontFileClient() {
  DeleteAndRemoveMessageBox();
  if (_file) std::fclose(_file);
}

void CFrontFileClient::DeleteAndRemoveMessageBox() {
  if (_box == nullptr) return;
  if (gpInterface) gpInterface->RemoveWindow(_box);
  delete _box;
  _box = nullptr;
}

// Closes and deletes the partial file. With _file null, later pieces are ignored and not
// acknowledged, so the host is not asked for more. An empty _path means there is nothing to
// delete.
void CFrontFileClient::Abandon(const char* why) {
  gLog.error("scenario transfer abandoned: %s", why);
  if (_file) std::fclose(_file);
  _file = nullptr;
  if (!_path.empty()) std::remove(_path.c_str());
  _path.clear();
}

bool CFrontFileClient::DecompressFile(const char* name) {
  if (_compressor.DecompressFile(name, 0)) return true;
  // Any box still up is removed first, since _box holds just one and overwriting it would lose the
  // old one.
  DeleteAndRemoveMessageBox();
  _box = ShowBox("BZIP_DECOMPRESSION_FAILED");
  return false;
}

// Receives the file: an announcement opens it, each piece is appended and acknowledged, and the
// last one closes and unpacks it. Both packet types return 3 even when ignored, for another slot
// or a sender other than the host; other events return 0.
int CFrontFileClient::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const uint32_t local = static_cast<uint32_t>(LocalSlot());
  const unsigned type = event->GetType();
  if ((type == _CVXEVT_INIT_PACKET_ || type == _CVXEVT_PACKET_) && !FromHost(event)) return 3;
  if (event->GetType() == _CVXEVT_INIT_PACKET_) {
    const CVXInitPacketData* init = static_cast<CVXInitPacketEvent*>(event)->GetBlock();
    if (init->toPlayer != local) return 3;
    if (_file) Abandon("a new transfer starts");
    // The size is checked while still unsigned, before it is stored as a signed number.
    if (init->fileSize > static_cast<uint32_t>(kLargestTransfer)) {
      gLog.error("a scenario of %u bytes is larger than a transfer may be", init->fileSize);
      return 3;
    }
    if (_target.empty()) _target = ReceiveName(nullptr);
    _totalSize = static_cast<int32_t>(init->fileSize);
    _transferred = 0;
    std::snprintf(_fileName, sizeof _fileName, "%s.bz2", _target.c_str());
    // The full path is kept while the file is incomplete, so that Abandon can delete it.
    _path = DataFilePath(_fileName);
    _file = Kestrel::OpenRegularFile(_path, "wb");
    if (_file == nullptr) {
      gLog.error("%s cannot be written", _fileName);
      _path.clear();
    }
    PostAcknowledgement();
    return 3;
  }
  if (event->GetType() == _CVXEVT_PACKET_) {
    const CVXPacketData* piece = static_cast<CVXPacketEvent*>(event)->GetBlock();
    if (piece->toPlayer != local) return 3;
    if (_file == nullptr) return 3;
    // A piece longer than its room, or past the announced size, ends the transfer.
    if (piece->used > static_cast<uint32_t>(kPiece) ||
        piece->used > static_cast<uint32_t>(_totalSize - _transferred)) {
      Abandon("a piece does not fit the announced file");
      return 3;
    }
    // The test above keeps _transferred from passing _totalSize, so the difference it uses never
    // goes negative. With 5000 announced and 4096 received, 904 more bytes fit and 905 do not.
    _transferred += static_cast<int32_t>(piece->used);
    if (piece->used > 0 && std::fwrite(piece->content, 1, piece->used, _file) != piece->used) {
      Abandon("the received file cannot be written");
      return 3;
    }
    if (_transferred == _totalSize) {
      // Closing first writes out the buffered bytes, which the decompressor needs to find on disk.
      // Clearing _path marks the file as complete, so a later Abandon does not delete it.
      std::fclose(_file);
      _file = nullptr;
      _path.clear();
      DecompressFile(_target.c_str());
    }
    // The last piece is acknowledged too; that is what lets the host see that nothing is left and
    // finish.
    PostAcknowledgement();
    return 3;
  }
  return 0;
}
