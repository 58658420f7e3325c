#include "VSearchResult.h"

#include "VLiveMgr.h"

VSearchResult::VSearchResult(QWidget* lobby) : QWidget(lobby)
{
    setObjectName(QStringLiteral("VSearchResult"));
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigHideSearchResult, this, [this] { setFixedSize(0, 0); });
}
