/*
 * Shows one live member as a small fixed-size cell and reports a mouse press with the member's
 * room id. The record is kept as a QVariant and unpacked through liveInfoOf whenever a field is
 * needed. The constructor builds the child widgets before showInfo fills them, and updateInfo
 * later reuses the same cell for another record.
 */
#include "VLiveMemerItem.h"

#include "StuLiveRoomInfo.h"
#include "vBroGroupForms.h"
#include "VImageLabel.h"
#include "WidgetFlash.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace {
// A variant that holds something else yields a default record, so callers read default fields and
// need no check of their own.
StuLiveRoomInfo liveInfoOf(const QVariant& value)
{
    return value.canConvert<StuLiveRoomInfo>() ? value.value<StuLiveRoomInfo>() : StuLiveRoomInfo();
}
} // namespace

VLiveMemerItem::VLiveMemerItem(const QVariant& info, QWidget* parent)
    : QWidget(parent)
    , m_info(info)
{
    buildForm();
    installEventFilter(this);
    showInfo();
    widget_flash->playFlash(QStringLiteral("yuanjiaozhibo"),
                            QStringLiteral("%1/flash/yuanjiaozhibo").arg(QStringLiteral("ui/")), 0.5F, 0);
}

void VLiveMemerItem::buildForm()
{
    setObjectName(QStringLiteral("VLiveMemerItem"));
    // The column stacks these cells without spacing, so five of them take 180 pixels of height.
    setFixedSize(148, 36);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    // Hover events make the widget repaint when the mouse enters or leaves, which the hover rule
    // in the style sheet below needs.
    widget->setAttribute(Qt::WA_Hover);
    grid->addWidget(widget, 0, 0);
    label_logo = new VImageLabel(widget);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setGeometry(10, 4, 28, 28);
    label_logo->setFixedSize(28, 28);
    label = vBroGroupForms::label(widget, "label", QRect(54, 0, 90, 21), QString());
    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(QFont::Normal);
    // Must agree with the 9px in the style sheet: showInfo shortens the name by this label's font
    // metrics, and a different size would put the ellipsis in the wrong place.
    font.setPixelSize(9);
    label->setFont(font);
    // A nickname that contains markup is shown letter by letter and not rendered.
    label->setTextFormat(Qt::PlainText);
    label_live = vBroGroupForms::label(widget, "label_live", QRect(54, 20, 36, 10), QString(), QStringLiteral("LIVE"),
                                       Qt::AlignRight | Qt::AlignVCenter);
    widget_flash = new WidgetFlash(widget);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(58, 20, 10, 10);
    widget_flash->setMinimumSize(10, 10);
    widget_flash->setMaximumSize(16, 16);
    setStyleSheet(QStringLiteral(
        "QWidget#widget{background-color: rgb(58, 58, 60);}"
        "QWidget#widget:hover{background-color: rgb(48, 48, 52);}"
        "QLabel#label{font-size: 9px; color: white; font-family: \"微软雅黑\";}"
        "QLabel#label_live{background-color: #FF3CAE; border-radius: 4px; color: white; font-size: 8px;"
        "font-family: \"微软雅黑\"; padding-top: 0px; padding-right: 3px; padding-bottom: 2px; padding-left: 0px;}"));
}

void VLiveMemerItem::updateInfo(const QVariant& info, bool keepSame)
{
    // Only the user id is compared. On a match the stored record stays too, and the avatar isn't
    // requested again.
    if (keepSame && liveInfoOf(info).userId == liveInfoOf(m_info).userId)
        return;
    m_info = info;
    showInfo();
}

void VLiveMemerItem::showInfo()
{
    const StuLiveRoomInfo live = liveInfoOf(m_info);
    label->setText(
        label->fontMetrics().elidedText(live.nickName, Qt::ElideRight, label->width(), Qt::TextShowMnemonic));
    label_logo->setImageUrl(live.headUrl, live.imageKey);
}

bool VLiveMemerItem::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button counts. A press that a child ignores, as a plain label does, travels up to
    // the cell and is caught here; returning true stops it from going on to the parent.
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        emit sigClicked(liveInfoOf(m_info).roomId);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
