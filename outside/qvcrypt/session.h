// The library's session state: the threads that initialised it for the application (ordinal
// 28), to which other threads bind (ordinal 31), and the secure channel's preparation
// (ordinals 1 and 3: the trusted certificates of the chain file).
#pragma once

#include <cstdint>
#include <string>

namespace qvcrypt {

// Ordinal 28 ran on the thread.
void InitForApplication(uint32_t thread);
// Whether ordinal 28 ran on the thread (ordinal 31 binds only to such a thread).
bool IsSessionThread(uint32_t owner);

// Ordinal 1: takes the certificates of the chain file (PEM, at least one). False when the file
// cannot be read or holds none.
bool PrepareChannel(const std::string& chainFile);
// Ordinal 3.
void ReleaseChannel();

void ResetSession();

}  // namespace qvcrypt
