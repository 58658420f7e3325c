#pragma once

#include <QWidget>

class QTimer;

namespace Ui {
class VRandomMatching;
}

// The one-line banner over the video while the anchor is in a random PK
// match: the opponent stays "神秘人"; the view counts the invitee's answer
// time down, shows the outcome and closes itself.
class VRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit VRandomMatching(QWidget* parent = nullptr);
    ~VRandomMatching() override;

    // The invitation came from the other anchor (the watched anchor answers).
    void setOther(bool bOther);
    // The countdown ends without a no-answer text (a failed random match).
    void setFailWait(bool bFailWait);
    // Shows the waiting text; the first tick runs at once.
    void startMatching(int waitFightDuration);
    // Shows the outcome (refused when bFail, else agreed) for one second;
    // bOther chooses the wording only.
    void showResult(bool bFail, bool bOther);
    void stop();

    bool isOther() const { return m_other; }
    bool isFailWait() const { return m_failWait; }
    bool isResultShown() const { return m_resultShown; }
    bool isCounting() const;
    int secondsLeft() const { return m_seconds; }
    QString text() const;

private slots:
    void sltRunTimer();

private:
    void setText(const QString& text);

    Ui::VRandomMatching* ui = nullptr;
    QTimer* m_timer = nullptr;
    int m_seconds = 15;
    bool m_failWait = false;
    bool m_other = false;
    bool m_resultShown = false;
};
