#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QObject;
class VInstanceOwner;

// The registry of code-drawn effects: class name to a creator of a new object.
class CustomAnimationFactory
{
    friend class VInstanceOwner;

public:
    using Creator = std::function<QObject*()>;

    static CustomAnimationFactory* instance();

    void registerCreator(const QString& className, Creator creator);
    bool contains(const QString& className) const;
    // Registers T under its meta-object class name unless the name is taken.
    template <class T> void registerClass()
    {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        if (!contains(name))
            registerCreator(name, [] { return static_cast<QObject*>(new T); });
    }

    // A new object of the class, or nullptr when the name is unknown or its creator empty.
    static QObject* create(const QString& className);

private:
    CustomAnimationFactory() = default;

    QHash<QString, Creator> m_creators;
};
