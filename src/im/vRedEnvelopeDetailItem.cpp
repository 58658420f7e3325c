/*
 * Shows one user's share of an envelope as a row: avatar, name and time on the left, the amount or
 * gift on the right. The constructor leaves the right container empty, and setData fills it
 * according to the detail's type. setFinished has to come before setData, which reads the flag for
 * the luck mark and the gift's margin. setData adds widgets without removing earlier ones, so a
 * row is meant to be filled once. A gift's cover arrives later, through a download callback.
 */
#include "vRedEnvelopeDetailItem.h"

#include "vBroGroupForms.h"
#include "VImageLabel.h"
#include "vRedEnvelopeOpenResultWidget.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Counted as QString::size counts, in UTF-16 units, so most emoji take two.
constexpr int kDetailNameChars = 5;

// Makes a label without a position of its own, since a layout places it. Under Qt's default text
// format a name containing HTML tags would be rendered as rich text.
QLabel* rowLabel(QWidget* parent, const char* name, const QString& style, const QString& text = QString())
{
    QLabel* made = vBroGroupForms::label(parent, name, QRect(), style, text);
    // Names and gift names are the server's or other users' texts.
    made->setTextFormat(Qt::PlainText);
    return made;
}

} // namespace

vRedEnvelopeDetailItem::vRedEnvelopeDetailItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeDetailItem"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(300, 42);
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(11, 11, 11, 11);
    auto* inner = new QHBoxLayout;
    inner->setSpacing(0);
    outer->addLayout(inner);
    label_portrait = new VImageLabel(this);
    label_portrait->setObjectName(QStringLiteral("label_portrait"));
    label_portrait->setFixedSize(40, 40);
    label_portrait->setScaledContents(true);
    // The radius is half of the 40-pixel side, which makes the shape a circle.
    label_portrait->setStyleSheet(QStringLiteral("border-radius: 20px;"));
    inner->addWidget(label_portrait);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(12, 0, 0, 0);
    label_name
        = rowLabel(this, "label_name",
                   QStringLiteral("font-family: \"微软雅黑\"; font-size: 12px; font-weight: 400; color: #FFEFB0;"));
    label_name->setMaximumSize(84, 12);
    label_time
        = rowLabel(this, "label_time",
                   QStringLiteral("font-family: \"微软雅黑\"; font-size: 10px; font-weight: 400; color: #FFEFFF;"));
    label_time->setFixedHeight(9);
    texts->addWidget(label_name);
    texts->addWidget(label_time);
    inner->addLayout(texts);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* right = new QHBoxLayout(frame);
    right->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free width, so the container stays at the right edge however narrow
    // its content is.
    right->addStretch(1);
    frame_container = new QFrame(frame);
    frame_container->setObjectName(QStringLiteral("frame_container"));
    right->addWidget(frame_container);
    inner->addWidget(frame, 1);
}

// Only stores the flag; a row that is already filled does not change.
void vRedEnvelopeDetailItem::setFinished(bool value)
{
    finished = value;
}

// Fills the row from a copy of the detail, which the helper methods then read from m_detail.
void vRedEnvelopeDetailItem::setData(stBroRedEnvelopeDetail detail)
{
    m_detail = detail;
    label_portrait->setImageUrl(m_detail.userHead, m_detail.userId);
    updateName();
    // logTime is in milliseconds since the epoch and is shown in local time: 0 would read "08:00"
    // at UTC+8.
    label_time->setText(QDateTime::fromMSecsSinceEpoch(m_detail.logTime).toString(QStringLiteral("hh:mm")));
    // The mark needs both conditions, so the best share stays unmarked while finished is false.
    if (finished && m_detail.isOptimum)
        showBestLuckMark();
    // Type 1 is an amount of diamonds; every other value is drawn as a gift.
    if (m_detail.type == 1)
        showDiamondAmount();
    else
        showGiftAmount();
}

// A name of five units is shown whole, while "abcdef" becomes "abcde...".
void vRedEnvelopeDetailItem::updateName()
{
    const QString name = m_detail.nickName;
    label_name->setText(name.size() > kDetailNameChars ? name.left(kDetailNameChars) + QStringLiteral("...") : name);
}

// The mark belongs to no layout and is moved by hand, to 6 pixels past the name label's right
// edge. With the name at x 63 and 84 wide, right() is 146 and the mark goes to 152. The delayed
// move can use the plain pointer because the mark is a child of the row, which is also the timer's
// context.
void vRedEnvelopeDetailItem::showBestLuckMark()
{
    QLabel* mark = vBroGroupForms::label(
        this, "label_bestLuck", QRect(0, 0, 46, 17),
        QStringLiteral("font-family: \"微软雅黑\"; font-size: 9px; font-weight: 600; color: #552E15;"
                       " background-image: url(:/BroGroup/BroGroup/redEnvelope/detail/bq_oq.png);"),
        QStringLiteral("欧气up+"), Qt::AlignCenter);
    mark->setFixedSize(46, 17);
    // After the layout has placed the name.
    QTimer::singleShot(50, this, [this, mark] { mark->move(label_name->geometry().right() + 6, 0); });
}

// Creates the layout on first use and returns the same one afterwards, as a widget can hold only
// one layout.
QLayout* vRedEnvelopeDetailItem::containerLayout()
{
    if (!frame_container->layout()) {
        auto* layout = new QHBoxLayout(frame_container);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return frame_container->layout();
}

void vRedEnvelopeDetailItem::showDiamondAmount()
{
    containerLayout()->addWidget(
        rowLabel(frame_container, "label_amount",
                 QStringLiteral("font-family: \"微软雅黑\"; font-size: 12px; font-weight: 500; color: white;"),
                 QStringLiteral("%1蓝钻").arg(m_detail.amount)));
}

// Puts the picture beside a column with the gift's name above its value. The picture's size is
// fixed, so the row does not shift when the cover arrives.
void vRedEnvelopeDetailItem::showGiftAmount()
{
    QLayout* layout = containerLayout();
    QLabel* picture = vBroGroupForms::label(frame_container, "label_giftImg", QRect(), QString());
    picture->setFixedSize(30, 30);
    layout->addWidget(picture);
    auto* texts = new QFrame(frame_container);
    texts->setObjectName(QStringLiteral("frame_gift"));
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(finished ? 3 : 8, 0, 0, 0);
    column->setSpacing(0);
    // The name is aligned to the bottom of its cell and the value to the top of the next, so the
    // two lines meet in the middle.
    column->addWidget(rowLabel(texts, "label_giftName",
                               QStringLiteral("font-family: \"微软雅黑\"; font-size: 12px; font-weight: 500;"
                                              " color: white;"),
                               m_detail.giftName),
                      0, Qt::AlignHCenter | Qt::AlignBottom);
    column->addWidget(rowLabel(texts, "label_giftValue",
                               QStringLiteral("font-family: \"微软雅黑\"; font-size: 10px; font-weight: 500;"
                                              " color: #878787;"),
                               QStringLiteral("价值%1蓝钻").arg(m_detail.amount)),
                      0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(texts);
    // The row may be destroyed before the download ends. QPointer then turns null, and the
    // callback does nothing instead of using a deleted label.
    QPointer<QLabel> guard(picture);
    vRedEnvelopeOpenResultWidget::downloadCover(picture, m_detail.giftCover, [guard](const QString& path) {
        if (guard)
            guard->setStyleSheet(QStringLiteral("background: transparent; border-image: url(%1);").arg(path));
    });
}
