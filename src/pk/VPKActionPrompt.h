#pragma once

#include <QPoint>
#include <QWidget>

#include <memory>

namespace Ui {
class VPKActionPrompt;
}

// The confirmation window of the PK bars: 0 the paid inquiry (with its
// "不再提示" tick box), 1 the recharge offer, 2 the visit of the peer's room
// (also the joined rooms' check-room question). Frameless, application-modal;
// the close and the left button close it, the right one confirms (sltSure).
class VPKActionPrompt : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionPrompt(QWidget* parent = nullptr);
    ~VPKActionPrompt() override;

    int mode() const { return m_mode; }

    // The group and key of the choice not to be asked before an inquiry.
    static QString noPromptGroup();
    static constexpr const char* kNoPromptKey = "panta_no_prompt";

public slots:
    void setMode(int mode);
    // Closes and raises the mode's signal.
    void sltSure();

signals:
    void sigPromptPanta();
    void sigPromptChongzhi();
    void sigPromptChafang();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setTickRing(bool ring);

    std::unique_ptr<Ui::VPKActionPrompt> ui;
    int m_mode = 0;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
