/*
 * Shows the outcome of a drum-flower game in a popup: a verdict, the bomb and gift values and up
 * to four contributors. The constructor lays out fixed slots with sample values; setResult then
 * overwrites them and can be called again for a further game. A state from 1 to 3 picks a row of
 * the verdict table, whose pictures and colours fill one style sheet set on the frame. That sheet
 * reaches the children by object name, so the names tie the layout to the look.
 */
#include "vMultiAnchorConnectMicBeatGameResultWidget.h"

#include "VImageLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

namespace {

// Verdict text, frame, value row and contributor-title pictures, then the
// colours of the verdict, the value row and the contributor title.
struct DrumFlowerVerdict
{
    const char* text;
    const char* frame;
    const char* valueRow;
    const char* title;
    const char* textColour;
    const char* valueColour;
    const char* titleColour;
};

// Ordered by result state, the first row for state 1, because setResult takes row state - 1.
const DrumFlowerVerdict kVerdicts[] = {
    { "恭喜本房间\n避开了最多的炸弹", "blw_bg.png", "blw_jgbg.png", "blw_zs.png", "#EB4B36", "#A73F27", "#C7552B" },
    { "本房间有惊无险", "cgqz_bg.png", "cgqz_jgbg.png", "cgqz_zs.png", "#7E4BAD", "#904CB7", "#B159DA" },
    { "很遗憾，本房间\n踩的雷最多", "clw_bg.png", "clw_jgbg.png", "clw_zs.png", "#4C5F7B", "#5F799D", "#647AA1" },
};

// The markers are filled by number and not by place: %1 to %3 are pictures, %4 to %6 colours.
// setResult has to pass its arguments in that order.
const char* const kVerdictStyle
    = "#frame{\tborder-image: url(%1);}#label_text{\tfont-size: 20px;\tfont-weight: 500;\tcolor: %4;}"
      "#widget_bombGroup{\tborder-image: url(%2);}#widget_bombGroup QLabel{\tfont-size: 14px;\tfont-weight: 500;"
      "\tcolor: %5;}#label_contributionTitle{\tborder-image: url(%3);\tfont-size: 14px;\tfont-weight: 500;"
      "\tcolor: %6;}";

const char* const kEmptyLogoStyle
    = "border-image:url(:/pk/pk/multiAnchorConnectMic/xwyd.png);border-radius:20px;border:2px solid #F58847;";

QString verdictPicture(const char* name)
{
    return QStringLiteral(":/pk/pk/multiAnchorConnectMic/") + QLatin1String(name);
}

// The look of a contributor's avatar: the first one sits in the MVP frame.
QString logoStyle(int index)
{
    return index == 0 ? QStringLiteral("border-radius:20px;")
                      : QStringLiteral("border-radius:20px;border:2px solid #F58847;");
}

template <typename W> W* resultChild(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new W(parent);
    // The name is copied into a QString, so a caller may pass a short-lived buffer, as the avatar
    // loop does.
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* resultPicture(QWidget* parent, const char* name, const QRect& geometry, const char* picture)
{
    QLabel* label = resultChild<QLabel>(parent, name, geometry);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(verdictPicture(picture)));
    return label;
}

} // namespace

vMultiAnchorConnectMicBeatGameResultWidget::vMultiAnchorConnectMicBeatGameResultWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("击鼓传花结果"));
    // A popup window closes when the user clicks outside it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Popup | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(375, 464);
    m_frame = resultChild<QFrame>(this, "frame", rect());
    m_labelText = resultChild<QLabel>(m_frame, "label_text", QRect(70, 209, 241, 41));
    m_labelText->setAlignment(Qt::AlignCenter);
    m_labelText->setTextFormat(Qt::PlainText);
    QWidget* values = resultChild<QWidget>(m_frame, "widget_bombGroup", QRect(80, 281, 213, 34));
    // Lets a plain QWidget paint the border-image that the style sheet gives it.
    values->setAttribute(Qt::WA_StyledBackground);
    resultPicture(values, "label_bomb", QRect(14, 4, 26, 26), "ico_bz.png");
    m_labelBombValue = resultChild<QLabel>(values, "label_bombValue", QRect(44, 10, 51, 16));
    resultPicture(values, "label_gift", QRect(104, 4, 26, 26), "ico_lihe.png");
    m_labelGiftValue = resultChild<QLabel>(values, "label_giftValue", QRect(131, 10, 54, 12));
    for (QLabel* value : { m_labelBombValue, m_labelGiftValue }) {
        value->setTextFormat(Qt::PlainText);
        value->setText(QStringLiteral("888888"));
    }
    m_labelBombValue->setText(QStringLiteral("10"));
    QLabel* title = resultChild<QLabel>(m_frame, "label_contributionTitle", QRect(82, 342, 211, 14));
    title->setText(QStringLiteral("我方贡献前四"));
    title->setAlignment(Qt::AlignCenter);
    QWidget* logos = resultChild<QWidget>(m_frame, "widget_logoGroup", QRect(83, 361, 198, 56));
    QWidget* mvp = resultChild<QWidget>(logos, "widget_logo1", QRect(4, 0, 56, 56));
    mvp->setAttribute(Qt::WA_StyledBackground);
    mvp->setStyleSheet(QStringLiteral("#widget_logo1{border-image:url(:/pk/pk/multiAnchorConnectMic/ico_mvp.png);}"));
    // The first avatar is centred in the 56 px MVP frame that starts at 4: 8 px, then 40, then 8.
    // The others follow 44 px apart, which leaves 4 px between them.
    const int xs[] = { 12, 64, 108, 152 };
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "label_logo" + QByteArray::number(i + 1);
        auto* logo = resultChild<VImageLabel>(logos, name.constData(), QRect(xs[i], 8, 40, 40));
        logo->setStyleSheet(logoStyle(i));
        m_logos.append(logo);
    }
    // The frame overlaps the first avatar as its sibling and has to stay beneath it.
    mvp->lower();
}

void vMultiAnchorConnectMicBeatGameResultWidget::setResult(const DrumFlowerResult& result)
{
    m_result = result;
    // Another state keeps the verdict and look already shown, while the values and avatars below
    // still change.
    if (result.state >= 1 && result.state <= 3) {
        const DrumFlowerVerdict& verdict = kVerdicts[result.state - 1];
        m_labelText->setText(QString::fromUtf8(verdict.text));
        m_frame->setStyleSheet(QString::fromLatin1(kVerdictStyle)
                                   .arg(verdictPicture(verdict.frame), verdictPicture(verdict.valueRow),
                                        verdictPicture(verdict.title), QString::fromLatin1(verdict.textColour),
                                        QString::fromLatin1(verdict.valueColour),
                                        QString::fromLatin1(verdict.titleColour)));
    }
    m_labelBombValue->setText(QString::number(result.boomScore));
    m_labelGiftValue->setText(QString::number(result.score));
    // Walks the four slots and not the list: with two contributors the last two slots get the
    // empty picture, and entries beyond the fourth are ignored.
    for (int i = 0; i < m_logos.size(); ++i) {
        VImageLabel* logo = m_logos.at(i);
        // The previous game's avatar goes before the next one loads.
        logo->clear();
        if (i < result.userInfos.size()) {
            // Set again each time, since an earlier result with fewer contributors may have left
            // the empty picture's style here.
            logo->setStyleSheet(logoStyle(i));
            logo->setImageUrl(result.userInfos.at(i).userUrl, result.userInfos.at(i).userId);
        } else {
            logo->setStyleSheet(QLatin1String(kEmptyLogoStyle));
        }
    }
}
