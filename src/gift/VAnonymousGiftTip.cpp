/*
 * Shows a text in a frameless tool-tip window and fits the window's height to it.
 */
#include "VAnonymousGiftTip.h"

#include "ui_VAnonymousGiftTip.h"

#include <QFontMetrics>
#include <QLabel>

VAnonymousGiftTip::VAnonymousGiftTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::VAnonymousGiftTip>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
}

VAnonymousGiftTip::~VAnonymousGiftTip() = default;

void VAnonymousGiftTip::setTipText(const QString& text)
{
    // The same text keeps its size and is not measured again.
    if (ui->label_text->text() == text)
        return;
    ui->label_text->setText(text);
    // The label's width is fixed and the height practically unlimited, so wrapping alone decides
    // the height: 40 pixels of text give a window 69 high.
    const QRect bounds = ui->label_text->fontMetrics().boundingRect(
        QRect(QPoint(0, 0), QSize(ui->label_text->width(), QWIDGETSIZE_MAX)), Qt::AlignLeft | Qt::TextWordWrap, text);
    resize(width(), bounds.height() + 29);
}

QString VAnonymousGiftTip::tipText() const
{
    return ui->label_text->text();
}
