/*
 * Gives countdown boxes free functions for their animation, digit labels and click target. The
 * functions keep no state: the box passes in its own widgets each time. Digit lists run from units
 * upwards, and fillDigits and digitsText both rely on that order.
 */
#include "vCornerBoxParts.h"

#include "VGlobalConfig.h"
#include "vUiKitRelay.h"
#include "VWebOrigin.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QSize>

namespace vCornerBox {

WidgetFlash* makeFlash(QWidget* box, const QSize& size)
{
    auto* flash = new WidgetFlash(box);
    flash->setObjectName(QStringLiteral("widget_flash"));
    flash->setGeometry(0, 0, size.width(), size.height());
    flash->hide();
    return flash;
}

void playClock(WidgetFlash* flash, const QString& name)
{
    if (!name.isEmpty())
        flash->playActivityFlash(name.trimmed(), 1.0f);
}

QLabel* makeDigit(QWidget* box, const char* name, int x)
{
    auto* label = new QLabel(box);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, 12, 10, 14);
    label->setTextFormat(Qt::PlainText);
    label->raise();
    return label;
}

void fillDigits(const QList<QLabel*>& unitsFirst, int value)
{
    const QString digits = QString::number(qMax(0, value));
    for (int i = 0; i < unitsFirst.size(); ++i) {
        // Counts back from the last character. For 47 in three labels, at is 1, 0 and -1, giving
        // 7, 4 and the filler 0.
        const int at = digits.size() - 1 - i;
        unitsFirst.at(i)->setText(at >= 0 ? digits.mid(at, 1) : QStringLiteral("0"));
    }
}

QString digitsText(const QList<QLabel*>& unitsFirst)
{
    QString text;
    for (const QLabel* digit : unitsFirst)
        text.prepend(digit->text());
    return text;
}

void setShown(QWidget* box, WidgetFlash* flash, bool shown)
{
    flash->setVisible(shown);
    box->setVisible(shown);
}

bool pressOpensPage(QObject* watched, QWidget* box, QEvent* event, const QString& path)
{
    // The page is opened last in the chain, so other events or other watched objects never trigger
    // it.
    return watched == box && event->type() == QEvent::MouseButtonPress && openPage(path);
}

bool openPage(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = h5ServerPage(path, server);
    // An empty URL marks a path that was refused; it is logged and the browser signal is not sent.
    if (page.isEmpty()) {
        qInfo() << "vCornerBox::openPage refused, not a page of the H5 server:" << path;
        return false;
    }
    emit vUiKitRelay::getInstance()->sigOpenBrowser(page.toString(QUrl::FullyEncoded), false, false);
    return true;
}

} // namespace vCornerBox
