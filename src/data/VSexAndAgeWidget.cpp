/*
 * Shows a sex symbol and an age in a small coloured pill, in two independent ways. As a widget,
 * the constructor builds a fixed-size container with two labels and setSexAndAge refills them. For
 * list rows, the static paintSexAndAge draws a similar pill straight onto a painter without
 * creating a widget. Both pick the image through sexSymbol, but each has its own colours and
 * sizes.
 */
#include "VSexAndAgeWidget.h"

#include "VBadgeCapsule.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kSexMan = 1;

QString sexSymbol(int sex)
{
    return sex == kSexMan ? QStringLiteral(":/icon_man.png") : QStringLiteral(":/icon_women.png");
}
} // namespace

VSexAndAgeWidget::VSexAndAgeWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VSexAndAgeWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(31, 16);
    setStyleSheet(QStringLiteral("#widget_container { border-radius: 6px; background-color: rgb(0, 170, 231); }\n"
                                 "#label_age { font-family: \"微软雅黑\"; font-size: 10px; color: #FFFFFF; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widget_container"));
    m_container->setAttribute(Qt::WA_StyledBackground);
    // The left margin of 3 and the 10 pixel symbol leave 18 of the 31 pixels for the age label.
    m_container->setFixedSize(31, 14);
    layout->addWidget(m_container);
    auto* row = new QHBoxLayout(m_container);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(3, 0, 0, 0);
    m_pic = new QLabel(m_container);
    m_pic->setObjectName(QStringLiteral("label_pic"));
    m_pic->setFixedSize(10, 10);
    m_pic->setScaledContents(true);
    row->addWidget(m_pic);
    m_age = new QLabel(QStringLiteral("18"), m_container);
    m_age->setObjectName(QStringLiteral("label_age"));
    m_age->setMinimumSize(12, 10);
    m_age->setMaximumHeight(10);
    m_age->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    row->addWidget(m_age);
    // Must come after the labels and the container exist, since setSexAndAge uses them unchecked;
    // it also gives the symbol its first image.
    setSexAndAge(kSexMan, 18);
}

VSexAndAgeWidget::~VSexAndAgeWidget() = default;

void VSexAndAgeWidget::setSexAndAge(int sex, int age)
{
    m_pic->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(sexSymbol(sex)));
    // Replaces only the container's own sheet, so the 6px radius still cascades from the sheet set
    // on the whole widget.
    m_container->setStyleSheet(sex == kSexMan ? QStringLiteral("background-color: rgb(0, 170, 231);")
                                              : QStringLiteral("background-color: rgb(255, 0, 0);"));
    m_age->setText(QString::number(age));
}

// The painter keeps the font, pen, brush and antialiasing set here, so a caller that draws on
// afterwards must set its own.
void VSexAndAgeWidget::paintSexAndAge(QPainter* painter, int& x, int y, int age, int sex)
{
    if (!painter)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    painter->setFont(font);
    const QString text = QString::number(age);
    const int w = QFontMetrics(font).horizontalAdvance(text);
    // The width follows the digits: with x = 100 and a text 12 wide, the pill spans 104 to 137,
    // the symbol 108 to 118 and the text 120 to 132, leaving 5 pixels on the right.
    const QRect pill(x + 4, y - 2, w + 21, 14);
    const QColor colour = sex == kSexMan ? QColor(73, 143, 255, 255) : QColor(255, 76, 136, 255);
    painter->setPen(QPen(colour, 1));
    QLinearGradient flat(pill.topLeft(), pill.topRight());
    flat.setColorAt(0, colour);
    flat.setColorAt(1, colour);
    painter->setBrush(flat);
    painter->drawPath(VBadgeCapsule::path(pill));
    painter->drawPixmap(x + 8, y,
                        QPixmap(sexSymbol(sex)).scaled(10, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter->setPen(Qt::white);
    painter->drawText(QRect(x + 20, y - 4, w, 13), Qt::TextWordWrap, text);
}
