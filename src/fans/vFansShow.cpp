#include "vFansShow.h"

#include "FansClubCmd.h"
#include "VGlobalConfig.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kFansShowWidth = 290;
constexpr int kFansShowHeight = 336;

QLabel* fansRow(QWidget* parent, const VProtoMsgPtr& entry)
{
    auto* row = new QLabel(parent);
    row->setTextFormat(Qt::PlainText);
    row->setFixedHeight(36);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("padding-left: 17px; font-size: 13px; color: #333333;"));
    row->setText(QStringLiteral("%1    Lv.%2").arg(entry->stringValue(QStringLiteral("nickName")))
                     .arg(entry->intValue(QStringLiteral("level"))));
    return row;
}

} // namespace

vFansShow::vFansShow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vFansShow"));
    setFixedSize(kFansShowWidth, kFansShowHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#vFansShow { background-color: rgb(255, 255, 255); border-radius: 4px; }"));
    m_title = new QLabel(QStringLiteral("粉丝团（100）"), this);
    m_title->setGeometry(0, 27, kFansShowWidth, 14);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-weight: bold; background: transparent;"));
    auto* area = new QScrollArea(this);
    area->setGeometry(0, 55, kFansShowWidth, 220);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto* contents = new QWidget(area);
    m_rowsLayout = new QVBoxLayout(contents);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->addStretch();
    area->setWidget(contents);
    auto* bottom = new QLabel(this);
    bottom->setGeometry(0, 275, kFansShowWidth, 60);
    bottom->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FDEFFF, stop:1 #DEF5FF);"));
    auto* hint = new QLabel(QStringLiteral("加入粉丝团，成为主播的真爱粉"), this);
    hint->setGeometry(20, 310, 160, 16);
    hint->setStyleSheet(QStringLiteral("background: transparent; font-size: 11px;"));
    m_join = new QPushButton(QStringLiteral("加入粉丝团"), this);
    m_join->setGeometry(194, 285, 84, 39);
    m_join->setCursor(Qt::PointingHandCursor);
    m_join->setStyleSheet(QStringLiteral(
        "QPushButton { border-radius: 19px; color: white; font-size: 12px; "
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #C878FF, stop:1 #6C6BFF); }"));
    hide();
}

void vFansShow::requestFansTopList(const QString& anchorId, int limit)
{
    qInfo() << "vFansShow::requestFansTopList" << anchorId << limit;
    FansClubCmd_getFansTopList(anchorId, limit)
        .then(this, [this, anchorId](const KxServerResponse& reply) {
            vCheckCode(reply);
            if (!reply.pbMsg)
                throw KxPromiseError(QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code), reply.code);
            fillRows(reply, anchorId);
        })
        .fail([] { qInfo() << "获取守护团信息失败"; });
}

void vFansShow::fillRows(const KxServerResponse& reply, const QString& anchorId)
{
    for (QWidget* row : qAsConst(m_rows)) {
        m_rowsLayout->removeWidget(row);
        row->deleteLater();
    }
    m_rows.clear();
    QWidget* contents = m_rowsLayout->parentWidget();
    const QList<VProtoMsgPtr> entries = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("vo"));
    for (const VProtoMsgPtr& entry : entries) {
        if (!entry)
            continue;
        QLabel* row = fansRow(contents, entry);
        m_rowsLayout->insertWidget(m_rows.size(), row);
        m_rows.append(row);
    }
    m_title->setText(QStringLiteral("粉丝团（%1）").arg(m_rows.size()));
    const bool member = reply.pbMsg->boolValue(QStringLiteral("isFans"))
        || VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == anchorId;
    m_join->setText(member ? QStringLiteral("查看粉丝团") : QStringLiteral("加入粉丝团"));
}

QString vFansShow::titleText() const { return m_title->text(); }
QString vFansShow::joinText() const { return m_join->text(); }

void vFansShow::setArrowX(int x)
{
    Q_UNUSED(x)
}

void vFansShow::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    emit WidgetShow();
}
