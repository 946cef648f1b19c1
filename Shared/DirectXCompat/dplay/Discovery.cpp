// Session discovery over UDP: a joiner's request rounds and a host's replies, the one TCP/IP
// connection offered, and the address a game names a host by.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/Time.h"

namespace Kestrel {

// Joiners bind their socket to the first port and send requests to the second, so a host hears
// them only on a socket bound to the second.
uint16_t gEnumerationPort = 25711;
uint16_t gEnumerationTargetPort = 25713;
char gGameName[kGameNameRoom] = "DEFAULT_GAMENAME";
// Goes into the socket address unconverted, so a replacement has to be in network order. This
// value is the same in either order.
uint32_t gDiscoveryBroadcast = 0xFFFFFFFFu;

namespace {

uint32_t LibraryNonce() { return static_cast<uint32_t>(std::rand()); }

// Replies from more hosts than this in one round are not kept: a flood cannot grow the list.
constexpr size_t kMostFoundHosts = 64;
constexpr size_t kConnectionRoom = 280;

}  // namespace

// Called once for each AskHosts round, so it must point to a function by then.
uint32_t (*gDiscoveryNonce)() = &LibraryNonce;

void SetGameName(const char* name) {
  // Clearing the whole buffer and copying at most 31 characters keeps the final zero in place;
  // longer names are cut, and a null name leaves an empty one.
  std::memset(gGameName, 0, sizeof gGameName);
  if (name != nullptr) std::strncpy(gGameName, name, sizeof gGameName - 1);
}

using namespace Windows;

// Drops any socket already open, then keeps the new one only after it is bound, so a failure
// leaves no socket and mEnumerationSocket at -1.
bool IDirectPlayImp4::OpenEnumerationSocket(uint16_t port) {
  CloseEnumerationSocket();
  const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (socket < 0) return false;
  // ServiceDiscovery reads until nothing is waiting; on a blocking socket that last read would
  // hang the game.
  const int blockerr = fcntl(socket, F_SETFL, fcntl(socket, F_GETFL, 0) | O_NONBLOCK) < 0;
  KW_assert(!blockerr);
  const int on = 1;
  // Without this option the system refuses to send to a broadcast address.
  const int broaderr = setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) < 0;
  KW_assert(!broaderr);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(port);
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::fprintf(stderr, "Failed to bind host enumeration socket!\n");
    ::close(socket);
    return false;
  }
  mEnumerationSocket = socket;
  return true;
}

void IDirectPlayImp4::CloseEnumerationSocket() {
  if (mEnumerationSocket >= 0) ::close(mEnumerationSocket);
  // The value -1 marks a closed socket, so closing twice does no harm.
  mEnumerationSocket = -1;
}

// Clearing both flags lets the next EnumSessions start a fresh round; after a finished round it
// would otherwise keep returning at once.
void IDirectPlayImp4::ClearDiscovery() {
  CloseEnumerationSocket();
  mFound.clear();
  mReported = 0;
  mEnumerating = false;
  mFinished = false;
  mStartTime = 0;
}

void IDirectPlayImp4::AskHosts(bool broadcast) {
  KW_assert(mEnumerationSocket != -1);
  if (mEnumerationSocket < 0) return;
  // The list and the count of reported hosts are reset together, because the count is an index
  // into the list.
  mFound.clear();
  mReported = 0;
  // A new number for each round lets ServiceDiscovery drop late answers to an earlier one.
  mNonce = gDiscoveryNonce();
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(gEnumerationTargetPort);
  if (broadcast) {
    target.sin_addr.s_addr = gDiscoveryBroadcast;
  } else {
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(mHostName, nullptr, &hints, &found) != 0 || found == nullptr) return;
    target.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
  }
  const std::vector<uint8_t> request = DiscoveryRequest(gGameName, mNonce);
  // UDP may lose a datagram, so the request goes out three times. A host may then answer three
  // times, and ServiceDiscovery keeps one entry.
  for (int i = 0; i < 3; ++i) {
    const ssize_t result = sendto(mEnumerationSocket, request.data(), request.size(), 0,
                                  reinterpret_cast<sockaddr*>(&target), sizeof target);
    KW_assert(result != -1);
  }
  // A round aimed at a named host counts as running from here, so the next EnumSessions polls it
  // instead of starting a broadcast. For a broadcast, EnumSessions sets these fields itself.
  if (!broadcast) {
    mStartTime = GetTickCount();
    mEnumerating = true;
    mFinished = false;
  }
}

