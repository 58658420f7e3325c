#pragma once

#include "PkBoxInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class QMouseEvent;
class VProtoBufMessage;
class vPKBoxResult;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

namespace Ui {
class vPKBox;
}

// The PK treasure box of the room: the pending boxes with a count badge and a
// countdown that asks for the boxes again; the window of an opened box.
class vPKBox : public QWidget
{
    Q_OBJECT
public:
    explicit vPKBox(QWidget* parent = nullptr);
    ~vPKBox() override;

    // Asks the PK boxes of a live room (its live group id).
    void requestBoxInfo(const QString& liveGroupId);
    // Replaces the boxes from a box message (push or reply); null empties them.
    void updateBoxInfo(VProtoMsgPtr msg);
    // Shows what an opened box gave; a null message is ignored.
    void showOpenResult(VProtoMsgPtr msg);
    // Hides the icon, stops the countdown and forgets the boxes.
    void hideBox();
    // Asks the server to open the first box; the reply removes it.
    void openBox();

    // The animation of a box level; empty for a level without one.
    static QString boxFlashName(int boxLevel);

    const QList<PkBoxInfo>& boxes() const { return m_boxes; }
    int countDown() const { return m_countDown; }
    QString badgeText() const;
    const PkBoxOpenInfo& openResult() const { return m_openResult; }
    // The result window's line (rich text, outside values escaped).
    QString openResultText() const;
    QWidget* resultWindow() const;
    const QTimer& countDownTimer() const { return m_timer; }
    QTimer& countDownTimer() { return m_timer; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltTimeOut();

private:
    void refreshBox();
    void playBoxFlash();

    std::unique_ptr<Ui::vPKBox> ui;
    QList<PkBoxInfo> m_boxes;
    int m_countDown = 0;
    QTimer m_timer;
    PkBoxOpenInfo m_openResult;
    std::unique_ptr<vPKBoxResult> m_result;
};
