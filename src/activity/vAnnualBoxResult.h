#pragma once

#include "MoveWidget.h"
#include "vAnnualBoxResultUser.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The result popup of an annual box rain, opened from the public chat: who
// got what, or "本场无人抢夺噢～" when nobody did. A frameless top-level
// window, dragged with the left button; made anew for each result.
class vAnnualBoxResult : public MoveWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxResult(QWidget* parent = nullptr);
    ~vAnnualBoxResult() override;

    // "RedPacketRainCmd.getRoomRedPacketRainResult" for the rain; the reply
    // fills and shows the popup, a failure shows as a room toast.
    void requestResult(const QString& rainId);
    // Fills the popup from a result reply and shows it; nothing without one.
    void applyResult(VProtoMsgPtr pbMsg);

    QString resultRainId() const { return rainId; }
    int rainType() const { return type; }
    int winnerCount() const { return m_winners.size(); }
    bool emptyPage() const;
    QString titleText() const;
    // The box picture shown, empty when the kind has none.
    QString boxPicture() const { return m_boxPicture; }
    QVBoxLayout* userLayout() const { return verticalLayout_user; }

private:
    void updateView();

    QLabel* label_box = nullptr;
    QLabel* label_text = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QVBoxLayout* verticalLayout_user = nullptr;
    QString rainId;
    int type = 0;
    AnnualResultUsers m_winners;
    QString m_boxPicture;
};
