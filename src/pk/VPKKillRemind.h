#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class VPKKillRemind;
}
class QCloseEvent;
class QMouseEvent;
class VPKKillHelp;

// The strip that counts down to the kill moment of a PK and then says it
// has started; a click opens the rules window.
class VPKKillRemind : public QWidget
{
    Q_OBJECT
public:
    explicit VPKKillRemind(QWidget* parent = nullptr);
    ~VPKKillRemind() override;

    // The may-show flag.
    bool isShowing() const;
    // Counts the seconds to the kill moment down; nothing for 0 or less.
    void showRemind(int seconds);
    // The kill moment has begun.
    void showKillMomentStarted();
    // The number on the strip while counting.
    int remindSeconds() const { return m_shownSeconds; }
    bool killMomentStarted() const { return m_started; }
    QString text() const;
    const QTimer& timer() const { return m_timer; }
    VPKKillHelp* help() const { return m_help.get(); }

public slots:
    void sltPkkillRemindShow(bool isShow);
    void sltTimerEnterKillMoment();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setLook(int width, const QString& image, const QString& text);

    std::unique_ptr<Ui::VPKKillRemind> ui;
    std::unique_ptr<VPKKillHelp> m_help;
    QTimer m_timer;
    int m_seconds = 0;
    int m_shownSeconds = 0;
    bool m_mayShow = true;
    bool m_started = false;
};
