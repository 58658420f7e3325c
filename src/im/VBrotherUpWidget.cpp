#include "VBrotherUpWidget.h"

#include "BroGroupCmd.h"
#include "KxServerResponse.h"
#include "vBroGroupForms.h"
#include "VGroupMgr.h"
#include "VImageLabel.h"
#include "vLineLabel.h"
#include "VProtoBufMessage.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char kUpCloseStyle[] = "QPushButton{border-image: url(:/BroGroup/BroGroup/bro_close.png);"
                             "background-color: rgba(255, 255, 255, 0.01); border: none;}";

BroContributorInfo contributorOf(const VProtoMsgPtr& entry, int rank)
{
    BroContributorInfo info;
    entry->getString(QStringLiteral("broGroupId"), info.broGroupId, QString());
    entry->getString(QStringLiteral("userId"), info.userId, QString());
    entry->getString(QStringLiteral("userHeadUrl"), info.userHeadUrl, QString());
    entry->getString(QStringLiteral("userNickname"), info.userNickname, QString());
    entry->getInt32(QStringLiteral("memberType"), info.memberType, 0);
    entry->getString(QStringLiteral("memberTypeName"), info.memberTypeName, QString());
    entry->getInt64(QStringLiteral("exp"), info.exp, 0);
    info.rank = QString::number(rank);
    return info;
}

} // namespace

VBroMemerItem::VBroMemerItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VBroMemerItem"));
    setWindowTitle(QStringLiteral("VBroMemerItem"));
    setFixedSize(250, 68);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#VBroMemerItem{background-color: rgb(23,23,25);}"));
    label_index = vBroGroupForms::label(this, "label_index", QRect(0, 0, 46, 68),
                                        QStringLiteral("font-size: 14px; color: #F0E4A0; padding-left: 21px;"),
                                        QStringLiteral("1"));
    label_logo = new VImageLabel(this);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setGeometry(46, 12, 44, 44);
    label_title = vBroGroupForms::label(
        this, "label_title", QRect(100, 19, 55, 15),
        QStringLiteral("background-image: url(:/BroGroup/BroGroup/brogrouper_vice.png);background-repeat: no-repeat;"),
        QString(), Qt::AlignCenter);
    label_title->setFixedSize(55, 15);
    label_name = new vLineLabel(this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(155, 19, 91, 16);
    label_name->setTextFormat(Qt::PlainText);
    label_name->setStyleSheet(QStringLiteral("color: white; font-size: 12px; font-family: \"微软雅黑\";"));
    label_exp = vBroGroupForms::label(
        this, "label_exp", QRect(100, 40, 121, 16), QString(),
        QStringLiteral("<span style=\"color:white; font-size:10px; font-family:'微软雅黑';\">威望贡献值：</span>"
                       "<span style=\"color:#F7EA92; font-size:10px;\">%1</span>"));
    label_exp->setTextFormat(Qt::RichText);
}

void VBroMemerItem::setMemberInfo(const BroContributorInfo& info)
{
    label_logo->setImageUrl(info.userHeadUrl, info.userId);
    label_name->setElidedText(info.userNickname);
    label_exp->setText(label_exp->text().replace(QLatin1String("%1"), QString::number(info.exp)));
    label_index->setText(info.rank);
    label_title->setStyleSheet(QStringLiteral("background-image: url(%1);background-repeat: no-repeat;")
                                   .arg(VGroupMgr::getRoleIcon(info.memberType, true)));
}

VBrotherUpWidget::VBrotherUpWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    connect(pushButton_bless, &QPushButton::clicked, this, &VBrotherUpWidget::sendGreeting);
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::hide);
}

VBrotherUpWidget::~VBrotherUpWidget()
{
    m_rows.clear();
}

void VBrotherUpWidget::buildForm()
{
    setObjectName(QStringLiteral("VBrotherUpWidget"));
    setWindowTitle(QStringLiteral("VBrotherUpWidget"));
    resize(325, 586);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 325, 518);
    widget->setStyleSheet(QStringLiteral(".QWidget#widget{border-image: url(:/BroGroup/BroGroup/brogroup_up5.png);}"));
    scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(37, 206, 251, 204);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContentsMemer = new QWidget;
    scrollAreaWidgetContentsMemer->setObjectName(QStringLiteral("scrollAreaWidgetContentsMemer"));
    scrollAreaWidgetContentsMemer->setGeometry(0, 0, 251, 204);
    scrollAreaWidgetContentsMemer->setStyleSheet(
        QStringLiteral("QWidget#scrollAreaWidgetContentsMemer{background-color: rgb(23,23,25);}"));
    verticalLayout = new QVBoxLayout(scrollAreaWidgetContentsMemer);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(m_spacer);
    scrollArea->setWidget(scrollAreaWidgetContentsMemer);
    pushButton_bless = new QPushButton(QStringLiteral("发起祝贺词"), widget);
    pushButton_bless->setObjectName(QStringLiteral("pushButton_bless"));
    pushButton_bless->setGeometry(92, 427, 142, 42);
    pushButton_bless->setStyleSheet(
        QStringLiteral("QPushButton{font-size: 16px; font-family: \"微软雅黑\"; border: none;"
                       "border-image: url(:/BroGroup/BroGroup/brogroup_bless.png);}"));
    pushButton_close = new QPushButton(this);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(150, 536, 36, 36);
    pushButton_close->setStyleSheet(QLatin1String(kUpCloseStyle));
}

void VBrotherUpWidget::requestContributingList(const QString& broGroupId, int beforeLevel, int level)
{
    m_broGroupId = broGroupId;
    widget->setStyleSheet(
        QStringLiteral(".QWidget#widget{border-image: url(:/BroGroup/BroGroup/brogroup_up%1.png);}").arg(level));
    // The sheet's rule is cached per widget until it is polished again.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
    const QPointer<VBrotherUpWidget> guard(this);
    BroGroupCmd_getBroGroupContributingList(broGroupId, beforeLevel)
        .then(this,
              [guard](const KxServerResponse& reply) {
                  if (!guard || reply.code != 1 || !reply.pbMsg)
                      return;
                  QList<BroContributorInfo> contributors;
                  int rank = 0;
                  for (const VProtoMsgPtr& entry :
                       reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("contributingList")))
                      contributors.append(contributorOf(entry, ++rank));
                  guard->showContributors(contributors);
              })
        .fail([] {});
}

void VBrotherUpWidget::showContributors(const QList<BroContributorInfo>& contributors)
{
    m_rows.clear();
    verticalLayout->removeItem(m_spacer);
    for (const BroContributorInfo& contributor : contributors) {
        auto* row = new VBroMemerItem;
        row->setMemberInfo(contributor);
        verticalLayout->addWidget(row);
        m_rows.add(row);
    }
    verticalLayout->addItem(m_spacer);
}

void VBrotherUpWidget::sendGreeting()
{
    pushButton_bless->setEnabled(false);
    const QPointer<VBrotherUpWidget> guard(this);
    BroGroupCmd_sendBroGroupGreeting(m_broGroupId)
        .finally([guard] {
            if (guard)
                guard->pushButton_bless->setEnabled(true);
        })
        .fail([] {});
}

void VBrotherUpWidget::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VBrotherUpWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VBrotherUpWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
