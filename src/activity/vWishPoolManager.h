#pragma once

#include <QObject>
#include <QPointer>

class VInstanceOwner;
class vWishPoolProgressWidget;

// The wish-pool state and its progress entry, made at first use. The
// manager deletes the entry at exit unless a parent (the carousel) holds it.
class vWishPoolManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vWishPoolManager* getInstance();

    QPointer<vWishPoolProgressWidget> getProgressWidget();

private:
    vWishPoolManager();
    ~vWishPoolManager() override;

    QPointer<vWishPoolProgressWidget> m_progress;
};
