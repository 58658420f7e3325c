#pragma once

#include <QtGlobal>

// A module built next to the helpers' library (the build's lib/ folder or
// the installed one), loaded at the first call and kept for the life of the
// process. Returns the symbol, or nullptr after logging why.
class VSiblingModule
{
public:
    static QFunctionPointer resolve(const char* module, const char* symbol);
};