// Empties the socket in one call, answering requests when hosting and collecting replies when
// joining. Datagrams that do not parse for this game are skipped, and the loop goes on to the
// next.
void IDirectPlayImp4::ServiceDiscovery() {
  if (mEnumerationSocket < 0) return;
  uint8_t buffer[8192];
  for (;;) {
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t got = recvfrom(mEnumerationSocket, buffer, sizeof buffer, 0,
                                 reinterpret_cast<sockaddr*>(&source), &length);
    // A negative result usually means that nothing more is waiting, but other receive errors end
    // the loop too.
    if (got < 0) return;
    const size_t size = static_cast<size_t>(got);
    if (mIsHost) {
      uint32_t nonce = 0;
      if (!ReadDiscoveryRequest(buffer, size, gGameName, &nonce)) continue;
      DiscoveryReply reply = mReply;
      // The joiner's number is sent back unchanged, since the joiner discards replies that carry
      // another.
      reply.nonce = nonce;
      reply.hostAddress = mOurHost ? mOurHost->address.host : 0;
      reply.port = mOurHost ? mOurHost->address.port : gServerPort;
      const std::vector<uint8_t> datagram = DiscoveryReplyDatagram(gGameName, reply);
      sendto(mEnumerationSocket, datagram.data(), datagram.size(), 0,
             reinterpret_cast<sockaddr*>(&source), length);
      continue;
    }
    DiscoveryReply reply;
    if (!ReadDiscoveryReply(buffer, size, gGameName, reply) || reply.nonce != mNonce) continue;
    FoundHost host;
    host.address = source.sin_addr.s_addr;  // the advertised address is not used
    host.port = reply.port;
    host.reply = reply;
    // Address and port together identify a host, so two sessions on one machine with different
    // ports stay separate entries.
    const bool known = std::any_of(mFound.begin(), mFound.end(), [&](const FoundHost& found) {
      return found.address == host.address && found.port == host.port;
    });
    if (!known && mFound.size() < kMostFoundHosts) mFound.push_back(host);
  }
}

// The count of reported hosts survives between calls, so polling again passes on just the hosts
// found since the last time. With no callback they still count as reported.
void IDirectPlayImp4::ReportHosts(LPDPENUMSESSIONSCALLBACK2 callback, void* context,
                                  const GUID& application) {
  for (; mReported < mFound.size(); ++mReported) {
    FoundHost& host = mFound[mReported];
    if (callback == nullptr) continue;
    DPSESSIONDESC2 description{};
    description.dwSize = 80;
    description.dwFlags = host.reply.flags;
    // Builds the instance identifier from the address in bytes 0 to 3 and the port in bytes 4 and
    // 5, the rest staying zero. The same host therefore gets the same identifier in each round.
    std::memcpy(&description.guidInstance, &host.address, 4);
    std::memcpy(reinterpret_cast<uint8_t*>(&description.guidInstance) + 4, &host.port, 2);
    description.guidApplication = application;
    description.dwMaxPlayers = host.reply.maxPlayers;
    description.dwCurrentPlayers = host.reply.currentPlayers;
    // Points into the found list, so a callback that wants the name later has to copy it.
    description.lpszSessionNameA = host.reply.sessionName.data();
    static char empty[1] = {0};
    description.lpszPasswordA = empty;
    description.dwReserved1 = host.address;
    description.dwReserved2 = host.port;
    description.dwUser1 = host.reply.user[0];
    description.dwUser2 = host.reply.user[1];
    description.dwUser3 = host.reply.user[2];
    description.dwUser4 = host.reply.user[3];
    DWORD timeOut = 0;
    callback(&description, &timeOut, 0, context);
  }
}

