// Number texts of server fields.
#include "VLiveMgr.h"

// Whole numbers parse directly; "3.7" falls through to the double parse and truncates to 3, while
// text that is no number gives 0.
int VLiveMgr::stringToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        return value;
    const double real = text.toDouble(&ok);
    return ok ? static_cast<int>(real) : 0;
}
