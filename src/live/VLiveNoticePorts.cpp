// The notice items' and list windows' requests of the live manager.
#include "VLiveMgr.h"

VMessageModel* VLiveMgr::messageModel(int tabType)
{
    switch (tabType) {
    case 2:
        return getMessageModelTab2();
    case 5:
        return getMessageModelTab5();
    case 6:
        return getMessageModelTab6();
    case 16:
        return getMessageModelTab16();
    case 17:
        return getMessageModelTab17();
    case 18:
        return getMessageModelTab18();
    case 20:
        return getMessageModelTab20();
    case 21:
        return getMessageModelOther();
    default:
        return nullptr;
    }
}

void VLiveMgr::sendFriText(const QString& userId)
{
    emit sigToSendFriText(userId);
}

void VLiveMgr::openNobleIntroduce(int level, bool pay)
{
    emit sigOpenNobleIntroduce(level, pay);
}
