// A free port of 127.0.0.1 for a socket of the tests' own servers: the kernel picks one that nothing
// else holds, so tests running side by side never collide.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

namespace testkit {

// Binds the TCP socket `fd` to a free port of 127.0.0.1; the port, or 0 when it could not be bound.
inline int bindToFreeLoopbackPort(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

}  // namespace testkit
