/*
 * Frames the group panel in a scrollable, frameless window and steers when it is shown. There are
 * two ways in: sigBroGroupMain runs initDate with a group id, while requestBaseData first asks the
 * server for the viewer's group and goes on to initDate only if the reply has a message. The close
 * button, the panel's sigCloseParent and the session's sigBroGroupClose all lead to
 * QWidget::close.
 */
#include "vBrothersPrinciPal.h"

#include "BroGroupCmd.h"
#include "vBroGroupPages.h"
#include "vBrothersPrinciPalWidget.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Over the room window's middle column.
const QPoint kHomeOffset(384, 71);
} // namespace

vBrothersPrinciPal* vBrothersPrinciPal::getInstance()
{
    // Constructor and destructor are private, so the instance is made through VInstanceOwner, the
    // class's friend.
    return VInstanceOwner::instance<vBrothersPrinciPal>();
}

vBrothersPrinciPal::vBrothersPrinciPal()
{
    setObjectName(QStringLiteral("vBrothersPrinciPal"));
    resize(505, 729);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(0, 0, 505, 729);
    scrollArea->setMaximumSize(16777215, 729);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 505, 1273);
    scrollAreaWidgetContents->setMaximumSize(511, 16777215);
    scrollAreaWidgetContents->setStyleSheet(QStringLiteral("background-color: rgba(16, 15, 13, 1);"));
    auto* verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget = new vBrothersPrinciPalWidget(scrollAreaWidgetContents);
    // Holds the panel at full height although the scroll area may resize its contents: 1273 - 729
    // = 544 pixels lie outside the view and are reached by scrolling, with both bars switched off.
    widget->setMinimumSize(505, 1273);
    widget->setStyleSheet(QStringLiteral("background-color: rgba(16, 15, 13, 1);"));
    verticalLayout_2->addWidget(widget);
    scrollArea->setWidget(scrollAreaWidgetContents);
    // Created after the scroll area and therefore stacked above it; it stays in place while the
    // panel scrolls beneath.
    pushButton = new QPushButton(this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(467, 4, 32, 32);
    pushButton->setCursor(Qt::PointingHandCursor);
    pushButton->setStyleSheet(QStringLiteral("border-image: url(:/Brothers/Activity/brothers/broClose.png);"));

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    scrollArea->setFrameShape(QFrame::NoFrame);
    connect(pushButton, &QPushButton::released, this, &QWidget::close);
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigBroGroupMain, this, &vBrothersPrinciPal::initDate);
    connect(widget, &vBrothersPrinciPalWidget::sigCloseParent, this, &QWidget::close);
    connect(session, &VLiveSession::sigBroGroupClose, this, &QWidget::close);
    // Placed once, at construction, and only if there is a room window: one at (100, 50) puts this
    // window at (484, 121).
    if (QWidget* room = VLiveSession::pages().roomWindow())
        move(room->pos() + kHomeOffset);
}

vBrothersPrinciPal::~vBrothersPrinciPal() = default;

void vBrothersPrinciPal::initDate(QString broGroupId, QString userId)
{
    // The load runs on after show(), so until the reply arrives the window shows what the panel
    // held before.
    widget->initDate(broGroupId, userId);
    show();
}

void vBrothersPrinciPal::requestBaseData()
{
    BroGroupCmd_getBroGroupBaseData()
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  // A message in the reply stands for a group of the viewer's own; without one the
                  // ranking page opens and this window is hidden.
                  if (reply.pbMsg) {
                      initDate(reply.pbMsg->stringValue(QStringLiteral("broGroupId")), QString());
                      return;
                  }
                  vBroGroupPages::openPage(vBroGroupPages::rankingPage());
                  hide();
              })
        .fail([] {});
}
