/*
 * Copies sprite sheets and registers their pointer type with Qt at load time.
 */
#include "SpriteSheetVo.h"

SpriteSheetVo* SpriteSheetVo::clone() const
{
    return new SpriteSheetVo(*this);
}

namespace {
void registerSpriteSheetType()
{
    qRegisterMetaType<SpriteSheetVo*>("SpriteSheetVo*");
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerSpriteSheetType)
