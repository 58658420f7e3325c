#include "vAnnualBoxShared.h"

#include "VDefaultPlacement.h"
#include "vUserImageInfoManager.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

QString annualKindName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("年度号角");
    case 2:
        return QStringLiteral("年度穿云箭");
    default:
        return QString();
    }
}

QString annualTicketUrl(int type)
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("pc/image/annual_ticket_%1.png").arg(type);
}

void annualShowTicket(QLabel* label, int type, QString* shownPath)
{
    vUserImageInfoManager::getInstance()
        ->requestTempImage(annualTicketUrl(type))
        .then(label,
              [label, shownPath](const QString& path) {
                  if (path.isEmpty())
                      return;
                  *shownPath = path;
                  label->setPixmap(QPixmap(path));
              })
        .fail([] {});
}

QPushButton* annualGoldButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, stop:1 #FFA704);\n"
        "border-radius:16px;\ncolor: #BA2912;\nfont-size: 14px;\npadding-top:-2px;"));
    return button;
}

void annualCentreOnRoom(QWidget* popup)
{
    const PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
    if (room.width <= 0 || room.height <= 0)
        return;
    QRect rect(room.x + (room.width - popup->width()) / 2, room.y + (room.height - popup->height()) / 2, popup->width(),
               popup->height());
    // A room partly off the screen keeps the popup on it.
    if (const QScreen* screen = popup->screen())
        rect = VDefaultPlacement::keptInside(rect, screen->availableGeometry());
    popup->move(rect.topLeft());
}

QWidget* annualGradientFrame(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setStyleSheet(
        QStringLiteral(
            "#%1\n{\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, "
            "stop:1 #FFF0DD);\n\tborder-radius: 16px;\n\tborder: 2px solid qlineargradient(spread:pad, x1:0, "
            "y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 #FFDC3C);\n}")
            .arg(QLatin1String(name)));
    return frame;
}

QVBoxLayout* annualWinnerArea(QScrollArea* area)
{
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }\n"
        "QScrollBar:vertical { width: 4px; background: transparent; padding-top: 10px; }\n"
        "QScrollBar::handle:vertical { background: rgba(255, 160, 98, 40%); border-radius: 2px; min-height: 40px; }\n"
        "QScrollBar::handle:vertical:hover { background: rgba(255, 160, 98, 60%); }\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }\n"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* layout = new QVBoxLayout(contents);
    layout->setObjectName(QStringLiteral("verticalLayout_user"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    area->setWidget(contents);
    return layout;
}
