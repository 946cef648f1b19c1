#pragma once
// Kept storage for events and their blocks: the computer players alone make and drop over a
// thousand events each game hour, and a block given back serves the next one of its size.
#include <cstddef>

namespace EventPool {

// Storage of at least the given size, aligned as operator new's; released by Give with the same
// size, or by operator delete.
void* Take(std::size_t bytes);

// Takes back what Take gave for the same size.
void Give(void* block, std::size_t bytes) noexcept;

}  // namespace EventPool
