#pragma once

#include <QObject>

// The static data tables. A table is named on the wire by its key text
// (QMetaEnum::fromType<EDataTable::EDataTableType>().valueToKey(type)).
namespace EDataTable {
Q_NAMESPACE

enum EDataTableType
{
    PublicConfig = 0,
    SystemConfig = 1,
    NobleConsume = 2,
    NobleConfig = 3,
    NobleGrade = 4,
    FansConfig = 5,
    FlashConfig = 6,
    AnchorLevel = 8,
    UserStamp = 9,
    QuickInput = 15,
    BubbleConfig = 18,
    NoblePrivilege = 19,
    H5WebConfig = 21,
    Message = 22,
    GiftList = 24,
    ImageCarInfo = 25,
    Medal = 26,
    ImageFrameInfo = 27,
    CS_AnchorLableList = 33,
    GiftLabel = 34,
    Banner = 40,
    FunLevel = 61,
    PCSkin = 71,
    FunStamp = 81,
    VoiceBanner = 82,
    Doutu = 83,
    Recreation = 84,
    FirstRechargeBox = 85,
    GroupWelcome = 86,
};
Q_ENUM_NS(EDataTableType)

} // namespace EDataTable
