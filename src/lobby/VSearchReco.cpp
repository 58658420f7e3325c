#include "VSearchReco.h"

#include "VLiveMgr.h"

VSearchReco::VSearchReco(QWidget* lobby) : QWidget(lobby)
{
    setObjectName(QStringLiteral("VSearchReco"));
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigHideSearchResult, this, [this] { setFixedSize(0, 0); });
}
