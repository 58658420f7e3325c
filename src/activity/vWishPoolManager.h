#pragma once

#include <QObject>
#include <QPointer>

class VInstanceOwner;
class QWidget;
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
    // The window the wish-pool dialogs centre on.
    void setHostWidget(QWidget* window);
    QWidget* hostWidget() const;
    // Closes the wish-pool panel; the panel comes with the wish-pool issue.
    void closeWishPoolPanel();

private:
    vWishPoolManager();
    ~vWishPoolManager() override;

    QPointer<vWishPoolProgressWidget> m_progress;
    QPointer<QWidget> m_hostWidget;
};
