#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QMouseEvent;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One pending PK box of a room, in the order the server listed it.
struct PkBoxInfo
{
    QString pkId;
    QString boxLogId;
    QString roomId;
    int countDown = 0;
    int boxLevel = 0;
};

// What an opened box gave.
struct PkBoxOpenInfo
{
    int boxLevel = 0;
    QString boxName;
    QString giftId;
    QString giftName;
    QString nickname;
};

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

    const QList<PkBoxInfo>& boxes() const { return m_boxes; }
    int countDown() const { return m_countDown; }
    QString badgeText() const;
    const PkBoxOpenInfo& openResult() const { return m_openResult; }
    // The result window's line (rich text, outside values escaped).
    QString openResultText() const;
    QWidget* resultWindow() const;
    const QTimer& countDownTimer() const { return m_timer; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltTimeOut();

private:
    void refreshBox();

    QList<PkBoxInfo> m_boxes;
    int m_countDown = 0;
    QTimer m_timer;
    QLabel* m_badge = nullptr;
    PkBoxOpenInfo m_openResult;
    std::unique_ptr<QLabel> m_result;
    QTimer m_resultTimer;
};
