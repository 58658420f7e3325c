/*
 * A frameless note around one rich-text label: it starts hidden, and showText fills the label
 * before showing and raising the widget.
 */
#include "vTextFram.h"

#include "vActivityFormLabel.h"

vTextFram::vTextFram(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vTextFram"));
    setWindowTitle(QStringLiteral("Form"));
    resize(190, 58);
    m_label = activityFormLabel(this, "label", QRect(0, 0, 190, 58),
                                QStringLiteral("background-color: rgba(0, 0, 0, 0.85);\nborder-radius: 6px;\n"
                                               "font-size: 9px;\nfont-family: 微软雅黑;\nfont-weight: 400;\n"
                                               "color: #FFFFFF;"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    m_label->setMargin(8);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The dark fill belongs to the label alone, so the window behind it must be translucent for
    // the 6px rounded corners to show.
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

vTextFram::~vTextFram() = default;

void vTextFram::showText(const QString& text)
{
    m_label->setText(text);
    show();
    raise();
}

QString vTextFram::text() const
{
    return m_label->text();
}