// The first call opens a round and either waits it out or, with the async flag, returns at once.
// Later calls poll that round until it is stopped or times out, and after that they return without
// doing anything.
HRESULT IDirectPlayImp4::EnumSessions(DPSESSIONDESC2* description, DWORD timeOut,
                                      LPDPENUMSESSIONSCALLBACK2 callback, void* context,
                                      DWORD flags) {
  KW_assert(flags & DPENUMSESSIONS_RETURNSTATUS);
  const GUID application = description ? description->guidApplication : GUID{};
  if (!mEnumerating) {
    if (!OpenEnumerationSocket(gEnumerationPort))
      std::fprintf(stderr, "Failed to create eumeration socket!\n");
    else
      AskHosts(true);
    mStartTime = GetTickCount();
    if (flags & DPENUMSESSIONS_ASYNC) {
      mEnumerating = true;
      mFinished = false;
      return 0;
    }
    KW_assert(timeOut > 0);
    // Works in steps of 100 ms and tests the time before each: a limit of 250 gives three passes,
    // starting near 0, 100 and 200, and ends at about 300.
    while (GetTickCount() - mStartTime < timeOut) {
      Sleep(100);
      ServiceDiscovery();
      ReportHosts(callback, context, application);
    }
    // Marks the round as both begun and finished, so another call does not block again until
    // ClearDiscovery resets the flags.
    mEnumerating = true;
    mFinished = true;
    CloseEnumerationSocket();
    return 0;
  }
  if (mFinished) return 0;
  const bool stop = flags & DPENUMSESSIONS_STOPASYNC;
  // A limit of zero means no time limit, so such a round runs until the stop flag arrives.
  if (!stop && (timeOut == 0 || GetTickCount() - mStartTime <= timeOut)) {
    ServiceDiscovery();
    ReportHosts(callback, context, application);
    return 0;
  }
  // One last read picks up replies that came in since the previous poll, before the callback hears
  // that the round is over.
  ServiceDiscovery();
  ReportHosts(callback, context, application);
  // The closing call carries no description, so the callback must check the flag before using its
  // first argument. Setting mFinished below keeps it from being sent twice.
  if (callback) callback(nullptr, nullptr, DPESC_TIMEDOUT, context);
  mFinished = true;
  CloseEnumerationSocket();
  return 0;
}

HRESULT IDirectPlayImp4::EnumConnections(const GUID*, LPDPENUMCONNECTIONSCALLBACK callback,
                                         void* context, DWORD) {
  if (callback == nullptr) return 0;
  // Twenty characters and their zero. The array lives on the stack, so the callback has to copy it
  // to keep it.
  char blob[21] = "TCPIP connection blb";
  static char shortName[] = "DPTCPIPFaker";
  static char longName[] = "DirectPlay4 TCP/IP Connection Faker";
  const DPNAME name{16, 0, shortName, longName};
  callback(&DPSPGUID_TCPIP, blob, sizeof blob, &name, 0, context);
  return 0;
}

