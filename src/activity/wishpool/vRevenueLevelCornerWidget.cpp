/*
 * Shows the current room's star value as a short number with the picture of its level, and asks
 * for a web page on a left click. requestStarValue puts the badge to 0, asks the server and hands
 * a successful reply to setRevenueInfo, which sets number, level and picture together so that they
 * agree. The room id is read anew for the request, the check of its reply and the click.
 */
#include "vRevenueLevelCornerWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "vActivityFormLabel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vUiKitRelay.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace {
// The lowest star value of each level.
constexpr std::array<qint64, vRevenueLevelCornerWidget::kLevels> kStarThresholds
    = { 0, 2000, 22000, 122000, 522000, 1522000 };

// The current room's id also serves as the anchor id, both in the star value request and in the
// page's query.
QString badgeRoomId()
{
    return VLiveSession::getInstance()->getCurrentRoomId();
}
} // namespace

vRevenueLevelCornerWidget::vRevenueLevelCornerWidget(QWidget* parent)
    : vCraouselWidgetBase(parent)
{
    setObjectName(QStringLiteral("vRevenueLevelCornerWidget"));
    setWindowTitle(QStringLiteral("vRevenueLevelCornerWidget"));
    resize(78, 32);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame { background: rgba(0,0,0,0.3); border-radius: 4px; }\n"
                                        "#label_text { font-size: 10px; font-weight: 400; color: #FFFFFF; }\n"
                                        "#label_value { font-size: 11px; font-weight: 500; color: #FEFF78; }"));
    layout->addWidget(frame);
    QLabel* text = activityFormLabel(frame, "label_text", QRect(5, 3, 45, 12), QString());
    text->setAlignment(Qt::AlignCenter);
    text->setText(QStringLiteral("星值"));
    m_labelValue = activityFormLabel(frame, "label_value", QRect(3, 16, 49, 16), QString());
    m_labelValue->setAlignment(Qt::AlignCenter);
    m_labelValue->setScaledContents(false);
    m_labelValue->setTextFormat(Qt::PlainText);
    m_labelIcon = activityFormLabel(frame, "label_icon", QRect(49, 5, 24, 22), QString());
    m_labelIcon->setScaledContents(true);
    // The form's design texts until the first value.
    m_labelValue->setText(QStringLiteral("5000"));
    m_labelIcon->setPixmap(QPixmap(QStringLiteral(":/wishPool/WishPool/starLevel/zbrw_icon_lv1.png")));
    // The widget filters its own events, so eventFilter sees a click before the widget's mouse
    // handlers do.
    installEventFilter(this);
}

// From 10000 on the value is given in units of 10000 with one decimal. It is formatted with two
// decimals and the last is cut: 15678 becomes "1.57" and then "1.5w". Rounding to two places can
// still carry over: 19960 becomes "2.00" and then "2.0w".
QString vRevenueLevelCornerWidget::starText(qint64 value)
{
    if (value < 10000)
        return QString::number(value);
    QString text = QString::number(double(value) / 10000.0, 'f', 2);
    text.chop(1);
    return text + QLatin1Char('w');
}

int vRevenueLevelCornerWidget::starLevel(qint64 value)
{
    // Keeps the result from going below 0: for a negative value the first threshold, 0, would
    // already be greater and the loop would return -1.
    if (value <= 0)
        return 0;
    // The first threshold above the value ends the search, and the level before it is the answer.
    // A value equal to a threshold has reached that level: 22000 passes 0, 2000 and 22000, stops
    // at 122000 and gives level 2. The thresholds must stay in ascending order for this.
    for (int level = 0; level < kLevels; ++level) {
        if (kStarThresholds[level] > value)
            return level - 1;
    }
    return kLevels - 1;
}

QString vRevenueLevelCornerWidget::levelPicture(int level)
{
    return QStringLiteral(":/wishPool/WishPool/starLevel/zbrw_icon_lv%1.png").arg(level);
}

void vRevenueLevelCornerWidget::setRevenueInfo(qint64 value)
{
    m_labelValue->setText(starText(value));
    m_level = starLevel(value);
    m_labelIcon->setPixmap(QPixmap(levelPicture(m_level)));
}

QString vRevenueLevelCornerWidget::valueText() const
{
    return m_labelValue->text();
}

// A reply for a room left since the request is not this room's value.
void vRevenueLevelCornerWidget::requestStarValue()
{
    // Clears the former room's value at once; it would otherwise stay visible while the request
    // runs, and after a failure, since the error handler does nothing.
    setRevenueInfo(0);
    const QString anchorId = badgeRoomId();
    ActivityCmd_getSupserStarValue(anchorId).then(
        this,
        [this, anchorId](const KxServerResponse& reply) {
            // pbMsg may be null and is tested before it is read. A reply turned away here leaves
            // the badge as it stands.
            if (anchorId != badgeRoomId() || reply.code != KxResultCode::Success || !reply.pbMsg)
                return;
            setRevenueInfo(reply.pbMsg->intValue(QStringLiteral("data")));
        },
        [] {});
}

// Does not cancel a running request: its reply may still set the value if the room is the same,
// but it does not show the widget again.
void vRevenueLevelCornerWidget::clearPage()
{
    hide();
    setRevenueInfo(0);
}

bool vRevenueLevelCornerWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, as only a mouse event may be read as a QMouseEvent.
    if (watched == this && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The two parts are joined with no separator, so the configured address has to end with
        // its own slash.
        QUrl url(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
                 + QStringLiteral("h5/starLiver/index.html"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("anchorId"), badgeRoomId());
        url.setQuery(query);
        emit vUiKitRelay::getInstance()->sigOpenBrowser(url.toString(), false, false);
    }
    // False lets the event go on to the widget's normal handling, even after a click that was
    // acted on.
    return false;
}
