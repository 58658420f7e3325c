/*
 * Keeps one shared table from class name to creator function and builds objects from it on
 * request.
 */
#include "CustomAnimationFactory.h"

#include "VInstanceOwner.h"

CustomAnimationFactory* CustomAnimationFactory::instance()
{
    return VInstanceOwner::instance<CustomAnimationFactory>();
}

void CustomAnimationFactory::registerCreator(const QString& className, Creator creator)
{
    m_creators.insert(className, std::move(creator));
}

bool CustomAnimationFactory::contains(const QString& className) const
{
    return m_creators.contains(className);
}

QObject* CustomAnimationFactory::create(const QString& className)
{
    // value() returns an empty function for an unknown name, so one test covers both cases.
    const Creator creator = instance()->m_creators.value(className);
    return creator ? creator() : nullptr;
}
