#pragma once

#include <QWidget>

class QTimer;

// The PK progress bar between the two anchors' videos.
class VpkScheduleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VpkScheduleWidget(QWidget* parent = nullptr);

    void resizeBar(int width, int height);
    bool isPunishmentOver() const;
    // Enters the punishment phase with seconds left (result as the push gives it).
    void startPunishment(int seconds, int result);
    void stopTimer();

signals:
    void sigShowFight(bool show);

public slots:
    void sltActionBarTaopao(const QString& userId);

private:
    void sltRunTimer();

    QTimer* m_timer = nullptr;
    bool m_punish = false;
    int m_seconds = 0;
};
