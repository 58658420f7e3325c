#include "vSignalsMgr.h"

vSignalsMgr* vSignalsMgr::getInstance()
{
    static vSignalsMgr instance;
    return &instance;
}
