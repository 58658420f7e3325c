#pragma once

#include <QMetaType>

// The dynamic properties a gift page sets on a gift cell and reads back when
// the user sends or uses the gift; the cool-down overlay rewrites the last two.
namespace vGiftCellProperty {
inline constexpr char giftId[] = "giftId";
inline constexpr char giftName[] = "giftName";
inline constexpr char sendType[] = "sendType";
inline constexpr char maxGroup[] = "maxGroup";
inline constexpr char giftType[] = "giftType";
inline constexpr char bagGiftType[] = "BagGiftType";
inline constexpr char bagGiftStatus[] = "BagGiftStatus";
inline constexpr char giftCanUse[] = "GiftCanUse";
// Free gift: the count text of the overlay ("" waiting, "-1" none left).
inline constexpr char freeGiftNum[] = "FreeGiftNum";
// Interval gift: true while it cools down (the send is refused).
inline constexpr char sendTimeInterval[] = "sendTimeInterval";
} // namespace vGiftCellProperty

// How a cell's gift is sent: an ordinary gift, or from the package (the daily
// free gift and package goods).
enum E_GiftSendtype : qint32
{
    E_GiftSendOrdinary = 0,
    E_GiftSendPackage = 1,
};

Q_DECLARE_METATYPE(E_GiftSendtype)
