/*
 * Shows an achievement level as a tier picture with one small picture per digit, either as a
 * widget or painted directly. setAchieveLevel and makeAchievePixmap lay the badge out separately
 * and share only the cap and the picture names, so a change of layout has to be made in both.
 */
#include "vAchieveLeveIIcon.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kAchieveTop = 50;
} // namespace

vAchieveLeveIIcon::vAchieveLeveIIcon(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vAchieveLeveIIcon"));
    setFixedSize(25, 25);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ico = new QLabel(this);
    m_ico->setObjectName(QStringLiteral("label_ico"));
    m_ico->setScaledContents(true);
    layout->addWidget(m_ico);
    auto* frame = new QFrame(m_ico);
    frame->setObjectName(QStringLiteral("horizontalFrame"));
    frame->setGeometry(4, 14, 20, 8);
    frame->setLineWidth(0);
    m_digits = new QHBoxLayout(frame);
    m_digits->setObjectName(QStringLiteral("horizontalLayout"));
    m_digits->setSpacing(0);
    m_digits->setContentsMargins(0, 0, 0, 0);
    // Right alignment makes one-digit and two-digit levels end at the same place.
    m_digits->setAlignment(Qt::AlignRight);
}

vAchieveLeveIIcon::~vAchieveLeveIIcon() = default;

QString vAchieveLeveIIcon::tierPicture(int level)
{
    // Levels 1 to 10 give tier 1, 11 gives 10 / 10 + 1 = 2, and 50 or more gives 49 / 10 + 1 = 5.
    const int tier = (qMin(level, kAchieveTop) - 1) / 10 + 1;
    return QStringLiteral("%1medal/achieveLevel/ic_lv%2.png").arg(QStringLiteral("ui/")).arg(tier);
}

QString vAchieveLeveIIcon::digitPicture(QChar digit)
{
    return QStringLiteral("%1medal/achieveLevel/sz_%2.png").arg(QStringLiteral("ui/"), QString(digit));
}

void vAchieveLeveIIcon::setAchieveLevel(int level)
{
    m_ico->setPixmap(QPixmap());
    // Deletes the digit labels of the previous level, which also takes them out of the layout;
    // otherwise the new digits would be added behind the old ones.
    m_digitLabels.clear();
    m_level = level;
    if (level <= 0)
        return;
    const int capped = qMin(level, kAchieveTop);
    const QString icon = tierPicture(capped);
    if (QFile::exists(icon))
        m_ico->setPixmap(QPixmap(icon));
    for (const QChar digit : QString::number(capped)) {
        auto* label = new QLabel(this);
        m_digitLabels.add(label);
        label->setFixedSize(5, 7);
        label->setScaledContents(true);
        label->setPixmap(QPixmap(digitPicture(digit)));
        // The layout belongs to the frame on the picture, so adding the label makes it a child of
        // that frame.
        m_digits->addWidget(label);
    }
}

void vAchieveLeveIIcon::makeAchievePixmap(QPainter* painter, int& x, int& y, int level)
{
    if (!painter || level <= 0)
        return;
    const int capped = qMin(level, kAchieveTop);
    const QString icon = tierPicture(capped);
    if (QFile::exists(icon))
        painter->drawPixmap(x, y - 4, QPixmap(icon).scaled(25, 25, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // x moves on even when the tier picture is missing, so what is drawn next keeps its place.
    x += 25;
    const QString digits = QString::number(capped);
    // Digits are set from right to left, starting one pixel inside the right edge. With x at 100
    // on entry, pen starts at 124, and level 37 puts the 7 at 119 and the 3 at 114.
    int pen = x - 1;
    for (int i = digits.size() - 1; i >= 0; --i) {
        pen -= 5;
        painter->drawPixmap(pen, y + 11, QPixmap(digitPicture(digits.at(i))).scaled(5, 7));
    }
    x += 3;
}
