#pragma once

#include <QWidget>
#include <QtPromise>

// The headline banner of the room.
class vHeadLineBanner : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadLineBanner(QWidget* parent = nullptr);
    ~vHeadLineBanner() override;

    // Re-reads the room's headline banner component.
    QtPromise::QPromise<int> requestRoomComponent(const QString& roomId);

signals:
    void clicked(const QString& openUrl);
};
