#include "CvResources.h"

// Keeps the embedded resource tree registered for as long as the library is
// loaded; rcc's own initialiser runs when the library is.
namespace cv {
int resourcesAnchor()
{
    return 1;
}
} // namespace cv
