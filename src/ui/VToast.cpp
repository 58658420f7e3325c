/*
 * Shows one label in a transparent frameless widget and hides it again through a single-shot
 * timer. The constructor calls setupForm() first, because it then uses the label made there. A
 * showToast() call replaces the current text and restarts the timer, so texts are not queued.
 * getInstance() hands out the instance kept by VInstanceOwner, while a toast made directly over a
 * parent takes its area from that parent.
 */
#include "VToast.h"

#include "VInstanceOwner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

VToast* VToast::getInstance()
{
    return VInstanceOwner::instance<VToast>();
}

VToast::VToast(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    hide();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hideTimer.setSingleShot(true);
    const QPointer<VToast> self(this);
    connect(&m_hideTimer, &QTimer::timeout, this, [self] {
        if (self)
            self->hide();
    });
    // The flags carry no Qt::Window, so a toast with a parent is a child widget and 0, 0 is the
    // parent's top-left corner.
    if (parent)
        setGeometry(0, 0, parent->width(), parent->height());
}

VToast::~VToast() = default;

void VToast::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VToast"));
    resize(870, 166);
    setWindowTitle(QStringLiteral("VToast"));
    setStyleSheet(QStringLiteral("#label_toast{font: 17px \"微软雅黑\"; color: white; padding: 20px;"
                                 " background-color: rgba(0, 0, 0, 180); border-radius: 20px;}"));
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(6);
    vertical->setContentsMargins(11, 11, 11, 11);
    // This spacer and the three below take up the spare room, which keeps the label near the
    // middle at any size.
    vertical->addItem(new QSpacerItem(20, 33, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* horizontal = new QHBoxLayout;
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(6);
    horizontal->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(QStringLiteral("提示文本"), this);
    m_label->setObjectName(QStringLiteral("label_toast"));
    // Server failure texts come through here: never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    horizontal->addWidget(m_label);
    horizontal->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(horizontal);
    vertical->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void VToast::showToast(const QString& text, const int& msec)
{
    m_label->setText(text);
    if (!isVisible())
        show();
    // Starting a running timer restarts it: a 2000 ms text shown 1500 ms after another stays until
    // 3500 ms, not 2000.
    m_hideTimer.start(msec);
}

void VToast::setTextStyleSheet(const QString& styleSheet)
{
    m_label->setStyleSheet(styleSheet);
}
