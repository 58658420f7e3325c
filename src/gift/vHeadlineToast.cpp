/*
 * Builds a frameless, translucent window around a single rule label and fits the height of both to
 * the wrapped text.
 */
#include "vHeadlineToast.h"

#include "vActivityFormLabel.h"

#include <QLabel>

// Without a parent this is a top-level window: move takes screen coordinates, and whoever creates
// it has to delete it.
vHeadlineToast::vHeadlineToast()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("vHeadlineToast"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(246, 31);
    m_label
        = activityFormLabel(this, "label", QRect(0, 0, 246, 31),
                            QStringLiteral("font-size: 10px;\ncolor: #FFFFFF;\nbackground-color: rgba(0, 0, 0, 80%);\n"
                                           "border-radius: 10px;\nfont-family: weiruanyahei;"));
    // Wrapping, margin and text are all set before the height is measured below, since
    // heightForWidth takes each of them into account.
    m_label->setWordWrap(true);
    m_label->setMargin(3);
    m_label->setText(QStringLiteral("每轮抢头条前5min内最先获得131400头条值的直播间\n"
                                    "可开启100s【高光时刻】，头条值额外+20%（分双区）"));
    // A wider font than the form's wraps the lines: the toast grows downwards.
    const int height = qMax(31, m_label->heightForWidth(246));
    // Label and window must get the same height or the text is cut off; a needed 28 stays at 31, a
    // needed 44 makes both 44.
    m_label->resize(246, height);
    resize(246, height);
}

vHeadlineToast::~vHeadlineToast() = default;

QString vHeadlineToast::text() const
{
    return m_label->text();
}
