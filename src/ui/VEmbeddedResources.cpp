#include "CvResources.h"

// The kit's widgets and those of every area above it show the embedded
// pictures: this reference makes the kit's library load the resource
// library, so no program needs one of its own.
namespace {
[[maybe_unused]] const int kUiEmbeddedResources = cv::resourcesAnchor();
} // namespace
