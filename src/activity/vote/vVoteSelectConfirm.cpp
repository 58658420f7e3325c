#include "vVoteSelectConfirm.h"

#include "KxPromiseError.h"
#include "stVotingInfo.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "VRoomPort.h"
#include "vVoteDialogFrame.h"
#include "vVoteLook.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kConfirmLineLength = 7;
}

vVoteSelectConfirm::vVoteSelectConfirm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("vVoteSelectConfirm"));
    setWindowTitle(QStringLiteral("参与投票"));
    resize(258, 264);
    const vVoteDialogFrame form = vVoteDialogFrame::build(
        this, { QStringLiteral("参与投票"), QRect(97, 10, 64, 22), QRect(225, 7, 26, 29), QRect(8, 42, 242, 171) });
    // CSS weights 600 and 800: Qt's DemiBold and ExtraBold.
    const auto weighted = [](int pixelSize, QFont::Weight weight) {
        QFont shown = vVoteLook::font(pixelSize);
        shown.setWeight(weight);
        return shown;
    };
    form.label_title->setFont(weighted(16, QFont::DemiBold));
    const QString ink = QStringLiteral("#222222");
    vVoteLook::label(form.widget_main, "label_subtitle", QRect(89, 18, 64, 22), 16, ink, QStringLiteral("你的选择"));
    label_text = vVoteLook::label(form.widget_main, "label_text", QRect(0, 41, 242, 90), 32, ink, QString());
    label_text->setFont(weighted(32, QFont::ExtraBold));
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    vVoteLook::plainText(label_text);
    label_number = vVoteLook::label(form.widget_main, "label_number", QRect(0, 133, 242, 20), 14, ink,
                                    QStringLiteral("当前票数：0票"));
    label_number->setAlignment(Qt::AlignCenter);
    pushButton_ok = vVoteDialogFrame::footButton(form.frame_bg, "pushButton_ok", QRect(64, 223, 130, 31),
                                                 QStringLiteral("确认投票"), QStringLiteral("3px 37px 8px 37px"));
    pushButton_ok->setFont(weighted(14, QFont::DemiBold));
    connect(pushButton_ok, &QPushButton::clicked, this, &vVoteSelectConfirm::sltPushButtonOk);
}

void vVoteSelectConfirm::setVoteGift(const stVoteGift& voteGift)
{
    m_voteGift = voteGift;
    label_text->setText(voteGift.content);
    showTickets(voteGift.optionTicket);
    QString text = label_text->text();
    if (text.size() > kConfirmLineLength) {
        text.insert(kConfirmLineLength, QLatin1Char('\n'));
        label_text->setText(text);
    }
}

void vVoteSelectConfirm::formatTickets(qint64 tickets, QString& text)
{
    text = vVoteLook::ticketText(tickets);
}

void vVoteSelectConfirm::showTickets(qint64 tickets)
{
    QString text;
    formatTickets(tickets, text);
    label_number->setText(QStringLiteral("当前票数：%1票").arg(text));
}

void vVoteSelectConfirm::refreshInfo(const stVotingInfo& info)
{
    if (!isVisible())
        return;
    if (!info.bHasVoting || info.voteId != m_voteGift.voteId) {
        close();
        return;
    }
    for (const stVoteOption& option : info.options) {
        if (option.optionId == m_voteGift.optionId) {
            showTickets(option.optionTicket);
            return;
        }
    }
}

void vVoteSelectConfirm::sltPushButtonOk()
{
    close();
    voteMenu* menu = voteMenu::getInstance();
    if (m_voteGift.optionId.isEmpty()) {
        menu->showToast(QStringLiteral("投票无效"));
        return;
    }
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    VLiveSession::room()
        .subjectVote(roomId, m_voteGift.optionId)
        .then(this, [] { voteMenu::getInstance()->showToast(QStringLiteral("投票成功")); })
        .fail(this, [](const KxPromiseError& e) { voteMenu::getInstance()->showToast(e.message()); })
        .fail(this, [] { voteMenu::getInstance()->showToast(QStringLiteral("投票失败")); });
}
