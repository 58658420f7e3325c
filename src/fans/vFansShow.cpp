/*
 * Shows the fans of one anchor in a hover panel. requestFansTopList remembers the anchor and sends
 * the request; a reply that passes the checks goes to fillRows, which rebuilds the rows, the title
 * count and the button text. A failed request is just logged and leaves the panel's content alone.
 * The panel reports the pointer's entry with WidgetShow and hides itself when the pointer leaves.
 */
#include "vFansShow.h"

#include "FansClubCmd.h"
#include "vBroGroupForms.h"
#include "vFansItemr.h"
#include "VFansPage.h"
#include "VGlobalConfig.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int kFansShowWidth = 290;
constexpr int kFansShowHeight = 336;

QString fansTitle(int count)
{
    return QStringLiteral("粉丝团（%1）").arg(count);
}
} // namespace

vFansShow::vFansShow(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setMouseTracking(true);
    const QString barStyle = VKitStyleFile::read(QStringLiteral("blackScrollbar.qss"));
    // When the style file yields nothing, the scroll bar keeps its default look.
    if (!barStyle.isEmpty())
        scrollArea->verticalScrollBar()->setStyleSheet(barStyle);
    // The button opens the same page whichever of its two texts it shows.
    connect(pushButton_join, &QPushButton::released, this, &vFansShow::openFansPage);
    // An explicit hide keeps a child panel from appearing together with its parent; it needs its
    // own show call.
    hide();
}

vFansShow::~vFansShow()
{
    // Runs while the scroll area and its layout still exist, because the base destructor deletes
    // the child widgets after this body. clearRows depends on that.
    clearRows();
}

// Children from the bottom of the stack to the top.
void vFansShow::buildForm()
{
    setObjectName(QStringLiteral("vFansShow"));
    setWindowTitle(QStringLiteral("Form"));
    resize(kFansShowWidth, kFansShowHeight);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white background from spreading to the child widgets.
    setStyleSheet(QStringLiteral("#vFansShow { background-color: rgb(255, 255, 255); }"));
    vBroGroupForms::label(this, "label_2", QRect(0, 10, kFansShowWidth, 53),
                          QStringLiteral("color: rgb(255, 255, 255); border-radius: 4px;"));
    label_title = vBroGroupForms::label(this, "label_title", QRect(0, 27, kFansShowWidth, 12),
                                        QStringLiteral("font-family: \"微软雅黑\"; font-weight: bold; "
                                                       "background: transparent;"),
                                        fansTitle(100), Qt::AlignCenter);
    vBroGroupForms::label(this, "label_bottom", QRect(0, 275, kFansShowWidth, 60),
                          QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                         "stop:0 #FDEFFF, stop:1 #DEF5FF);"));
    label_name = vBroGroupForms::label(this, "label_name", QRect(17, 285, 100, 15),
                                       QStringLiteral("background: transparent; font-size: 14px;"));
    // Set to plain text so that whatever is put into this label is never read as markup.
    label_name->setTextFormat(Qt::PlainText);
    vBroGroupForms::label(this, "label_4", QRect(20, 310, 160, 16),
                          QStringLiteral("background: transparent; font-size: 11px;"),
                          QStringLiteral("加入粉丝团，成为主播的真爱粉"));
    pushButton_join = new QPushButton(QStringLiteral("加入粉丝团"), this);
    pushButton_join->setObjectName(QStringLiteral("pushButton_join"));
    pushButton_join->setGeometry(194, 285, 84, 39);
    pushButton_join->setCursor(Qt::PointingHandCursor);
    pushButton_join->setStyleSheet(
        QStringLiteral("QPushButton { border-radius: 19px; color: white; font-size: 12px; "
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #C878FF, stop:1 #6C6BFF); }"));
    vBroGroupForms::label(this, "label", QRect(29, 0, 16, 10),
                          QStringLiteral("border-image: url(:/newPanle/icon_bg_sj.png); background: transparent;"));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The list ends at 55 + 220 = 275, exactly where label_bottom begins. With rows of 56 pixels,
    // nearly four fit before scrolling starts.
    scrollArea->setGeometry(0, 55, kFansShowWidth, 220);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, kFansShowWidth, 220);
    auto* rows = new QVBoxLayout(scrollAreaWidgetContents);
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    // The layout is installed before this call, as QScrollArea requires for its content to be
    // visible. The scroll area also takes ownership of the widget, which was created without a
    // parent.
    scrollArea->setWidget(scrollAreaWidgetContents);
}