// Splits a text such as "myhost:2300" into the host "myhost" and the port "2300", then asks that
// host directly. Without a colon, or with nothing after it, the port is cleared. A null or empty
// text changes nothing.
HRESULT IDirectPlayImp4::InitializeConnection(void* connection, DWORD) {
  const char* text = static_cast<const char*>(connection);
  if (text == nullptr || text[0] == '\0') return 0;
  // The text is bounded where it is copied: 280 bytes, the host part 256, the port part 10.
  char copy[kConnectionRoom] = {};
  std::strncpy(copy, text, sizeof copy - 1);
  // strncpy cuts silently, so the original length is tested: 279 characters still fit, 280 do not.
  if (std::strlen(text) >= sizeof copy) {
    std::fprintf(stderr, "Connection text too long\n");
    return 0;
  }
  char* colon = std::strchr(copy, ':');
  if (colon != nullptr) *colon = '\0';
  // Both parts are measured before any member is written, so a refused text leaves the earlier
  // host and port as they were.
  if (std::strlen(copy) >= sizeof mHostName ||
      (colon != nullptr && std::strlen(colon + 1) >= sizeof mPortText)) {
    std::fprintf(stderr, "Connection text too long\n");
    return 0;
  }
  mNamedHost = true;
  std::strcpy(mHostName, copy);
  if (colon != nullptr && colon[1] != '\0') {
    std::strcpy(mPortText, colon + 1);
    mNamedPort = true;
  } else {
    mPortText[0] = '\0';
    mNamedPort = false;
  }
  if (!OpenEnumerationSocket(gEnumerationPort))
    std::fprintf(stderr, "Couldn't create enumeration socket for asking certain IP\n");
  AskHosts(false);
  return 0;
}

ULONG IDirectPlayLobbyImp3::AddRef() { return IUnknownImp::AddRef(); }
ULONG IDirectPlayLobbyImp3::Release() { return IUnknownImp::Release(); }

// Meant to be called twice: with a null address it gives back the size needed, then it fills a
// buffer that must hold those 1024 bytes.
HRESULT IDirectPlayLobbyImp3::CreateCompoundAddress(const DPCOMPOUNDADDRESSELEMENT* elements,
                                                    DWORD count, void* address, DWORD* size) {
  if (size == nullptr) return 0;
  if (address == nullptr) {
    *size = 1024;
    return 0;
  }
  for (DWORD i = 0; i < count; ++i) {
    const DPCOMPOUNDADDRESSELEMENT& element = elements[i];
    // This element is checked but adds nothing to the buffer. A provider other than TCP/IP, or a
    // missing one, ends the process.
    if (SameGUID(element.guidDataType, DPAID_ServiceProvider)) {
      const bool tcpip = element.lpData != nullptr &&
                         SameGUID(*static_cast<const GUID*>(element.lpData), DPSPGUID_TCPIP);
      if (!tcpip) {
        KW_assert_failed("element.lpData == &DPSPGUID_TCPIP", __FILE__, __LINE__);
        std::exit(1);
      }
    } else if (SameGUID(element.guidDataType, DPAID_INet)) {
      KW_assert(element.dwDataSize <= 1024);
      const DWORD copied = std::min<DWORD>(element.dwDataSize, 1024);
      // Clearing the buffer first and setting its last byte to zero leaves a terminated text of at
      // most 1023 characters. If several such elements are given, the last one wins.
      std::memset(address, 0, 1024);
      if (element.lpData != nullptr) std::memcpy(address, element.lpData, copied);
      static_cast<char*>(address)[1023] = '\0';
      *size = 1024;
    }
  }
  return 0;
}

}  // namespace Kestrel

namespace Windows {

// The published identifiers.
const GUID DPSPGUID_IPX = {
    0x685BC400, 0x9D2C, 0x11CF, {0xA9, 0xCD, 0x00, 0xAA, 0x00, 0x68, 0x86, 0xE3}};
// Offered by EnumConnections and required by CreateCompoundAddress, which compares the value and
// not the pointer, so a game may pass its own copy.
const GUID DPSPGUID_TCPIP = {
    0x36E95EE0, 0x8577, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0x53, 0x4E, 0x82}};
const GUID DPSPGUID_SERIAL = {
    0x0F1D6860, 0x88D9, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E}};
const GUID DPSPGUID_MODEM = {
    0x44EAA760, 0xCB68, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E}};
const GUID DPAID_ServiceProvider = {
    0x07D916C0, 0xE0AF, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E}};
// Marks the element whose data CreateCompoundAddress copies as the address text.
const GUID DPAID_INet = {
    0xC4A54DA0, 0xE0AF, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E}};
}  // namespace Windows
