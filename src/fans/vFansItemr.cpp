/*
 * Draws one fan row from a server entry. The constructor lays out fixed labels with placeholder
 * texts, and setFansData overwrites them. The medal follows one of two paths: a standard medal
 * takes its heart picture from the level's stage and writes the level as text, while a custom
 * medal fetches its picture and shows the level with digit images on top. The plate behind the
 * medal name depends on the stage in both cases.
 */
#include "vFansItemr.h"

#include "vBroGroupForms.h"
#include "vBroGroupPictures.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QPixmap>
#include <QtPromise>

namespace {

constexpr int kTopStageLevel = 30;
constexpr int kTopStage = 7;
constexpr qint64 kTenThousand = 10000;

// The declarations of a medal sheet, apart as the form writes them.
QString medalSheet(const QStringList& declarations)
{
    // Whitespace between declarations has no meaning in a Qt style sheet, so each declaration has
    // to bring its own semicolon.
    return declarations.join(QStringLiteral(" \t\t\t\t\t\t\t\t\t\t")) + QLatin1Char(' ');
}

// Expects one decimal digit, since the number goes straight into the name of the picture.
QString digitSheet(int digit)
{
    return QStringLiteral("border-image: url(:/fans/fans/sz_%1.png);").arg(digit);
}

} // namespace

vFansItemr::vFansItemr(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vFansItemr"));
    setWindowTitle(QStringLiteral("Form"));
    resize(290, 56);
    setMinimumHeight(56);
    setMaximumHeight(56);
    label_lev = vBroGroupForms::label(
        this, "label_lev", QRect(4, 18, 23, 18),
        QStringLiteral("color: #FFFFFF;\nfont-size: 9px;\n"
                       "border-image: url(:/fans/fans/icon_fanDz.png);\nbackground:transparent;"));
    label_lev->setAlignment(Qt::AlignCenter);
    label_anchor
        = vBroGroupForms::label(this, "label_anchor", QRect(12, 20, 36, 14),
                                QStringLiteral("border-image: url(:/fans/fans/ic_fsxz7.png);\ncolor: #FFFFFF;\n"
                                               "font-size: 7px;"),
                                QStringLiteral("华子 "));
    label_anchor->setFixedHeight(14);
    label_anchor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This white sheet covers the whole row and is created after the two medal labels, so it would
    // hide them without the raise loop at the end.
    QLabel* back = vBroGroupForms::label(this, "label_3", QRect(0, 0, 290, 56),
                                         QStringLiteral("background-color: rgb(255, 255, 255);"));
    back->setFixedHeight(56);
    label_img = vBroGroupForms::label(this, "label_img", QRect(69, 10, 36, 36), QStringLiteral("border-radius: 18px;"));
    label_name
        = vBroGroupForms::label(this, "label_name", QRect(120, 19, 94, 17),
                                QStringLiteral("color: #232129;\nfont-size: 12px;"), QStringLiteral("我被罚去月球了"));
    QLabel* caption = vBroGroupForms::label(this, "label_6", QRect(240, 30, 38, 12),
                                            QStringLiteral("color: rgba(0, 0, 0, 0.5);\nfont-size: 11px;"),
                                            QStringLiteral("亲密度"));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_val = vBroGroupForms::label(this, "label_val", QRect(227, 12, 50, 12), QStringLiteral("font-size: 11px;"),
                                      QStringLiteral("136W"));
    label_val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_shi = vBroGroupForms::label(this, "label_shi", QRect(15, 29, 5, 7), digitSheet(6));
    label_ge = vBroGroupForms::label(this, "label_ge", QRect(19, 29, 5, 7), digitSheet(6));
    // The nickname and the medal name are the server's texts.
    label_name->setTextFormat(Qt::PlainText);
    label_anchor->setTextFormat(Qt::PlainText);
    // Raised from bottom to top: the background first, then the plate, the heart above the plate,
    // and the two digits last so that they lie over the heart. The order of this list is the
    // stacking order.
    for (QWidget* layer :
         { static_cast<QWidget*>(back), static_cast<QWidget*>(label_anchor), static_cast<QWidget*>(label_img),
           static_cast<QWidget*>(label_name), static_cast<QWidget*>(caption), static_cast<QWidget*>(label_val),
           static_cast<QWidget*>(label_lev), static_cast<QWidget*>(label_shi), static_cast<QWidget*>(label_ge) })
        layer->raise();
}

