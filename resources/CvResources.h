#pragma once

// The embedded resource tree lives in its own library; calling this keeps the
// library loaded (linkers drop libraries nobody references).
namespace cv {
int resourcesAnchor();
}
