#pragma once
// The stand-in's calendar clock. It answers one fixed calendar time for the whole run, so that a
// mission seeds the library's random numbers the same way every time it is flown: the time given
// on the command line, else the date and time of the mission that simulation.xml names.

#include <cstdint>
#include <optional>
#include <string>

namespace drav::host {

// Seconds since 1970-01-01 00:00 UTC of a calendar date and time (proleptic Gregorian).
int64_t CalendarSeconds(int year, int month, int day, int hour, int minute, int second);

// "--clock" text: whole seconds since 1970 (a sign allowed), or "YYYY-MM-DD" with an optional
// "THH:MM" or "THH:MM:SS". Nothing for any other text or an impossible date.
std::optional<int64_t> ParseClock(const std::string& text);

// The date and time of the mission that `installFolder`/simulation.xml names (its
// missionXMLFile, found below the installation's missions folder as the library finds it, or the
// per-user folder's missions/_mission.xml when it names none). Nothing when the file or its
// Params date and time cannot be read.
std::optional<int64_t> MissionClock(const std::string& installFolder, const std::string& userFolder);

}  // namespace drav::host
