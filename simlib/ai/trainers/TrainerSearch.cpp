// The grid searches of the trainer framework over two and three levels.
#include <cmath>
#include <cstdlib>

#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/Log.h"

namespace vrt {

namespace {

bool IsTimeOut(int32_t score) { return score > kScoreEdge && score % kScoreEdge == 800000; }

int32_t Penalised(int32_t score, double distance, int32_t mode, int32_t step) {
  switch (mode) {
    case 3:
      return static_cast<int32_t>((1 + 0.1 * distance) * score);
    case 2:
      return static_cast<int32_t>((1 + 0.03333333 * distance) * score);
    case 1:
      return score + static_cast<int32_t>(distance / step);
    default:
      return score;
  }
}

}  // namespace

// ---- Two levels

void AP_TrainerBase::SearchBox(const XId& c, AP_InitialConditions& conditions, int32_t w0, int32_t w1,
                               int32_t step, int32_t mode, const XId& reference, XResult& best) {
  best = XResult();
  WidenBounds(0, c[0] - w0, c[0] + w0);
  WidenBounds(1, c[1] - w1, c[1] + w1);
  for (int32_t i = c[0] - w0; i <= c[0] + w0; i += step) {
    for (int32_t j = c[1] - w1; j <= c[1] + w1; j += step) {
      bool flown = false;
      TrainerX* x = GetX(RunUnlessFlown(MakeXId(i, j), conditions, flown));
      if (!flown || !x) continue;
      ++xsRun;
      if (x->score == kScoreAbort) {
        best = x->Result();
        return;
      }
      // The penalty stays with the X, so a later box that finds it again sees the same score.
      if (x->score <= kScoreEdge)
        x->score = Penalised(x->score, XIdDistance(x->id, reference), mode, step);
      else if (IsTimeOut(x->score))
        ++timeOutCount;
    }
  }
  best = LowestInBounds(2);
}

void AP_TrainerBase::SearchIterated(const XId& centre, AP_InitialConditions& conditions, int32_t w0,
                                    int32_t w1, int32_t step, int32_t passes, int32_t mode,
                                    const XId& reference, XResult& best) {
  best = XResult();
  int32_t successes = 0;
  XId current = centre;
  for (int32_t pass = 0; pass <= passes; ++pass) {
    XResult r;
    SearchBox(current, conditions, w0, w1, step, mode, reference, r);
    if (r.score == kScoreAbort) {
      best = r;
      return;
    }
    if (r.score < kScoreEdge) {
      ++successes;
      if (r.index == best.index || r.score == best.score) return;
      best = r;
      // A best strictly inside the box is final; one on its edge moves the box onto it.
      if (std::abs(current[0] - best.id[0]) < w0 && std::abs(current[1] - best.id[1]) < w1) return;
      current = best.id;
      w0 = w1 = step = 1;
    } else {
      if (best.score < kScoreEdge) return;
      if (r.score < best.score) best = r;
      w0 += step;
      w1 += step;
    }
  }
}

void AP_TrainerBase::SearchByPlans(const XId& centre, AP_InitialConditions& conditions, int32_t mode,
                                   XResult& best) {
  std::vector<SearchPlan> coarse, fine;
  CoarsePlans(coarse);
  FinePlans(fine);
  XResult r;
  for (size_t p = 0; p < coarse.size(); ++p) {
    SearchIterated(centre, conditions, coarse[p].width, coarse[p].width, coarse[p].step, coarse[p].passes,
                   mode, centre, r);
    if (!r.HasX()) {
      best = XResult();
      return;
    }
    if (r.score == kScoreAbort || (r.score >= kScoreEdge && p + 1 == coarse.size())) {
      best = r;
      return;
    }
    if (r.score < kScoreEdge) break;
  }
  if (coarse.empty()) {
    best = XResult();
    return;
  }
  const XId zero{};
  XResult f;
  SearchIterated(r.id, conditions, 2, 2, 2, 0, mode, zero, f);
  if (!f.HasX()) {
    best = r;
    return;
  }
  SearchIterated(f.id, conditions, 1, 1, 1, 8, mode, zero, best);
  if (!best.HasX()) best = f;
}

void AP_TrainerBase::SearchLocal(const XId& centre, AP_InitialConditions& conditions, int32_t mode,
                                 XResult& best) {
  best = XResult();
  XResult r;
  SearchIterated(centre, conditions, 2, 2, 2, 4, mode, centre, r);
  if (r.HasX() && r.score <= kScoreEdge - 1) SearchIterated(r.id, conditions, 1, 1, 1, 8, mode, centre, best);
}

void AP_TrainerBase::SearchNeighbourhood(AP_InitialConditions& conditions, XResult& best, int32_t radius,
                                         const XId& c) {
  best = XResult();
  for (int level = 0; level < 2; ++level) WidenBounds(level, c[level] - radius - 1, c[level] + radius + 1);
  for (int32_t i = c[0] - radius - 1; i <= c[0] + radius + 1; ++i) {
    for (int32_t j = c[1] - radius - 1; j <= c[1] + radius + 1; ++j) {
      bool flown = false;
      RunUnlessFlown(MakeXId(i, j), conditions, flown);
      if (flown) ++xsRun;
    }
  }
  for (int32_t i = c[0] - radius; i <= c[0] + radius; ++i) {
    for (int32_t j = c[1] - radius; j <= c[1] + radius; ++j) {
      const TrainerX* x = XWithId(MakeXId(i, j));
      if (!x) continue;
      if (x->score <= kScoreEdge && x->score < best.score)
        best = x->Result();
      else if (IsTimeOut(x->score))
        ++timeOutCount;
    }
  }
}

// ---- Three levels

std::vector<SearchPlan> AP_TrainerBase::Plans3(int32_t mode) {
  switch (mode) {
    case 2:
      return {{8, 4, 0, 2}, {8, 2, 0, 2}};
    case 3:
      return {{8, 4, 0, 2}, {8, 2, 0, 2}, {8, 4, 0, 5}, {8, 2, 0, 5}};
    case 4:
      return {{8, 4, 0, 2}, {8, 2, 0, 2}, {16, 4, 0, 2}, {16, 2, 0, 2}, {24, 4, 0, 2}, {24, 2, 0, 2}};
    case 5:
      return {{8, 4, 0, 5}, {8, 2, 0, 5}};
    default:
      return {};
  }
}

void AP_TrainerBase::SearchBox3(AP_InitialConditions& conditions, XResult& best, int32_t w0, int32_t w1,
                                int32_t w2, int32_t step, int32_t mode, const XId& c, int32_t penaltyType) {
  best = XResult();
  // Only the full three-dimensional mode moves level 0.
  if (mode != 5) w0 = 0;
  WidenBounds(0, c[0] - w0, c[0] + w0);
  WidenBounds(1, c[1] - w1, c[1] + w1);
  WidenBounds(2, c[2] - w2, c[2] + w2);
  for (int32_t i = c[0] - w0; i <= c[0] + w0; i += step) {
    for (int32_t j = c[1] - w1; j <= c[1] + w1; j += step) {
      for (int32_t k = c[2] - w2; k <= c[2] + w2; k += step) {
        bool flown = false;
        TrainerX* x = GetX(RunUnlessFlown(MakeXId(i, j, k), conditions, flown));
        if (!flown || !x) continue;
        if (x->score == kScoreAbort) {
          best = x->Result();
          return;
        }
        if (x->score < kScoreEdge && penaltyType == 3)
          x->score = static_cast<int32_t>((1 + 0.1 * XIdDistance(x->id, c)) * x->score);
      }
    }
  }
  best = LowestInBounds(3);
}

void AP_TrainerBase::SearchIterated3(const XId& centre, AP_InitialConditions& conditions, int32_t w0,
                                     int32_t w1, int32_t w2, int32_t step, int32_t passes, int32_t mode,
                                     int32_t penaltyType, XResult& best) {
  best = XResult();
  XId current = centre;
  for (int32_t pass = 0; pass <= passes; ++pass) {
    XResult r;
    SearchBox3(conditions, r, w0, w1, w2, step, mode, current, penaltyType);
    if (r.score == kScoreAbort) {
      best = r;
      return;
    }
    if (r.score < kScoreEdge) {
      if (r.index == best.index) return;
      best = r;
      const bool inside = std::abs(current[1] - best.id[1]) < w1 && std::abs(current[2] - best.id[2]) < w2 &&
                          (mode != 5 || std::abs(current[0] - best.id[0]) < w0);
      if (inside) return;
      current = best.id;
    } else {
      if (best.score < kScoreEdge) return;
      if (r.score < best.score) best = r;
      if (mode == 5) {
        w0 += step;
        w1 += step;
        w2 += step;
      }
    }
  }
}

void AP_TrainerBase::SearchByPlans3(const XId& centre, AP_InitialConditions& conditions, int32_t penaltyType,
                                    int32_t mode, XResult& best) {
  const std::vector<SearchPlan> plans = Plans3(mode);
  best = XResult();
  XResult r;
  for (size_t p = 0; p < plans.size(); ++p) {
    const SearchPlan& plan = plans[p];
    SearchIterated3(centre, conditions, plan.width, plan.width, plan.width, plan.step, plan.passes, plan.mode,
                    penaltyType, r);
    if (!r.HasX()) {
      best = XResult();
      return;
    }
    if (r.score == kScoreAbort || (r.score >= kScoreEdge && p + 1 == plans.size())) {
      best = r;
      return;
    }
    if (r.score < kScoreEdge) break;
  }
  if (plans.empty()) return;
  XResult f;
  SearchIterated3(r.id, conditions, 4, 4, 4, 2, 0, mode, penaltyType, f);
  if (!f.HasX()) {
    best = r;
  } else if (f.score < kScoreEdge) {
    SearchIterated3(f.id, conditions, 1, 1, 1, 1, 1, mode, penaltyType, best);
    if (!best.HasX()) best = f;
  } else {
    best = f;
  }
}

void AP_TrainerBase::SearchNeighbourhood3ByLevels(const XId& centre, AP_InitialConditions& conditions,
                                                  int32_t penaltyType, int32_t mode, XResult& best) {
  best = XResult();
  int32_t passes = 0, fineWidth = 4;
  XId start = centre;
  bool found = false;
  for (int attempt = 0; attempt < 2 && !found; ++attempt) {
    XResult r;
    SearchIterated3(centre, conditions, 8, 8, 8, 4, passes, mode, penaltyType, r);
    if (!r.HasX()) return;
    if (r.score == kScoreAbort) {
      best = r;
      return;
    }
    if (r.score < kScoreEdge) {
      start = r.id;
      found = true;
    } else if (attempt == 1) {
      best = r;
      return;
    } else if (mode == 3) {
      mode = 5;
      MissionLog().Write("SearchNeighbourhood3ByLevels switching to 3D search");
    } else if (mode == 4) {
      passes = 2;
      MissionLog().Write("SearchNeighbourhood3ByLevels coarse search failed. expanding");
    } else {
      start = centre;
      fineWidth = 8;
      MissionLog().Write("SearchNeighbourhood3ByLevels coarse search failed. trying medium");
      found = true;
    }
  }
  XResult f;
  SearchIterated3(start, conditions, fineWidth, fineWidth, fineWidth, 2, 0, mode, penaltyType, f);
  if (f.HasX() && f.score < kScoreEdge) {
    XResult g;
    SearchIterated3(f.id, conditions, 1, 1, 1, 1, 1, mode, penaltyType, g);
    if (g.HasX()) best = g;
  } else {
    best = f;
  }
}

}  // namespace vrt
