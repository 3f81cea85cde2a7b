#pragma once
// Storage of the utility classes and of blocks the host may free.
//
// Inside a real host every block came from the host's own heap. The stand-in world has no such
// heap, so both routine pairs go through one replaceable allocator pair that defaults to the C
// heap; the stand-in host (or a test) may install its own.

#include <cstddef>

namespace vrt {

using HostAllocFn = void* (*)(std::size_t bytes);
using HostFreeFn = void (*)(void* block);

// Installs the allocator pair behind every routine below; null arguments restore malloc/free.
void SetHostAllocator(HostAllocFn alloc, HostFreeFn release);

// General storage of the utility classes (texts, arrays, list nodes). Null when exhausted.
void* StorageAlloc(std::size_t bytes);
// Ignores null.
void StorageFree(void* block);

// Blocks the host may free. The label names the allocation site and has no other effect.
void* GameStorage_Alloc(std::size_t bytes, const char* label);
// The host's second allocation routine; the same heap here.
void* GameStorage_OtherAlloc(std::size_t bytes, const char* label);
// Null gives 0 and does nothing; otherwise releases the block and gives 1.
unsigned char GameStorage_Free(void* block, const char* label);

// The program-wide switch that asks the host allocation routines for a trace line per call; clear
// at load and set by nothing: the trainer runs clear it so that their logs hold no trace lines.
bool& StorageTraceSwitch();

// Reports "<site>: out of storage" fatally; used when an allocation at that site failed.
[[noreturn]] void OutOfStorage(const char* site);

}  // namespace vrt
