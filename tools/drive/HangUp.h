// Hanging up connections of a loopback server of ours (the test kit's and the runner's), which the
// server library cannot do itself: without answering a request, or when the server stops while
// kept-alive connections sit idle and would otherwise hold its threads until their time-out.
#pragma once

namespace ulvet::drive {

inline constexpr int kAnyClient = -1;

// Shuts down every socket of this process that is an accepted connection on `serverPort`, from the
// client port `clientPort` (or from any client). The library then fails to write on it and closes it.
void hangUpConnections(int serverPort, int clientPort = kAnyClient);

}  // namespace ulvet::drive
