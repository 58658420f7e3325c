/*
 * Shows a small pill-shaped bar made of an animated mark, a text and a checkable button that
 * covers both. The button holds the open or closed state; the widget keeps no copy and only passes
 * the state in and out. User clicks leave through sigClicked with the new state.
 */
#include "vLiveListRoomBtn.h"

#include "vBroGroupForms.h"
#include "WidgetFlash.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

vLiveListRoomBtn::vLiveListRoomBtn(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // clicked, unlike toggled, stays silent when setChecked changes the state from code, so a
    // caller can synchronise the bar without getting its own change back. buildForm must have run
    // by now, since it creates the button.
    connect(pushButton, &QPushButton::clicked, this, &vLiveListRoomBtn::sigClicked);
    widget_flash->playFlash(QStringLiteral("yuanjiaozhibo"),
                            QStringLiteral("%1/flash/yuanjiaozhiboblack").arg(QStringLiteral("ui/")), 0.5F, 0);
}

void vLiveListRoomBtn::buildForm()
{
    setObjectName(QStringLiteral("vLiveListRoomBtn"));
    setFixedSize(144, 19);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 144, 19);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    widget_flash = new WidgetFlash(frame);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(6, 1, 16, 16);
    widget_flash->setFixedSize(16, 16);
    label_txt = vBroGroupForms::label(frame, "label_txt", QRect(23, 0, 100, 19), QString(),
                                      QStringLiteral("6个成员正在直播"));
    label_txt->setMinimumSize(100, 19);
    label_txt->setMaximumSize(100, 17);
    label_txt->setTextFormat(Qt::PlainText);
    pushButton = new QPushButton(frame);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(-1, 0, 141, 19);
    pushButton->setCheckable(true);
    // The transparent button lies over mark and text, so they stay visible while a press on them
    // reaches the button. Its checked state swaps the arrow picture through the sheet below.
    pushButton->raise();
    setStyleSheet(QStringLiteral(
        "QFrame#frame{border-radius: 9px; border: none; background-color: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #00F88F, stop:1 #01E9D9);}"
        "QLabel#label_txt{color: #1E1E20; font-size: 11px; background: transparent;}"
        "QPushButton#pushButton{background: transparent; border: none;"
        "background-image: url(:/BroGroup/BroGroup/ford.png); background-repeat: no-repeat;"
        "background-position: right center;}"
        "QPushButton#pushButton:checked{background-image: url(:/BroGroup/BroGroup/unford.png);}"));
}

void vLiveListRoomBtn::setInfo(const QString& text, bool enabled)
{
    label_txt->setText(text);
    // A disabled button sends no clicks, so the bar then shows the text without being foldable by
    // the user.
    pushButton->setEnabled(enabled);
}

void vLiveListRoomBtn::setChecked(bool checked)
{
    pushButton->setChecked(checked);
}

bool vLiveListRoomBtn::isChecked() const
{
    return pushButton->isChecked();
}
