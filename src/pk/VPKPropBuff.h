#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>

class QEvent;
class QLabel;
class QTimer;
class WidgetFlash;

namespace Ui {
class VPKPropBuff;
}

// A side's prop bonus beside the PK score bar: arrow, percentage animation,
// a ring that shrinks with the time left and the seconds as text. It counts
// down and hides by itself.
class VPKPropBuff : public QWidget
{
    Q_OBJECT
public:
    explicit VPKPropBuff(QWidget* parent = nullptr);
    ~VPKPropBuff() override;

    // Starts, refreshes or ends the bonus: an invalid or past end time or an
    // empty text ends it.
    void setBuff(const QDateTime& endTime, const QString& text);
    // Back to rest; the badge keeps its visibility.
    void resetBuff();
    // Back to rest and hidden.
    void closeBuff();

    int remainSeconds() const { return m_remainSeconds; }
    QString buffText() const { return m_buffText; }
    QString secondsText() const;
    bool isCounting() const;
    // The ring's sweep in degrees (6 a second, at most a full circle).
    int ringSweep() const;
    // The ring's colour for a bonus text; transparent for an unknown one.
    static QColor ringColour(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void sltTimerSecondTimeout();

private:
    void showSeconds();
    void paintRing();

    std::unique_ptr<Ui::VPKPropBuff> ui;
    QWidget* m_bg = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_arc = nullptr;
    WidgetFlash* m_percent = nullptr;
    QLabel* m_second = nullptr;
    QTimer* m_secondTimer = nullptr;
    int m_remainSeconds = 0;
    QString m_buffText;
};
