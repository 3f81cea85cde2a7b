#pragma once
// The fatal report of the utility layer.
//
// The utility classes sit below the log writer, so they report fatally through this one seam;
// the mission log installs itself here and then decides what a fatal report does (end the
// process, or throw in throw mode). A test installs a handler that throws.

namespace vrt {

using LibraryFatalHandler = void (*)(const char* message);

// Installs the handler; null restores the default (message to stderr, exit code 1).
void SetLibraryFatalHandler(LibraryFatalHandler handler);
LibraryFatalHandler GetLibraryFatalHandler();

// Hands the message to the handler. Never returns normally: a handler that returns is followed
// by the default ending.
[[noreturn]] void LibraryFatal(const char* message);

}  // namespace vrt
