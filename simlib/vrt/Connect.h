#pragma once
// The library connected in one place: the attach makes the library object and connects every
// table of hooks in it.

namespace vrt {

class Library;

// The library object of the loaded library, made on the first call.
Library& TheLibrary();

// Makes the library object and connects it: system services, aircraft makers, the world step's
// stages and mission preparation.
void ConnectLibrary();

// The player's force feedback through the host's device routine, and the host's load-factor
// limit pair.
void ConnectForceFeedback(Library& library);

}  // namespace vrt
