#pragma once

// cpp-httplib with the settings every file of ours that includes it must share (the library is
// header-only, so two files with different settings would build two different libraries into
// one program). Only .cpp files include this.
// (TLS support itself comes from the package's compile flags, which every user links.)
// The default backlog of 5 drops connections under a burst of clients.
#define CPPHTTPLIB_LISTEN_BACKLOG 1024
#include <httplib.h>
