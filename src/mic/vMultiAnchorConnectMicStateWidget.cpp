/*
 * Drives the bar from two inputs: the seconds left, which are stored without redrawing, and the
 * state, whose changes start or stop a one-second timer. The seconds have to be set before
 * setState(), because a countdown that starts there shows them at once. Each tick then lowers the
 * count and redraws the time, while title, icon and background change just with the state. Two
 * flags, for the waiting display of state 2 and for the ten-second signal, stay set until reset().
 */
#include "vMultiAnchorConnectMicStateWidget.h"

#include "vMultiAnchorMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

namespace {

// The position is the type given to setState(): 0 takes the first icon, 1 the second.
const QStringList& stateKindIcons()
{
    static const QStringList icons { QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_xl_small.png"),
                                     QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_jgch_small.png") };
    return icons;
}

// Negative seconds show as 00:00. For 890 seconds, 890 / 60 is 14 and 890 % 60 is 50, giving
// 14:50. Minutes wrap at the hour, so 3600 also shows 00:00.
QString stateClock(int seconds)
{
    const int shown = qMax(0, seconds);
    return QStringLiteral("%1:%2")
        .arg((shown / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(shown % 60, 2, 10, QLatin1Char('0'));
}

QLabel* stateLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Titles come from outside, so they are shown literally and not taken as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The timer has a parent and is also held by a shared pointer. The member is destroyed before the
// QObject base deletes its children, and the dying timer takes itself off the child list, so it is
// deleted once.
vMultiAnchorConnectMicStateWidget::vMultiAnchorConnectMicStateWidget(QWidget* parent)
    : QWidget(parent)
    , m_countdown(QSharedPointer<QTimer>::create(this))
{
    resize(161, 28);
    setMinimumSize(161, 28);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setAttribute(Qt::WA_StyledBackground);
    m_labelIcon = new QLabel(m_widget);
    m_labelIcon->setObjectName(QStringLiteral("label_icon"));
    m_labelIcon->setFixedSize(27, 20);
    m_labelIcon->setScaledContents(true);
    m_labelIcon->setPixmap(QPixmap(stateKindIcons().first()));
    m_labelTitle = stateLabel(m_widget, QStringLiteral("label_title"), QStringLiteral("趣味唠嗑"));
    m_labelTime = stateLabel(m_widget, QStringLiteral("label_time"), QStringLiteral("14:50"));
    auto* row = new QHBoxLayout(m_widget);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    row->addStretch();
    row->addWidget(m_labelIcon);
    row->addWidget(m_labelTitle);
    row->addWidget(m_labelTime);
    row->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widget);
    setStyleSheet(QStringLiteral("QLabel{font-size:12px;font-weight:600;color:#FFFFFF;background:transparent;}"));
    // Replaces the sample texts and icon set above with the waiting title before the bar is first
    // shown.
    reset();
    m_countdown->setInterval(1000);
    m_countdown->setTimerType(Qt::PreciseTimer);
    connect(m_countdown.data(), &QTimer::timeout, this, &vMultiAnchorConnectMicStateWidget::sltTimeout);
}

// State -1 lies outside 1 to 4, so whichever valid state comes next counts as a change. Type,
// title and seconds left are kept; a new countdown needs fresh seconds from setLeftSeconds().
void vMultiAnchorConnectMicStateWidget::reset()
{
    m_labelTitle->setText(QStringLiteral("即将开始"));
    m_labelTime->clear();
    m_labelIcon->clear();
    m_countdown->stop();
    m_flashed = false;
    m_startShown = false;
    m_state = -1;
    m_labelIcon->hide();
    m_labelTime->hide();
}

bool vMultiAnchorConnectMicStateWidget::countdownRunning() const
{
    return m_countdown->isActive();
}

void vMultiAnchorConnectMicStateWidget::setState(int type, const QString& title, int state)
{
    m_type = type;
    m_title = title;
    // A repeated state or one outside 1 to 4 changes neither timer nor labels, so repeated updates
    // don't disturb a running countdown.
    if (state >= 1 && state <= 4 && state != m_state) {
        m_state = state;
        switch (state) {
        case 1:
            m_countdown->stop();
            showWaiting();
            break;
        case 2:
            m_countdown->stop();
            // The flag lets state 2 switch to the waiting display once between two resets.
            if (!m_startShown) {
                m_startShown = true;
                showWaiting();
            }
            break;
        case 3:
            if (!m_startShown && !m_countdown->isActive())
                startCountdown();
            break;
        default:
            startCountdown();
            break;
        }
    }
    // Reached for whatever state was passed, so a hidden bar comes back with the next call even if
    // the state was repeated or out of range.
    if (isHidden())
        show();
}

void vMultiAnchorConnectMicStateWidget::sltTimeout()
{
    // Started without seconds left, it counts on below 0, shown as 00:00.
    --m_leftSeconds;
    showTime();
    // Testing for 10 or less, not exactly 10, also covers a countdown that starts lower: set to 8,
    // it signals on the first tick, at 7. The flag then keeps the following ticks quiet.
    if (m_type == 1 && m_state == 3 && !m_flashed && m_leftSeconds <= 10) {
        m_flashed = true;
        emit sigTenSFlash();
    }
    if (m_leftSeconds == 0)
        m_countdown->stop();
}

void vMultiAnchorConnectMicStateWidget::setBackground(const QString& picture)
{
    // The selector is the object name, so the picture stays on this widget and isn't inherited by
    // the labels inside it.
    m_widget->setStyleSheet(QStringLiteral("#widget{border-image:url(%1);background-color:transparent;}").arg(picture));
}

void vMultiAnchorConnectMicStateWidget::showWaiting()
{
    m_labelTitle->setText(QStringLiteral("即将开始"));
    m_labelTime->hide();
    setBackground(QStringLiteral(":/pk/pk/multiAnchorConnectMic/is_about_to_begin_bg.png"));
}

// A timer already running isn't restarted, so moving to state 4 keeps its rhythm and merely
// changes what is shown. The start has to come before refresh(), which does nothing while the
// timer is stopped.
void vMultiAnchorConnectMicStateWidget::startCountdown()
{
    if (!m_countdown->isActive())
        m_countdown->start();
    refresh();
}

void vMultiAnchorConnectMicStateWidget::refresh()
{
    if (!m_countdown->isActive())
        return;
    showTime();
    if (m_state == 4) {
        m_labelTitle->setText(QStringLiteral("结果展示"));
        m_labelIcon->hide();
    } else {
        // The drum-and-flower game has a fixed title. Other titles of five or more characters keep
        // three: "ABCDE" becomes "ABC..", while "ABCD" is shown whole.
        QString title = m_title;
        if (vMultiAnchorMgr::instance()->isDrumFlowerGame())
            title = QStringLiteral("击鼓传花");
        else if (title.size() >= 5)
            title = title.left(3) + QStringLiteral("..");
        m_labelTitle->setText(title);
        // Guards the at() below, as there are icons for types 0 and 1 alone. Another type leaves
        // the icon as it was.
        if (m_type == 0 || m_type == 1) {
            m_labelIcon->setPixmap(QPixmap(stateKindIcons().at(m_type)));
            m_labelIcon->show();
        }
    }
    m_labelTime->show();
    setBackground(QStringLiteral(":/pk/pk/multiAnchorConnectMic/other_bg.png"));
}

void vMultiAnchorConnectMicStateWidget::showTime()
{
    m_labelTime->setText(stateClock(m_leftSeconds));
}