void vFansShow::requestFansTopList(const QString& anchorId, int limit)
{
    // The latest anchor is stored before sending, and the callback keeps its own copy to compare.
    // If A is asked and then B, A's late reply no longer matches and is dropped. Two requests for
    // the same anchor both fill the panel, and the one arriving last stays.
    m_anchorId = anchorId;
    FansClubCmd_getFansTopList(anchorId, limit)
        .then(this,
              [this, anchorId](const KxServerResponse& reply) {
                  // The checks come before the comparison of anchors, so a bad reply for an
                  // outdated anchor is logged as well. An exception thrown in this callback
                  // rejects the promise and ends in the fail handler.
                  vCheckCode(reply);
                  if (!reply.pbMsg)
                      throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
                  // A reply for an anchor asked before the latest request is dropped.
                  if (anchorId != m_anchorId)
                      return;
                  fillRows(reply, anchorId);
              })
        .fail([] { qInfo() << "获取守护团信息失败"; });
}

void vFansShow::clearRows()
{
    QLayout* layout = scrollAreaWidgetContents->layout();
    for (QWidget* row : qAsConst(m_rows)) {
        // deleteLater keeps the row alive until control returns to the event loop, so it is taken
        // out of the layout now; otherwise old rows would still take up space beside the new ones.
        if (layout)
            layout->removeWidget(row);
        row->deleteLater();
    }
    m_rows.clear();
}

void vFansShow::fillRows(const KxServerResponse& reply, const QString& anchorId)
{
    auto* layout = qobject_cast<QVBoxLayout*>(scrollAreaWidgetContents->layout());
    if (!layout)
        layout = new QVBoxLayout(scrollAreaWidgetContents);
    // The old rows go even when the new reply has no entries, so an empty reply leaves an empty
    // list and a count of 0.
    clearRows();
    // An absent flag reads true, as every flag of these replies.
    const bool isFans = reply.pbMsg->boolValue(QStringLiteral("isFans"), true);
    const QList<VProtoMsgPtr> entries = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("vo"));
    for (const VProtoMsgPtr& entry : entries) {
        auto* row = new vFansItemr(scrollAreaWidgetContents);
        row->setCursor(Qt::PointingHandCursor);
        row->setFansData(entry);
        layout->addWidget(row);
        m_rows.append(row);
    }
    if (!entries.isEmpty()) {
        // Created once and reused. It takes the free height below the rows, so a short list stays
        // at the top instead of being spread over the area.
        if (!m_spacer)
            m_spacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
        // After an earlier fill the spacer is still in the layout, ahead of the rows just added.
        // Removing and adding it again moves it to the end; on the first fill the removal finds
        // nothing. The layout owns it while it is inside.
        layout->removeItem(m_spacer);
        layout->addItem(m_spacer);
    }
    // Counts the rows in the list, so the number cannot exceed what the reply delivered.
    label_title->setText(fansTitle(m_rows.size()));
    // The anchor counts as a member of their own club, so they see the view text even when isFans
    // is false.
    const bool member = isFans || VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == anchorId;
    pushButton_join->setText(member ? QStringLiteral("查看粉丝团") : QStringLiteral("加入粉丝团"));
}

void vFansShow::openFansPage()
{
    VLiveSession::pages().openBrowserSetWidth(VFansPage::address().toString(QUrl::FullyEncoded), VFansPage::kWidth,
                                              true, false);
}

QString vFansShow::titleText() const
{
    return label_title->text();
}
QString vFansShow::joinText() const
{
    return pushButton_join->text();
}

void vFansShow::setArrowX(int x)
{
    Q_UNUSED(x)
}

void vFansShow::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press stops it from travelling on to the parent widget.
    event->accept();
}

void vFansShow::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}

void vFansShow::leaveEvent(QEvent* event)
{
    // Moving onto a child such as a row or the button is not a leave for the panel, so it stays
    // open while the pointer is inside.
    hide();
    QWidget::leaveEvent(event);
}
