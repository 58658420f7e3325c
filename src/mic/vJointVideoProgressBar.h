#pragma once

#include "stJointVideoProgress.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

// The 48-px strip of the treasure-box bar: background, countdown text, both
// sides' diamonds as two gradient segments end to end and each side's round
// avatar. The scale runs piecewise linear between the box thresholds, so
// that the first two fall under their boxes and the largest reaches the
// right end. A press on the bar opens the activity page.
class vJointVideoProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit vJointVideoProgressBar(QWidget* parent = nullptr);
    ~vJointVideoProgressBar() override;

    // Width fractions of the three boxes (the start is 0).
    void setBoxPositions(double first, double second, double third);
    // The box thresholds, largest under key 3 and down from there; keys not
    // written keep their values.
    void setBoxDiamonds(QList<int> diamonds);
    // Keeps the record; a changed head URL loads that side's avatar.
    void setProgressInfo(const stJointVideoProgress& progress);

    // The x of each side's avatar centre.
    int inviterAvatarX() const;
    int inviteeAvatarX() const;
    // A diamond value on the bar's scale.
    int diamondToX(int diamonds) const;
    // The segment key of a value: the last threshold at or below it.
    int segmentOf(int diamonds) const;

    const stJointVideoProgress& progress() const { return m_progress; }
    QMap<int, double> positions() const { return m_positions; }
    QMap<int, int> thresholds() const { return m_thresholds; }
    // The bar inside the strip: its bottom 26 px less 1 px on every side.
    QRect innerBar() const;
    // The picture each side's avatar shows (null before it loaded).
    QPixmap inviterAvatar() const { return m_inviterAvatar; }
    QPixmap inviteeAvatar() const { return m_inviteeAvatar; }

signals:
    void sigSizeChanged();
    void sigProgressClicked();

public slots:
    void sltProgressBarClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum Side
    {
        Inviter,
        Invitee,
    };
    int avatarCenterX(int own, int other) const;
    void loadAvatar(Side side, const QString& userId, const QString& url);
    void paintBackground(QPainter& painter) const;
    void paintSegment(QPainter& painter, int value, int start, const QColor& from, const QColor& to) const;
    void paintAvatar(QPainter& painter, int value, int start, const QColor& outline, const QPixmap& avatar) const;

    QPixmap m_background;
    QPixmap m_inviterAvatar;
    QString m_inviterAvatarUrl;
    QPixmap m_inviteeAvatar;
    QString m_inviteeAvatarUrl;
    stJointVideoProgress m_progress;
    QMap<int, double> m_positions;
    QMap<int, int> m_thresholds;
};
