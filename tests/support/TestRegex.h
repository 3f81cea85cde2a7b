#pragma once
// <regex> for the tests. GCC 12 with the sanitizers warns of an uninitialised function object
// inside <regex>, which the warning's own notes place in the library's state copies, not in the
// including file; the warning is off for the rest of the file, where <regex> is instantiated.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <regex>
