#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

struct ActivityInfo;
class QLabel;
class WidgetFlash;

// The room's love box: three digits of the seconds left of the lucky-bag
// double time over its animation, counted down once a second; a click opens
// the activity's page. It follows the hub's love updates from its construction.
class vLoveBox : public QWidget
{
    Q_OBJECT
public:
    explicit vLoveBox(QWidget* parent = nullptr);
    ~vLoveBox() override;

    // Stops a running count and hides the box.
    void closeBox();

    QTimer* timer() { return &m_timer; }
    int count() const { return m_count; }
    QString pagePath() const { return m_pagePath; }
    // The digits shown, hundreds first.
    QString digitsText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltTimerOut();
    void sltRequestLoveInfoUpdate(const ActivityInfo& info);

private:
    void showDigits(int seconds);
    void setShown(bool shown);

    WidgetFlash* m_flash = nullptr;
    QTimer m_timer;
    int m_count = 0;
    QString m_pagePath;
    QList<QLabel*> m_digits; // units first
};
