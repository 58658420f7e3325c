/*
 * Builds a fixed-size row with an avatar, name, caption, time and diamond count, and fills it from
 * one winner record. The constructor creates the labels with placeholder texts and default
 * colours, then lets applySkin recolour them. setInfo later replaces the placeholders and leaves
 * the styles alone, so the two can be called independently.
 */
#include "vBonusResultUser.h"

#include "GIFLabel.h"
#include "vBonusImages.h"
#include "vBonusResult.h"
#include "VPublicConfigMgr.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Applies the settings shared by the row's labels and hands the same label back, so creation and
// setup fit in one expression. Plain text is set before the text itself, so markup in a user's
// name is never rendered.
QLabel* bonusUserLabel(QLabel* label, const char* name, const QRect& rect, const char* style, const QString& text)
{
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    // A default QRect() is invalid and means that a layout places the label, as for the icon and
    // the count.
    if (rect.isValid())
        label->setGeometry(rect);
    label->setStyleSheet(QString::fromUtf8(style));
    label->setText(text);
    return label;
}

QString bonusDiamondStyle(const char* colour)
{
    return QStringLiteral(
               "QLabel\n{\n\tfont-family: 微软雅黑;\n\tfont-size:14px;\n\tcolor: %1;\n\tpadding-top:-2px;\n}")
        .arg(QLatin1String(colour));
}

} // namespace

vBonusResultUser::vBonusResultUser(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBonusResultUser"));
    setFixedSize(267, 59);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    // Created on its own line because the helper returns a plain QLabel pointer, while the member
    // needs the GIFLabel type.
    m_logo = new GIFLabel(this);
    bonusUserLabel(m_logo, "label_logo", QRect(9, 13, 33, 33), "", QString());
    m_name = bonusUserLabel(new QLabel(this), "label_name", QRect(52, 14, 150, 20), "font-size: 12px;\ncolor: #464444;",
                            QStringLiteral("名称"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_caption = bonusUserLabel(new QLabel(this), "label", QRect(211, 14, 50, 14), "font-size: 11px;\ncolor: #D05151;",
                               QStringLiteral("奖励价值"));
    m_time = bonusUserLabel(new QLabel(this), "label_time", QRect(52, 34, 90, 14), "font-size: 9px;\ncolor: #A86F3C;",
                            QStringLiteral("2021-10-05 19:12:12"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setGeometry(150, 29, 105, 20);
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and takes the spare width, so icon and number stay against the
    // frame's right edge at x = 150 + 105 = 255, whatever the number's length.
    layout->addStretch();
    auto* icon = bonusUserLabel(new QLabel(frame), "label_2", QRect(), "", QString());
    icon->setFixedSize(13, 12);
    icon->setPixmap(QPixmap(QStringLiteral(":/live_ic_zs.png")));
    icon->setScaledContents(true);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    m_diamond = new QLabel(frame);
    bonusUserLabel(m_diamond, "label_diamond", QRect(), "", QStringLiteral("0"));
    m_diamond->setStyleSheet(bonusDiamondStyle("#FF0000"));
    // The style sheet names a family and size but no weight, so boldness is set through the font.
    QFont bold = m_diamond->font();
    bold.setWeight(QFont::Bold);
    m_diamond->setFont(bold);
    m_diamond->setAlignment(Qt::AlignVCenter);
    layout->addWidget(m_diamond);
    applySkin();
}

vBonusResultUser::~vBonusResultUser() = default;

void vBonusResultUser::applySkin()
{
    // The setting is read on each call, so a row follows a later change only if applySkin runs
    // again.
    const int skin = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue();
    if (skin != 1 && skin != 2)
        return;
    const bool first = skin == 1;
    // setStyleSheet replaces the label's whole sheet, so the font size has to be repeated beside
    // the colour.
    m_name->setStyleSheet(first ? QStringLiteral("color: #464444; font-size: 12px;")
                                : QStringLiteral("color: #FFEFB0; font-size: 12px;"));
    m_caption->setStyleSheet(first ? QStringLiteral("font-size: 11px; color: #D05151; ")
                                   : QStringLiteral("font-size: 11px; color: #FFF5EC; "));
    m_time->setStyleSheet(first ? QStringLiteral("font-size: 9px; color: #A86F3C; ")
                                : QStringLiteral("font-size: 9px; color: rgba(255, 255, 255, 0.8); "));
    m_diamond->setStyleSheet(bonusDiamondStyle(first ? "#FF0000" : "#FFDA07"));
}

void vBonusResultUser::setInfo(const stBonusResultUser& user)
{
    // 33 matches the side of the avatar label's square set in the constructor; change both
    // together.
    vBonusLoadAvatar(m_logo, user.headUrl, 33);
    m_name->setText(user.name);
    m_time->setText(user.createTime);
    m_diamond->setText(QString::number(user.value));
}