int vFansItemr::medalStage(int level)
{
    // Levels 1 to 5 give stage 1 and 6 to 10 give stage 2; level 29 gives 28 / 5 + 1 = 6. Level 30
    // would also come out as 6 by the formula, so the top stage needs its own test. Level 0 gives
    // 1, as -1 / 5 truncates to 0.
    return level >= kTopStageLevel ? kTopStage : (level - 1) / 5 + 1;
}

QString vFansItemr::intimacyText(qint64 intimacy)
{
    if (intimacy < kTenThousand)
        return QString::number(intimacy);
    // The decimal is rounded, not cut: 12345 becomes 1.2w and 19999 becomes 2.0w. A round value
    // keeps its decimal, so 10000 reads 1.0w.
    return QString::number(double(intimacy) / double(kTenThousand), 'f', 1) + QLatin1Char('w');
}

void vFansItemr::setFansData(const VProtoMsgPtr& entry)
{
    // Without an entry the row keeps the constructor's placeholder texts.
    if (!entry)
        return;
    const QString nickName = entry->stringValue(QStringLiteral("nickName"));
    const int level = int(entry->intValue(QStringLiteral("level")));
    const QString headUrl = entry->stringValue(QStringLiteral("headUrl"));
    const qint64 intimacy = entry->intValue(QStringLiteral("intimacySum"));
    const QString medalName = entry->stringValue(QStringLiteral("medalName"));
    // An absent flag counts as a custom medal.
    const bool custom = entry->boolValue(QStringLiteral("isCustomMedal"), true);
    QString customIcon = entry->stringValue(QStringLiteral("customMedalIcon"));

    // The 36 by 36 size and the 18 repeat the geometry and border radius of label_img.
    vBroGroupPictures::showCircle(label_img, headUrl, QSize(256, 256), QSize(36, 36), 18);
    label_anchor->setText(medalName + QLatin1Char(' '));
    label_val->setText(intimacyText(intimacy));
    label_lev->setText(QString::number(level));
    // A name longer than the label (the cloak's name too) ends in "…".
    label_name->ensurePolished();
    // The 12px font comes from the style sheet and reaches fontMetrics once the label is polished.
    // Measured earlier, the name would be cut for the default font instead of the one drawn.
    label_name->setText(label_name->fontMetrics().elidedText(nickName, Qt::ElideRight, label_name->width()));
    const int stage = medalStage(level);
    const QString plate = QStringLiteral("border-image: url(:/fans/fans/ic_fsxz%1.png);").arg(stage);
    const QString white = QStringLiteral("color: #FFFFFF;");
    const QString size = QStringLiteral("font-size: 10px;");
    // setStyleSheet replaces the whole sheet, so colour and font size are given again along with
    // the plate. The font also goes from the constructor's 7px to 10px.
    label_anchor->setStyleSheet(medalSheet({ plate, white, size }));
    if (!custom) {
        // The heart keeps the level text set above, so the digit images are hidden to avoid
        // showing the number twice.
        label_lev->setStyleSheet(medalSheet({ QStringLiteral("border-image: url(:/fans/fans/ic_x%1.png);").arg(stage),
                                              white, QStringLiteral("background:transparent;"), size }));
        label_ge->hide();
        label_shi->hide();
        return;
    }
    // A relative icon path is completed with the configured image server; an address that already
    // starts with http is used as it is.
    if (!customIcon.startsWith(QLatin1String("http")))
        customIcon.prepend(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")));
    QLabel* heart = label_lev;
    vUserImageInfoManager::getInstance()
        ->requestTempImage(customIcon)
        .then(heart,
              [heart](const QString& path) {
                  // The picture is scaled to the small heart label instead of being shown at its
                  // own size. If the request fails, the label keeps its style sheet image with the
                  // digits above it.
                  heart->setScaledContents(true);
                  heart->setPixmap(QPixmap(path));
              })
        .fail([] {});
    // A single digit uses label_ge alone. Level 27 puts 27 / 10 = 2 in label_shi and 27 % 10 = 7
    // in label_ge.
    if (level < 10) {
        label_ge->setStyleSheet(digitSheet(level));
        label_shi->hide();
    } else {
        label_shi->setStyleSheet(digitSheet(level / 10));
        label_ge->setStyleSheet(digitSheet(level % 10));
        label_shi->show();
    }
    // A QLabel holds either a text or a pixmap. The level text is removed here because the digits
    // replace it, and the pixmap arrives later in the callback; clearing the text after that would
    // remove the picture.
    label_lev->setText(QString());
    label_ge->show();
}
