#pragma once

#include <QWidget>

// The PK progress bar between the two anchors' videos.
class VpkScheduleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VpkScheduleWidget(QWidget* parent = nullptr);

    void resizeBar(int width, int height);
    bool isPunishmentOver() const;

signals:
    void sigShowFight(bool show);

public slots:
    void sltActionBarTaopao(const QString& userId);
};
