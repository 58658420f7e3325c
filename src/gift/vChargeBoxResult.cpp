/*
 * Shows the contents of a recharge box, at most two awards with name and picture. The two places
 * are built once and reused: showResult() empties them, splits the box's comma lists and hands
 * each award to showAward(), which sets the name at once and starts a download that ends in
 * setPicture(). m_generation grows with each accepted result and ties a download to the box it was
 * started for.
 */
#include "vChargeBoxResult.h"

#include "vFirstRechargeBox.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QPushButton* chargeResultButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

QLabel* chargeResultLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    return label;
}

} // namespace

vChargeBoxResult::vChargeBoxResult(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("宝箱"));
}

void vChargeBoxResult::buildForm()
{
    setObjectName(QStringLiteral("vChargeBoxResult"));
    resize(315, 306);
    // The frame starts 17 pixels down, so the close button, added later to the window itself, can
    // stick out over its top right corner.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 17, 312, 289);
    frame->setLineWidth(0);
    frame->setStyleSheet(
        QStringLiteral("#frame\n{\n\tborder-image: url(:/Activity/Activity/charge_box_result.png);\n}"));
    auto* ok = chargeResultButton(frame, "pushButton_ok", QRect(103, 215, 110, 40),
                                  QStringLiteral("border-image: url(:/Activity/Activity/charge_box_ok.png);"));
    auto* gifts = new QFrame(frame);
    gifts->setObjectName(QStringLiteral("frame_gift"));
    gifts->setGeometry(26, 52, 260, 160);
    gifts->setLineWidth(0);
    auto* row = new QHBoxLayout(gifts);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    // Expanding space on both sides keeps the awards centred. A hidden place takes no room in the
    // row, so a single award moves to the middle.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int index = 0; index < 2; ++index) {
        m_places[index] = buildPlace(gifts, index + 1);
        row->addWidget(m_places[index].frame);
    }
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_labelTips = chargeResultLabel(
        frame, QStringLiteral("label_tips"), QRect(0, 265, 312, 14),
        QStringLiteral("font-size: 10px;\nfont-family: 微软雅黑;\ncolor: rgba(255, 255, 255, 50%);"));
    m_labelTips->setAlignment(Qt::AlignCenter);
    m_labelTips->setTextFormat(Qt::PlainText);
    m_labelTips->setText(QStringLiteral("自动佩戴，前往直播间发言即可查看"));
    auto* close = chargeResultButton(
        this, "pushButton_close", QRect(287, 0, 28, 28),
        QStringLiteral("QPushButton{border-image: url(:/Activity/newPrankMenu/ic_zggb.png);}"
                       "QPushButton:hover{border-image: url(:/Activity/newPrankMenu/ic_zggb1.png);}"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

// Children are placed by hand, from bottom to top: background, picture, name. The caller passes a
// number from 1 for the object names, while m_places counts from 0.
vChargeBoxResult::AwardPlace vChargeBoxResult::buildPlace(QFrame* parent, int index)
{
    AwardPlace place;
    place.frame = new QFrame(parent);
    place.frame->setObjectName(QStringLiteral("frame_%1").arg(index));
    // Without a layout of its own the frame has no useful size hint, and the spacers would squeeze
    // it, so its width is fixed.
    place.frame->setFixedWidth(106);
    place.frame->setLineWidth(0);
    chargeResultLabel(place.frame, QStringLiteral("label_bg%1").arg(index), QRect(0, 0, 106, 106),
                      QStringLiteral("border-image: url(:/Activity/Activity/charge_box_gift.png);"));
    place.picture
        = chargeResultLabel(place.frame, QStringLiteral("label_gift%1").arg(index), QRect(0, 0, 106, 106), QString());
    // Fits a downloaded picture of whatever size into the 106 by 106 square.
    place.picture->setScaledContents(true);
    place.name = chargeResultLabel(place.frame, QStringLiteral("label_text%1").arg(index), QRect(0, 112, 106, 40),
                                   QStringLiteral("font-size: 14px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;"));
    place.name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Shows names literally and keeps the line break that showAward() may insert.
    place.name->setTextFormat(Qt::PlainText);
    place.name->setText(QStringLiteral("宝箱"));
    return place;
}

void vChargeBoxResult::showResult(QString giftId)
{
    // Leaves before the generation changes, so an empty id disturbs neither the shown box nor its
    // running downloads.
    if (giftId.isEmpty())
        return;
    // Raised before the places are emptied; downloads still running for the previous box no longer
    // match and cannot fill them.
    ++m_generation;
    for (const AwardPlace& place : m_places) {
        place.frame->hide();
        place.picture->clear();
        place.name->clear();
    }
    m_labelTips->clear();
    const vFirstRechargeBoxInfo box = vFirstRechargeBox::getInstance()->getInfoById(giftId);
    const QStringList pictures = box.awardImages.split(QLatin1Char(','));
    const QStringList names = box.awardNames.split(QLatin1Char(','));
    const QStringList breaks = box.lineBreaks.split(QLatin1Char(','));
    // An award needs both a name and a picture, and there are two places: three names with two
    // pictures give 2, three names with one picture give 1. The line breaks are not counted, as a
    // missing one just means no break.
    const int count = qMin(qMin(names.size(), pictures.size()), 2);
    if (count <= 0)
        return;
    for (int index = 0; index < count; ++index)
        showAward(m_places[index], names.at(index), breaks, index, pictures.at(index));
    m_labelTips->setText(box.note);
    show();
    activateWindow();
}

void vChargeBoxResult::showAward(const AwardPlace& place, const QString& name, const QStringList& breaks, int index,
                                 const QString& picture)
{
    place.frame->show();
    QString shown = name;
    // A missing or non-numeric entry gives 0 and leaves the name on one line. Position 3 turns
    // ABCDE into ABC and DE; position 9 is cut to 5, because insert() past the end would pad the
    // name with spaces.
    const int at = index < breaks.size() ? breaks.at(index).toInt() : 0;
    if (at > 0)
        shown.insert(qMin(at, shown.size()), QLatin1Char('\n'));
    place.name->setText(shown);
    const QUrl address(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
                       + QStringLiteral("app/images/activity/firstRecharge/%1.png").arg(picture));
    QNetworkReply* reply = VHttpComm::getInstance()->getNetworkManager()->get(QNetworkRequest(address));
    // Copied now, so the handler compares the number of this request with whatever is current when
    // the reply arrives.
    const int generation = m_generation;
    QLabel* label = place.picture;
    // With this widget as context, the handler is dropped when the widget goes, and the label it
    // holds is never used after that.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, label, generation] { setPicture(reply, label, generation); });
}

void vChargeBoxResult::setPicture(QNetworkReply* reply, QLabel* label, int generation)
{
    // Read and released before the checks, so the early return frees the reply as well.
    // deleteLater() is needed because this runs inside the reply's own finished signal.
    const QByteArray data = reply->readAll();
    reply->deleteLater();
    // A download of an earlier box: its picture is not this box's.
    if (generation != m_generation || data.isEmpty())
        return;
    QPixmap picture;
    // Data that is not an image leaves the picture empty, with the background and name still
    // showing.
    if (picture.loadFromData(data))
        label->setPixmap(picture);
}
