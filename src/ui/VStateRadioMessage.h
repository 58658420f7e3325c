#pragma once

#include <QMutex>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class VStateRadioWidget;
}

// Official broadcast bar: a rounded gradient strip with a trumpet and a
// marquee text that runs a given number of passes (at most three minutes)
// and then hides.
class VStateRadioMessage : public QWidget
{
    Q_OBJECT
public:
    explicit VStateRadioMessage(QWidget* parent = nullptr);
    ~VStateRadioMessage() override;

    // Starts showing html when the bar is idle; while a message shows, the
    // new one only replaces the stored text and is dropped when it ends.
    void showMessage(const QString& html, int playCount);
    void resizeBar(int width, int height);
    // Planned time of playCount passes of html, in ms.
    int displayDuration(const QString& html, int playCount) const;

    bool isShowingMessage() const;
    const QTimer& passTimer() const { return m_passTimer; }
    const QTimer& capTimer() const { return m_capTimer; }

public slots:
    void stopTimer();

private:
    // Runs with m_lock held.
    void startDisplay();

    std::unique_ptr<Ui::VStateRadioWidget> ui;
    QString m_text;
    int m_playCount = 0;
    mutable QMutex m_lock;
    QTimer m_passTimer;
    QTimer m_capTimer;
};
