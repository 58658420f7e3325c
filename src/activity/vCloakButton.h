#pragma once

#include "E_DataUpdateType.h"
#include "MoveWidget.h"

#include <QPoint>

#include <functional>

class QLabel;

// The lobby's warrior-cloak switch: shown while the user owns the cloak, its
// picture follows whether the cloak is worn; a click (not a drag) toggles it,
// at most once a second.
class vCloakButton : public MoveWidget
{
    Q_OBJECT
public:
    explicit vCloakButton(QWidget* parent = nullptr);
    ~vCloakButton() override;

    void refreshImage();

    // Seconds since the epoch for the one-click-a-second rule; setting a
    // clock (empty: the system's) also forgets the last accepted click.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);

public slots:
    void onUserInfoChanged(const QString& userId, E_DataUpdateType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint pressPos;
    QLabel* label_image = nullptr;
};
