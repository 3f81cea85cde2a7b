#pragma once
// Distance between two map positions on a flat latitude-longitude grid, in minutes of arc, which
// every caller treats as miles: a minute of longitude counts as much as a minute of latitude at any
// latitude.

#include <string>

namespace drav {

struct AppContext;

}  // namespace drav

namespace drav::records {

// The distance rounded to one decimal (halves to even). The four texts are read in the order
// lat1, lon1, lat2, lon2 and may be mended in place (decimal comma to point). Throws
// LatLonTextError when a text cannot be read.
double MapDistance(std::string& lat1, std::string& lon1, std::string& lat2, std::string& lon2);

// The campaign manager's shared distance procedure: the distance as MapDistance gives it. A text
// that cannot be read gives 0 and the message box "Distance Calc Error!" (callers go on with 0),
// or, inside a DistanceFailureRun on the same context, counts towards the run's one report; the
// context serves only that report.
[[nodiscard]] double DistanceCalc(AppContext& ctx, std::string& lat1, std::string& lon1, std::string& lat2,
                                  std::string& lon2);

// A stretch of work that measures many distances from the same texts (a day's plan): one bad
// position would otherwise show the same box hundreds of times. While the run lives, a failing
// DistanceCalc on its context shows nothing; Report (or the end of the run) shows one
// "Distance Calc Error!" box naming the first text that failed and how many measurements failed,
// and writes it to the run log. Runs nest; the innermost one on the context collects.
class DistanceFailureRun {
 public:
  explicit DistanceFailureRun(AppContext& ctx);
  ~DistanceFailureRun();
  DistanceFailureRun(const DistanceFailureRun&) = delete;
  DistanceFailureRun& operator=(const DistanceFailureRun&) = delete;

  // A failure met by the caller itself (a position read outside DistanceCalc); `what` names the text.
  void Add(const std::string& what);
  int Failures() const { return failures_; }
  // Shows and logs the run's report once, when anything failed.
  void Report();
  // A failed measurement on `ctx`, counted into the innermost run on that context; false when no
  // run collects it (the caller then tells it itself).
  static bool Collect(const AppContext& ctx, const std::string& what);

 private:
  AppContext& ctx_;
  DistanceFailureRun* outer_;
  int failures_ = 0;
  std::string first_;
  bool reported_ = false;
};

}  // namespace drav::records
