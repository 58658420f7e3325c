#include "vBannerResuilt.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "RedEnvelopeRainDataModel.h"
#include "promiseErrorMessage.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

vBannerResuilt::vBannerResuilt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBannerResuilt"));
    setWindowTitle(QStringLiteral("活动详情"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(331, 424);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_main { background-color: #9FD8FF; border-radius: 12px; }"));
    layout->addWidget(main);

    auto* close = new QPushButton(main);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(302, 5, 25, 25);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("关闭"));
    close->setStyleSheet(
        QStringLiteral("border: none; border-radius: 12px; background-color: rgba(13, 16, 78, 0.3);"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_labelText = new QLabel(main);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setGeometry(38, 126, 257, 21);
    m_labelText->setTextFormat(Qt::PlainText);
    m_labelText->setAlignment(Qt::AlignCenter);
    m_labelText->setStyleSheet(QStringLiteral("font-size: 14px; color: #0D104E;"));

    m_pages = new QStackedWidget(main);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(51, 157, 231, 221);
    m_list = new QListWidget(m_pages);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setStyleSheet(
        QStringLiteral("border-radius: 12px; border: 2px solid #000895; background: #CEF0FF; color: #230D4E;"));
    auto* none = new QLabel(QStringLiteral("暂时没有小可爱获得哦"), m_pages);
    none->setObjectName(QStringLiteral("label_default"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color: #230D4E; border: 2px solid #000895; background: #CEF0FF;"));
    m_pages->addWidget(m_list);
    m_pages->addWidget(none);
}

vBannerResuilt::~vBannerResuilt() = default;

void vBannerResuilt::requestResult(const QString& targetId, const QString& activityId)
{
    qInfo() << "vBannerResuilt::requestResult" << targetId << activityId;
    ActivityCmd_getActivityAwardResultInfo(targetId, activityId)
        .then(this, [this](const KxServerResponse& reply) { showAwardReply(reply); },
              [] { qInfo() << "vBannerResuilt::requestResult failed"; });
}

void vBannerResuilt::showAwardReply(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success) {
        emit vSignalsMgr::getInstance()->sigLiveToast(promiseErrorMessage(reply));
        return;
    }
    if (!reply.pbMsg)
        return;
    QStringList names;
    for (const VProtoMsgPtr& member : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList")))
        names << member->stringValue(QStringLiteral("memberName"));
    showNames(names, reply.pbMsg->stringValue(QStringLiteral("awardDesc")));
}

void vBannerResuilt::showResult(const vBannerAward& award, const RedEnvelopeRainDataModel* ranks)
{
    qInfo() << "vBannerResuilt::showResult" << award.userId << award.awardDesc;
    m_award = award;
    QStringList names;
    if (ranks) {
        for (int row = 0; row < ranks->rowCount(); ++row)
            names << ranks->getRecord(ranks->data(ranks->index(row)).toString()).nickName;
    }
    showNames(names, award.awardDesc);
}

void vBannerResuilt::showNames(const QStringList& names, const QString& awardDesc)
{
    m_list->clear();
    // A list item's text is never markup.
    m_list->addItems(names);
    m_pages->setCurrentIndex(m_list->count() > 0 ? 0 : 1);
    m_labelText->setText(QStringLiteral("恭喜下列用户获得%1").arg(awardDesc));
    move(486, 293);
    show();
    raise();
}

QString vBannerResuilt::awardText() const
{
    return m_labelText->text();
}

QStringList vBannerResuilt::awardNames() const
{
    QStringList names;
    if (m_pages->currentIndex() != 0)
        return names;
    for (int row = 0; row < m_list->count(); ++row)
        names << m_list->item(row)->text();
    return names;
}

bool vBannerResuilt::showsNoWinner() const
{
    return m_pages->currentIndex() == 1;
}
