#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The confirmation window of the PK bar, also the check-room question of the
// joined rooms' bar: frameless, application-modal. The close and the left
// button close it; the right one confirms (sltSure).
class VPKActionPrompt : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionPrompt(QWidget* parent = nullptr);

    int mode() const { return m_mode; }

public slots:
    // 0 and 1 the PK bar's own questions, 2 the visit of the peer's room.
    void setMode(int mode);
    // Closes and raises the mode's signal.
    void sltSure();

signals:
    void sigPromptPanta();
    void sigPromptChongzhi();
    void sigPromptChafang();

private:
    int m_mode = 0;
    QLabel* label_text = nullptr;
    QPushButton* pushButton_cancel = nullptr;
    QPushButton* pushButton_sure = nullptr;
};
