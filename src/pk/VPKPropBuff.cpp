#include "VPKPropBuff.h"

#include "WidgetFlash.h"

#include <QColor>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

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
    const QString arrowFormat = QStringLiteral(":/gift/gift/%1");
    if (text == QLatin1String("10%"))
        return {arrowFormat.arg(QStringLiteral("yypk_jiacheng10_arrow.png")), QStringLiteral("yypkbuff10"),
                QColor(64, 226, 255, 255)};
    if (text == QLatin1String("20%"))
        return {arrowFormat.arg(QStringLiteral("yypk_jiacheng20_arrow.png")), QStringLiteral("yypkbuff20"),
                QColor(254, 221, 58, 255)};
    return {QString(), QString(), QColor(Qt::transparent)};
}

} // namespace

VPKPropBuff::VPKPropBuff(QWidget* parent)
    : QWidget(parent)
    , m_secondTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("VPKPropBuff"));
    setWindowTitle(QStringLiteral("VPKPropBuff"));
    resize(94, 23);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(m_bg);

    m_arrow = new QLabel(m_bg);
    m_arrow->setObjectName(QStringLiteral("label_arrow"));
    m_arrow->setGeometry(3, 6, 12, 12);
    m_arrow->setScaledContents(true);
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arrow->setTextFormat(Qt::PlainText);
    m_arc = new QWidget(m_bg);
    m_arc->setObjectName(QStringLiteral("widget_arc"));
    m_arc->setGeometry(0, 3, 18, 18);
    m_percent = new WidgetFlash(m_bg);
    m_percent->setObjectName(QStringLiteral("widget_percent"));
    m_percent->setGeometry(1, 0, 17, 8);
    m_second = new QLabel(m_bg);
    m_second->setObjectName(QStringLiteral("label_second"));
    m_second->setGeometry(0, 16, 18, 8);
    m_second->setAlignment(Qt::AlignCenter);
    m_second->setTextFormat(Qt::PlainText);
    m_second->setStyleSheet(
        QStringLiteral("#label_second\n{\n\tfont-size: 8px;\n\tfont-family: 微软雅黑;\n\tcolor: #FFFFFF;\n}"));

    m_secondTimer->setInterval(1000);
    m_secondTimer->setTimerType(Qt::PreciseTimer);
    connect(m_secondTimer, &QTimer::timeout, this, &VPKPropBuff::sltTimerSecondTimeout);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_arc->installEventFilter(this);
    resetBuff();
}

void VPKPropBuff::setBuff(const QDateTime& endTime, const QString& text)
{
    m_buffText = text;
    if (!endTime.isValid()) {
        closeBuff();
        return;
    }
    const int seconds = int(QDateTime::currentDateTime().secsTo(endTime));
    if (seconds <= 0 || text.isEmpty()) {
        closeBuff();
        return;
    }
    const PropBuffKind kind = propBuffKind(text);
    if (kind.flash.isEmpty())
        qInfo() << QStringLiteral("unknown bufferText:%1 propCountDown:%2").arg(text).arg(seconds);
    m_arrow->setPixmap(kind.arrow.isEmpty() ? QPixmap() : QPixmap(kind.arrow));
    if (kind.flash.isEmpty())
        m_percent->stopFlash();
    else
        m_percent->playFlash(kind.flash, QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), kind.flash), 0.26f,
                             0);
    m_remainSeconds = seconds;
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
    return qBound(0, m_remainSeconds, 60) * 360 / 60;
}

QColor VPKPropBuff::ringColour(const QString& text)
{
    return propBuffKind(text).ring;
}

void VPKPropBuff::sltTimerSecondTimeout()
{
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
    if (watched == m_arc && event->type() == QEvent::Paint)
        paintRing();
    return QWidget::eventFilter(watched, event);
}

void VPKPropBuff::paintRing()
{
    QPainter painter(m_arc);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ringColour(m_buffText));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawArc(m_arc->rect(), 90 * 16, -ringSweep() * 16);
    painter.restore();
}
