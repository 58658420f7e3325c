/*
 * Small frameless window, kept on top, that asks whether to spend a summon card. showPopup fills
 * in the count, centres the window and shows it. Cancel just hides it, while confirm hides it and
 * emits sigUserCommonCard, leaving the summon itself to whoever is connected.
 */
#include "vBroConsumePopup.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

vBroConsumePopup::vBroConsumePopup(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("vBroConsumePopup"));
    setStyleSheet(QStringLiteral("#vBroConsumePopup { background: #FFFFFF; } QLabel { color: #333333; }"));
    setFixedSize(300, 140);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* confirm = new QPushButton(QStringLiteral("确定"), this);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    confirm->setObjectName(QStringLiteral("pushButton_ok"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(confirm, &QPushButton::clicked, this, &vBroConsumePopup::confirm);
}

void vBroConsumePopup::confirm()
{
    // Hidden first, so slots connected to the signal run with the popup already out of the way.
    hide();
    emit sigUserCommonCard();
}

void vBroConsumePopup::showPopup(int count)
{
    qInfo() << "vBroConsumePopup::showPopup" << count;
    m_count = count;
    m_text->setText(QStringLiteral("您当前持有兄弟团召唤卡%1张，确定要消耗1张召唤兄弟们来这个直播间吗？").arg(count));
    // Without a primary screen the window keeps its position. On an available area of 1920 by 1040
    // starting at 0, 0, the 300 by 140 window lands at 810, 450.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
}

QString vBroConsumePopup::text() const
{
    return m_text->text();
}
