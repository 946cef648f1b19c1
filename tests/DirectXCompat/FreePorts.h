#pragma once
// UDP ports the system has free now, for the session tests over the loopback: a fixed port
// collides with the same test of another build running on the machine at the same time.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"

namespace sessiontest {

// N distinct ports: each is held until all are found, then all are let go.
template <size_t N>
std::array<uint16_t, N> FreeUdpPorts() {
  std::array<int, N> sockets{};
  std::array<uint16_t, N> ports{};
  for (size_t i = 0; i < N; ++i) {
    sockets[i] = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (sockets[i] >= 0 &&
        ::bind(sockets[i], reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(sockets[i], reinterpret_cast<sockaddr*>(&address), &length) == 0)
      ports[i] = ntohs(address.sin_port);
  }
  for (int s : sockets)
    if (s >= 0) ::close(s);
  return ports;
}

// The host's ENet port, the discovery port hosts listen on and a joiner's discovery port.
inline void UseFreeSessionPorts() {
  const std::array<uint16_t, 3> ports = FreeUdpPorts<3>();
  Kestrel::gServerPort = ports[0];
  Kestrel::gEnumerationTargetPort = ports[1];
  Kestrel::gEnumerationPort = ports[2];
}

}  // namespace sessiontest
