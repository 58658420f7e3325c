#include "vVoteResultItem.h"

#include "kxUtility.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"
#include "vVoteLook.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int kResultTextMargin = 65;

QString resultMedal(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("border-image: url(:/vote/vote/icon_guanjun.png);");
    case 2:
        return QStringLiteral("border-image: url(:/vote/vote/icon_yajun.png);");
    case 3:
        return QStringLiteral("border-image: url(:/vote/vote/icon_jijun.png);");
    default:
        return QString();
    }
}
} // namespace

vVoteResultItem::vVoteResultItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteResultItem"));
    setFixedSize(310, 51);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    widget_bg = new QWidget(this);
    widget_bg->setObjectName(QStringLiteral("widget_bg"));
    widget_bg->setFixedHeight(51);
    column->addWidget(widget_bg);
    const QString ink = QStringLiteral("rgb(34, 34, 34)");

    // Bottom to top.
    progressBar = new QProgressBar(widget_bg);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(61, 9, 241, 40);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(
        QStringLiteral("#progressBar{border: none;}#progressBar::chunk{background-color:#FFCBC1;}"));
    label_logo = new QLabel(widget_bg);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setGeometry(11, 9, 40, 40);
    label_logo->setAlignment(Qt::AlignCenter);
    label_logo->setCursor(Qt::PointingHandCursor);
    label_logo->setStyleSheet(QStringLiteral("#label_logo{border-radius: 20px; border: 2px solid #222222;}"));
    widget_image = new QWidget(widget_bg);
    widget_image->setObjectName(QStringLiteral("widget_image"));
    widget_image->setAttribute(Qt::WA_StyledBackground);
    widget_image->setGeometry(61, 9, 241, 40);
    widget_image->setStyleSheet(QStringLiteral("#widget_image{border-image: url(:/vote/vote/bgprogress.png);}"));
    auto* row = new QHBoxLayout(widget_image);
    row->setSpacing(3);
    row->setContentsMargins(16, 0, 16, 0);
    label_nickName = vVoteLook::label(widget_image, "label_nickName", QRect(), 14, ink);
    vVoteLook::plainText(label_nickName);
    row->addWidget(label_nickName);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_number = vVoteLook::label(widget_image, "label_number", QRect(), 14, ink);
    label_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label_number);
    label_myself = vVoteLook::label(widget_bg, "label_myself", QRect(235, 3, 69, 23), 10, ink);
    label_myself->setStyleSheet(
        QStringLiteral("#label_myself{border-image: url(:/vote/vote/voted.png); color: rgb(34, 34, 34);}"));
    label_myself->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    label_myself->hide();
    label_rank = new QLabel(widget_bg);
    label_rank->setObjectName(QStringLiteral("label_rank"));
    label_rank->setGeometry(1, -2, 26, 26);
    label_rank->setFixedSize(26, 26);
    label_rank->hide();
    label_logo->installEventFilter(this);
}

void vVoteResultItem::setType(int subjectType)
{
    m_kind = subjectType;
    if (subjectType != 1 && subjectType != 2)
        return;
    const bool anchor = subjectType == 2;
    label_logo->setVisible(anchor);
    const QRect bar = anchor ? QRect(61, 9, 241, 40) : QRect(11, 9, 291, 40);
    progressBar->setGeometry(bar);
    widget_image->setGeometry(bar);
    label_nickName->setGeometry(anchor ? QRect(81, 19, 220, 20) : QRect(31, 19, 270, 20));
}

void vVoteResultItem::setData(const VoteOptionData& option, qint64 totalTicket)
{
    if (m_kind == 2) {
        m_anchorId = option.optionId;
        vUserImageInfoManager::getInstance()->setImageUrl(m_anchorId, option.headUrl, E_LoadImage_Avatar);
        requestAvatar(m_anchorId);
    }
    setRankStyle(totalTicket, option.optionTicket, option.rank);
    const QFontMetrics metrics(label_nickName->font());
    label_nickName->setText(metrics.elidedText(option.content, Qt::ElideRight,
                                               widget_image->width() - kResultTextMargin - m_reservedWidth,
                                               Qt::TextShowMnemonic));
    setContribution(option.userJoinTicket);
}

void vVoteResultItem::setRankStyle(qint64 totalTicket, qint64 optionTicket, int rank)
{
    const QString medal = resultMedal(rank);
    if (!medal.isEmpty() && optionTicket > 0) {
        label_rank->setStyleSheet(medal);
        label_rank->show();
    }
    progressBar->setStyleSheet(vVoteLook::barStyle(QStringLiteral("progressBar"), rank));
    if (totalTicket > 0)
        progressBar->setValue(vVoteLook::sharePercent(optionTicket, totalTicket));
    const QString count = kxUtility::createNumber(optionTicket);
    label_number->setText(count);
    m_reservedWidth += QFontMetrics(vVoteLook::font(14)).horizontalAdvance(count);
}

void vVoteResultItem::setContribution(qint64 userJoinTicket)
{
    if (userJoinTicket <= 0)
        return;
    const QString count = kxUtility::createNumber(userJoinTicket);
    label_myself->setText(QStringLiteral("贡献%1").arg(count));
    const int width = QFontMetrics(label_myself->font()).horizontalAdvance(count);
    label_myself->setGeometry(width <= 60 ? QRect(235, 3, 69, 23) : QRect(295 - width, 3, width + 9, 23));
    label_myself->show();
}

void vVoteResultItem::requestAvatar(const QString& anchorId)
{
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(anchorId, E_LoadImage_Avatar, true)
        .then(this,
              [this, anchorId] {
                  const QPixmap picture = vVoteLook::avatarFile(
                      vUserImageInfoManager::getInstance()->getImagePath(anchorId, E_LoadImage_Avatar));
                  if (!picture.isNull())
                      label_logo->setPixmap(vVoteLook::circularAvatar(picture));
              })
        .fail([] {});
}

bool vVoteResultItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_logo && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_anchorId.isEmpty()) {
        VLiveSession::pages().showUserInfoPanel(m_anchorId, false);
    }
    return QObject::eventFilter(watched, event);
}
