/*
 * Builds a small frameless popup in code that asks whether to go to another room. showPopup()
 * stores the room id, centres the window and shows it; the OK button emits the stored id through
 * sigEnterPrankRoom and closes, the other button just closes. setupForm() makes the widgets once
 * and has to run before the constructor connects the buttons.
 */
#include "vUsePrankCardPopUp.h"

#include "VGlobalConfig.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>

namespace {

QPushButton* prankCardButton(const QString& text, const char* name, const QRect& geometry, const QString& look,
                             QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // The sheet selects the button by its object name, so the name must be set first. The 19 px
    // radius is half the 38 px height both callers use, which gives fully round ends.
    button->setStyleSheet(QStringLiteral("#%1{font-size: 14px; font-family: \"微软雅黑\"; border-radius: 19px; %2}")
                              .arg(button->objectName(), look));
    return button;
}

} // namespace

vUsePrankCardPopUp::vUsePrankCardPopUp(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        emit sigEnterPrankRoom(m_roomId);
        close();
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // An explicit hide keeps a parent's show() from bringing the popup up along with its other
    // children.
    hide();
}

vUsePrankCardPopUp::~vUsePrankCardPopUp() = default;

void vUsePrankCardPopUp::setupForm()
{
    setObjectName(QStringLiteral("vUsePrankCardPopUp"));
    resize(280, 250);
    setWindowTitle(QStringLiteral("vUsePrankCardPopUp"));
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setGeometry(0, 0, 280, 266);
    m_widgetMain = new QWidget(m_widget);
    m_widgetMain->setObjectName(QStringLiteral("widget_Main"));
    m_widgetMain->setGeometry(0, 56, 280, 184);
    m_widgetMain->setStyleSheet(
        QStringLiteral("#widget_Main\n{\n\tbackground-color: rgba(242, 242, 242, 1);\n\tborder-radius: 12px;\n}"));
    m_ok = prankCardButton(QStringLiteral("前往"), "pushButton_OK", QRect(147, 122, 108, 38),
                           QStringLiteral("color: rgb(255, 255, 255); background-color: rgba(72, 109, 255, 1); "
                                          "border: none;"),
                           m_widgetMain);
    m_close = prankCardButton(QStringLiteral("留在本房"), "pushButton_Close", QRect(25, 122, 108, 38),
                              QStringLiteral("color: rgba(72, 109, 255, 1);"), m_widgetMain);
    m_text = new QLabel(QStringLiteral("该房间无法使用整蛊卡\n是否前往可使用房间"), m_widgetMain);
    m_text->setObjectName(QStringLiteral("label_Text"));
    m_text->setGeometry(20, 54, 240, 40);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("#label_Text{color: rgba(35, 33, 41, 1); font-size: 14px; "
                                         "font-family: \"微软雅黑\";}"));
    m_logo = new QLabel(m_widget);
    m_logo->setObjectName(QStringLiteral("label_Logo"));
    m_logo->setGeometry(66, 0, 148, 113);
    m_logo->setStyleSheet(QStringLiteral("border-image: url(:/prankWidgetIcon.png);"));
    // The logo reaches down to y 113 while the card begins at y 56, so 57 px overlap and the logo
    // has to lie on top.
    m_logo->raise();
}

void vUsePrankCardPopUp::showPopup(const QString& roomId)
{
    if (roomId.isNull())
        return;
    m_roomId = roomId;
    const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    // On a 1920 x 1080 screen at 0, 0 the 280 x 250 popup goes to 820, 415. The screen's own
    // offset is added for one that does not start at 0.
    move((screen.width - width()) / 2 + screen.x, (screen.height - height()) / 2 + screen.y);
    show();
}
