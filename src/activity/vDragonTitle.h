#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "vTextFram.h"

#include <memory>

class QLabel;
class QPushButton;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The short value text: "w" for ten thousands, "e" for hundred millions,
// two decimals; trimZeros drops trailing zeros and a bare point.
QString formatShortNumber(qint64 value, bool trimZeros);
// "hh:mm:ss" of milliseconds, the hours not wrapped.
QString formatCountdown(int ms);

// What a dragon title shows: the rank push's period and values, the top-one
// push's lead.
struct DragonTitleInfo
{
    int remainSecond = 0;
    qint64 differ = 0;
    qint64 score = 0;
    qint64 subScore = 0;
    QString avatar;
    QString subAvatar;
    QString url; // completed in place when first opened
    int topOneRemainSecond = 0;
    qint64 topOneDiffer = 0;
    bool isTopOne = false;
};

// Title bar of the dragon activity: the top-user title (the period's time
// left; its details panel with the gap, the anchor's and the top
// contributor's values) or the top-one title (the anchor leads the period,
// or no longer does; its rich-text note in the room window).
class vDragonTitle : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonTitle(QWidget* parent = nullptr);
    ~vDragonTitle() override;

    // A period runs for this room; the join push shows the entry button only then.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // A rank push: the values stored; shown only when the push names both users.
    void updateTopUser(VProtoMsgPtr pbMsg);
    // A top-one push ("isTopOne" true when absent).
    void updateInfo(VProtoMsgPtr pbMsg);

    const DragonTitleInfo& info() const { return *m_info; }
    int remainSecond() const { return m_info->remainSecond; }
    qint64 score() const { return m_info->score; }
    bool isTopOne() const { return m_info->isTopOne; }
    QString url() const { return m_info->url; }
    QString timeText() const;
    bool isExpanded() const { return m_expanded; }
    int remainMs() const { return m_remainMs; }
    bool isTicking() const { return m_timer.isActive(); }
    vTextFram* textFrame() const { return m_textFrame; }
    // The tick period (1000 ms); each tick counts a second whatever it is.
    void setTickInterval(int ms) { m_timer.setInterval(ms); }

protected slots:
    void onClicked();
    void sltTimeOut();
    void jumpH5();

private:
    void buildForm();
    void refreshTopUser();
    void refreshTopOne();
    void collapse(QWidget* opened);
    void stopTimer();

    QWidget* m_widget = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_labelPic1 = nullptr;
    QLabel* m_labelPic2 = nullptr;
    QPushButton* m_pushButtonJump = nullptr;
    QLabel* m_labelTitlePic = nullptr;
    QLabel* m_labelTime = nullptr;
    QPushButton* m_pushButton = nullptr;

    std::unique_ptr<DragonTitleInfo> m_info;
    QTimer m_timer;
    int m_remainMs = 0;
    bool m_expanded = false;
    int m_collapseCountdownMs = 0;
    bool m_active = false;
    QPointer<vTextFram> m_textFrame;
    int m_closeCountdownMs = 0;
    int m_textCountdownMs = 0;
    QPushButton* m_jumpButton = nullptr;
    int m_avatarFill = 0;
};
