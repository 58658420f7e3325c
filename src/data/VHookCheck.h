#pragma once

// True when a hook of the owner's hook table is set; the first call of an
// empty one is logged, once per owner and name.
bool vHookIsSet(bool set, const char* owner, const char* name);
