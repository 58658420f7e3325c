/*
 * Asks the user to confirm spending one summon card, in a frameless popup built by hand. The owner
 * calls showPopup() with the number held; the OK button leads to confirm(), which emits the signal
 * and closes, while cancel just closes. Closing hides the popup without deleting it, so the same
 * object can ask again.
 */
#include "vBroConsumePopup.h"

#include "vBroGroupForms.h"
#include "VGlobalConfig.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Other declarations are appended to this text, so its closing semicolon has to stay.
const QString kConsumeTextColour = QStringLiteral("color: rgba(35, 33, 41, 1); font-family: \"微软雅黑\"; ");

// The colours come before further declarations and must end with a semicolon too. The radius of 19
// is half the button height of 38, which gives fully round ends.
QPushButton* consumeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                           const QString& colours)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(QStringLiteral("QPushButton { %1 font-size: 14px; font-family: \"微软雅黑\"; "
                                         "border: none; border-radius: 19px; }")
                              .arg(colours));
    return button;
}
} // namespace

vBroConsumePopup::vBroConsumePopup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBroConsumePopup"));
    resize(280, 250);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 280, 266);
    auto* main = new QWidget(widget);
    main->setObjectName(QStringLiteral("widget_Main"));
    main->setGeometry(0, 56, 280, 192);
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_Main { background-color: rgba(242, 242, 242, 1); "
                                       "border-radius: 12px; }"));
    // The logo spans y 0 to 112 and the card begins at 56, so the lower half overlaps the card and
    // has to lie above it.
    QLabel* logo
        = vBroGroupForms::label(widget, "label_Logo", QRect(66, 0, 148, 112),
                                QStringLiteral("border-image: url(:/BroGroup/BroGroup/broSummonCardIcon.png);"));
    logo->raise();
    vBroGroupForms::label(main, "label_Title", QRect(0, 54, 280, 18),
                          kConsumeTextColour + QStringLiteral("font-size: 16px;"), QStringLiteral("消耗召唤卡"),
                          Qt::AlignCenter);
    label_Text
        = vBroGroupForms::label(main, "label_Text", QRect(20, 75, 240, 60),
                                kConsumeTextColour + QStringLiteral("font-size: 14px;"), QString(), Qt::AlignCenter);
    label_Text->setWordWrap(true);
    // The buttons sit evenly: 25 margin, 108 button, 14 gap, 108 button, 25 margin make 280.
    QPushButton* cancel = consumeButton(main, "pushButton_Close", QRect(25, 142, 108, 38), QStringLiteral("取消"),
                                        QStringLiteral("color: black; background-color: white;"));
    QPushButton* ok = consumeButton(main, "pushButton_OK", QRect(147, 142, 108, 38), QStringLiteral("确定"),
                                    QStringLiteral("color: white; background-color: #486DFF;"));
    connect(ok, &QPushButton::clicked, this, &vBroConsumePopup::confirm);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    hide();
}

void vBroConsumePopup::confirm()
{
    // Emitted before closing, so directly connected slots run while the popup is still open.
    emit sigUserCommonCard();
    close();
}

void vBroConsumePopup::showPopup(int count)
{
    // Tested before anything is stored, so text and count always belong to the same question. Zero
    // is still shown.
    if (count < 0)
        return;
    m_count = count;
    label_Text->setText(
        QStringLiteral("您当前持有兄弟团召唤卡%1张，确定要消耗1张召唤兄弟们来这个直播间吗？").arg(count));
    const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    // The screen's origin is added, so this also works on a second monitor: for one 1920 wide
    // starting at x 1920, the popup goes to (1920 - 280) / 2 + 1920 = 2740.
    move((screen.width - width()) / 2 + screen.x, (screen.height - height()) / 2 + screen.y);
    show();
}

QString vBroConsumePopup::text() const
{
    return label_Text->text();
}
