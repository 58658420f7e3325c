/*
 * Runs the countdown of one bonus and hides the badge when it ends. setBuff turns the end time
 * into whole seconds and picks the look from the text; after that the one-second timer drives
 * showSeconds until nothing is left and closeBuff runs. The ring is painted from the event filter
 * on m_arc, using the same m_remainSeconds and m_buffText that the countdown keeps.
 * m_remainSeconds is already one lower than the number on display.
 */
#include "VPKPropBuff.h"

#include "ui_VPKPropBuff.h"
#include "WidgetFlash.h"

#include <QColor>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QTimer>

namespace {

struct PropBuffKind
{
    QString arrow;
    QString flash;
    QColor ring;
};

// The look of a bonus by its exact text; an unknown text has none.
PropBuffKind propBuffKind(const QString& text)
{
    // The text must match exactly: "10%" is known, while "10" or "10 %" falls through to the empty
    // look with its transparent ring.
    const QString arrowFormat = QStringLiteral(":/gift/gift/%1");
    if (text == QLatin1String("10%"))
        return { arrowFormat.arg(QStringLiteral("yypk_jiacheng10_arrow.png")), QStringLiteral("yypkbuff10"),
                 QColor(64, 226, 255, 255) };
    if (text == QLatin1String("20%"))
        return { arrowFormat.arg(QStringLiteral("yypk_jiacheng20_arrow.png")), QStringLiteral("yypkbuff20"),
                 QColor(254, 221, 58, 255) };
    return { QString(), QString(), QColor(Qt::transparent) };
}

} // namespace

VPKPropBuff::VPKPropBuff(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKPropBuff>())
    , m_secondTimer(new QTimer(this))
{
    ui->setupUi(this);
    m_bg = ui->widget_bg;
    m_arrow = ui->label_arrow;
    m_arc = ui->widget_arc;
    m_percent = ui->widget_percent;
    m_second = ui->label_second;

    m_secondTimer->setInterval(1000);
    // A coarse timer may be off by some five percent, which would show in a countdown by seconds.
    m_secondTimer->setTimerType(Qt::PreciseTimer);
    connect(m_secondTimer, &QTimer::timeout, this, &VPKPropBuff::sltTimerSecondTimeout);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_arc->installEventFilter(this);
    // Uses the label, animation and timer pointers, so it has to come after they are set.
    resetBuff();
}

VPKPropBuff::~VPKPropBuff() = default;

void VPKPropBuff::setBuff(const QDateTime& endTime, const QString& text)
{
    m_buffText = text;
    if (!endTime.isValid()) {
        closeBuff();
        return;
    }
    // Whole seconds only: an end time less than a second ahead counts as 0 and ends the bonus.
    const int seconds = int(QDateTime::currentDateTime().secsTo(endTime));
    if (seconds <= 0 || text.isEmpty()) {
        closeBuff();
        return;
    }
    const PropBuffKind kind = propBuffKind(text);
    if (kind.flash.isEmpty())
        qInfo().noquote() << QStringLiteral("unknown bufferText:%1 propCountDown:%2").arg(text).arg(seconds);
    m_arrow->setPixmap(kind.arrow.isEmpty() ? QPixmap() : QPixmap(kind.arrow));
    // An unknown text still counts down, but without arrow or animation; stopping here removes the
    // animation of a bonus it replaces.
    if (kind.flash.isEmpty())
        m_percent->stopFlash();
    else
        m_percent->playFlash(kind.flash, QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), kind.flash), 0.26f,
                             0);
    m_remainSeconds = seconds;
    // Restarts a running timer, so after a refresh the first number also stays for a full second.
    m_secondTimer->start();
    showSeconds();
}

void VPKPropBuff::resetBuff()
{
    m_arrow->setPixmap(QPixmap());
    m_percent->stopFlash();
    m_second->setText(QString());
    m_secondTimer->stop();
    m_remainSeconds = 0;
    m_buffText.clear();
}

void VPKPropBuff::closeBuff()
{
    resetBuff();
    hide();
}

QString VPKPropBuff::secondsText() const
{
    return m_second->text();
}

bool VPKPropBuff::isCounting() const
{
    return m_secondTimer->isActive();
}

int VPKPropBuff::ringSweep() const
{
    // With 30 seconds left this is 180 degrees; from 60 upwards it stays at 360, and a negative
    // rest counts as 0.
    return qBound(0, m_remainSeconds, 60) * 360 / 60;
}

QColor VPKPropBuff::ringColour(const QString& text)
{
    return propBuffKind(text).ring;
}

void VPKPropBuff::sltTimerSecondTimeout()
{
    // With three seconds, setBuff shows "3s", two ticks show "2s" and "1s", and the third tick
    // finds 0 and closes.
    if (m_remainSeconds > 0)
        showSeconds();
    else
        closeBuff();
}

// The seconds text, then one second less for the ring.
void VPKPropBuff::showSeconds()
{
    m_second->setText(QStringLiteral("%1s").arg(m_remainSeconds));
    --m_remainSeconds;
    show();
}

bool VPKPropBuff::eventFilter(QObject* watched, QEvent* event)
{
    // Painting on m_arc from outside is allowed only while it handles its own paint event. The
    // event is passed on afterwards, so the widget's own painting still follows.
    if (watched == m_arc && event->type() == QEvent::Paint)
        paintRing();
    return QWidget::eventFilter(watched, event);
}

void VPKPropBuff::paintRing()
{
    QPainter painter(m_arc);
    painter.save();
    QPen pen(ringColour(m_buffText));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree. The arc starts at twelve o'clock and the negative
    // sweep runs clockwise.
    painter.drawArc(m_arc->rect(), 90 * 16, -ringSweep() * 16);
    painter.restore();
}
