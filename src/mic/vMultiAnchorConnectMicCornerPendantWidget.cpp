/*
 * Builds a pendant of three stacked rows, for title, value and bomb value, and lets the setters
 * change texts, badge and visibility in place. Object names tie the widgets to one shared style
 * sheet, while the title label carries a sheet of its own for the badge, which setTitle() and
 * setTitleStyle() both write, so the later call decides. setTitle() also stores the user id that
 * eventFilter() needs to open the user panel on a click.
 */
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "VLiveSession.h"
#include "VPagePort.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Picture names in badge order: position 0 is "one" and position 2 is "three". setTitleStyle()
// indexes this list, so its order and its length of three matter there.
const QStringList& seatBadgeNames()
{
    static const QStringList names { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") };
    return names;
}

// These are bare declarations without a selector, so they hold just for the label that gets them.
// The left padding keeps the text clear of the badge drawn at its left edge.
QString seatBadgeStyle(const QString& name)
{
    return QStringLiteral("background-image: url(:/pk/pk/multiAnchorConnectMic/%1.png);background-repeat: "
                          "no-repeat;background-position: center left;padding-left:20px;padding-right:8px;")
        .arg(name);
}

// The video's own background colour stays out of the pendant.
const char* const kPendantStyle
    = "QWidget{background-color:transparent;}"
      "QLabel{font-size:12px;font-weight:400;color:#FFFFFF;background:transparent;}"
      "#widget_title{background-color:rgba(0,0,0,0.38);border-radius:8px;}"
      "#pushButton_exit{background-color:rgba(255,255,255,0.88);border-radius:8px;border:none;font-size:10px;"
      "color:#000000;padding:1px 6px;}"
      "#widget_value,#widget_bombValue{border-image:url(:/pk/pk/multiAnchorConnectMic/transparent_bg.png);}"
      "#label_value{background-image:url(:/pk/pk/multiAnchorConnectMic/icon_axz.png);background-repeat:no-repeat;"
      "background-position:center left;padding-left:19px;padding-right:6px;}"
      "#label_bombValue{background-image:url(:/pk/pk/multiAnchorConnectMic/icon_zhadan.png);"
      "background-repeat:no-repeat;background-position:center left;padding-left:19px;padding-right:6px;}";

// The name has to match a selector in kPendantStyle for the label to get its icon. Plain text
// keeps a nickname such as "<b>x</b>" from being rendered as markup. The label has no parent until
// pendantRow() puts it into a layout.
QLabel* pendantLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A row of the pendant around its widgets, as wide as they are.
QWidget* pendantRow(const QString& name, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    // Has the row paint the background that the style sheet gives it by object name.
    row->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(6);
    // The layout is already installed on the row, so adding a widget also makes the row its parent
    // and owner.
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

} // namespace

vMultiAnchorConnectMicCornerPendantWidget::vMultiAnchorConnectMicCornerPendantWidget(QWidget* parent)
    : QWidget(parent)
{
    resize(236, 78);
    setStyleSheet(QLatin1String(kPendantStyle));
    m_labelTitle = pendantLabel(QStringLiteral("label_title"), QStringLiteral("房间主播"));
    // The label's own sheet is combined with the pendant's, so swapping the badge later leaves
    // font size and colour as kPendantStyle sets them.
    m_labelTitle->setStyleSheet(seatBadgeStyle(seatBadgeNames().first()));
    m_pushButtonExit = new QPushButton(QStringLiteral("退出"));
    m_pushButtonExit->setObjectName(QStringLiteral("pushButton_exit"));
    m_widgetTitle = pendantRow(QStringLiteral("widget_title"), { m_labelTitle, m_pushButtonExit });
    m_labelValue = pendantLabel(QStringLiteral("label_value"), QStringLiteral("456756"));
    m_widgetValue = pendantRow(QStringLiteral("widget_value"), { m_labelValue });
    m_labelBombValue = pendantLabel(QStringLiteral("label_bombValue"), QStringLiteral("10"));
    m_widgetBombValue = pendantRow(QStringLiteral("widget_bombValue"), { m_labelBombValue });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 0, 0);
    layout->setSpacing(6);
    // Left alignment keeps each row at the width of its content instead of stretching its
    // background across the pendant.
    for (QWidget* row : { m_widgetTitle, m_widgetValue, m_widgetBombValue })
        layout->addWidget(row, 0, Qt::AlignLeft);
    // Takes up the spare height, so the rows stay together at the top, also when one of them is
    // hidden.
    layout->addStretch();
    // QLabel has no clicked signal, so mouse releases on the title are caught in eventFilter().
    m_labelTitle->installEventFilter(this);
}

// An empty user id is accepted and turns the click on the title off. For index 0, or 3 and above,
// the badge stays as it was.
void vMultiAnchorConnectMicCornerPendantWidget::setTitle(int index, const QString& userId, const QString& title)
{
    m_userId = userId;
    m_labelTitle->setText(title);
    if (index > 0 && index < seatBadgeNames().size())
        m_labelTitle->setStyleSheet(seatBadgeStyle(seatBadgeNames().first()));
}

// Seat 3 gives index 2 and so "three"; seat 1, 0 or 7 falls back to index 0, which keeps at()
// within the list.
void vMultiAnchorConnectMicCornerPendantWidget::setTitleStyle(int seatNo)
{
    const int index = (seatNo == 2 || seatNo == 3) ? seatNo - 1 : 0;
    m_labelTitle->setStyleSheet(seatBadgeStyle(seatBadgeNames().at(index)));
}

void vMultiAnchorConnectMicCornerPendantWidget::setValue(const QString& text)
{
    m_labelValue->setText(text);
}

void vMultiAnchorConnectMicCornerPendantWidget::setBombValue(const QString& text)
{
    m_labelBombValue->setText(text);
}

// The row is hidden along with the label because it carries a background of its own, which would
// otherwise stay as an empty box.
void vMultiAnchorConnectMicCornerPendantWidget::setBombVisible(bool visible)
{
    m_labelBombValue->setVisible(visible);
    m_widgetBombValue->setVisible(visible);
}

void vMultiAnchorConnectMicCornerPendantWidget::setExitVisible(bool visible)
{
    m_pushButtonExit->setVisible(visible);
}

QString vMultiAnchorConnectMicCornerPendantWidget::titleText() const
{
    return m_labelTitle->text();
}

QString vMultiAnchorConnectMicCornerPendantWidget::titleStyleSheet() const
{
    return m_labelTitle->styleSheet();
}

// Acts on a left button release over the title, and just when a user id is set. The event is still
// handed to the base class, so the label goes on to handle it as usual.
bool vMultiAnchorConnectMicCornerPendantWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_labelTitle && !m_userId.isEmpty() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        VLiveSession::pages().showUserInfoPanel(m_userId, false);
    return QWidget::eventFilter(watched, event);
}
