#pragma once
// The stand-in host's scene render, as far as labels need one: the frame's drawing recorder that
// also places the label entries of the scene. The eye looks along its heading and pitch with a
// field of view of 90 degrees across the screen; every object in front of it beyond the near clip
// distance, on the screen and within the view range gets an entry: the marker at its centre, the
// text over its top (its centre raised by its radius), the depth its distance over the view range.
// The target box is the installation's "target_box.dds" picture, drawn at its own size.

#include <vector>

#include "simlib/host/HostDrawing.h"

namespace drav::host {

class SceneRecorder : public vrt::DrawRecorder {
 public:
  void CollectLabelEntries(const vrt::HostSceneCamera& camera,
                           const std::vector<vrt::HostSceneObject>& objects,
                           std::vector<vrt::HostLabelEntry>& entries) override;
  bool TargetBox(vrt::HostTargetBox& box) override;

  // The mission's view range (metres); objects beyond it are not in the scene.
  double viewRange_met = 20000.0;
  // The loaded box picture; none (no box) when the installation lacks it.
  vrt::HostTexture* targetBoxTexture = nullptr;
};

}  // namespace drav::host
