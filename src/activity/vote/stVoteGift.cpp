/*
 * Makes the record known to Qt's meta-type system; the function-local static runs the registration
 * once, however often it is called.
 */
#include "stVoteGift.h"

void registerVoteGiftType()
{
    static const int id = qRegisterMetaType<stVoteGift>("stVoteGift");
    Q_UNUSED(id)
}
