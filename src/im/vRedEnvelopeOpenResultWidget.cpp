/*
 * Supplies what the result dialogs share: the window with portrait, name, greeting, type label and
 * close button, the link to the grab details, and setters that turn m_info into texts and
 * pictures. A subclass calls buildCommon first, then buildDetailLink if it wants the link, and
 * stores the record in m_info before it calls a setter. Covers are fetched asynchronously, with
 * the result handed to a callback.
 */
#include "vRedEnvelopeOpenResultWidget.h"

#include "vBroGroupForms.h"
#include "VGlobalConfig.h"
#include "VImageLabel.h"
#include "vRedEnvelopeLabels.h"
#include "vRedEnvelopeResultDetailWidget.h"
#include "vUserImageInfoManager.h"

#include <QCryptographicHash>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtPromise>

namespace {

// Set on the dialog and applied to its children by object name. The border radius of 33 is half of
// the 66 wide portrait border, which makes it a ring.
const char kResultStyle[]
    = "QLabel{font-family: \"微软雅黑\"; background: transparent;}"
      "QLabel#label_portraitBorder{background: transparent; border: 2px solid #FFC957; border-radius: 33px;}"
      "QLabel#label_name{font-size: 13px; font-weight: 500; color: #F8EEBB;}"
      "QLabel#label_greeting{font-size: 18px; font-weight: 800; color: #FFDA83;}"
      "QLabel#label_type{font-size: 14px; font-weight: bold; color: #351A1A;"
      " border-image: url(:/BroGroup/BroGroup/redEnvelope/dialog/bq.png);}"
      "QFrame#frame_content{background: #2E2B26; border-radius: 9px;}"
      "QLabel#label_text{font-size: 20px; font-weight: 500; color: #FBE5B2;}"
      "QPushButton#pushButton_detail{font-family: \"微软雅黑\"; font-size: 10px; color: #FFD9A3;"
      " background: transparent; border: none; text-align: left;}"
      "QPushButton#pushButton_close{background: transparent; border: none;}";

} // namespace

vRedEnvelopeOpenResultWidget::vRedEnvelopeOpenResultWidget(QWidget* parent)
    : QDialog(parent)
{
    // Leaves room for the frame, which ends at 37 + 428 = 465, and for the close button below it,
    // at 484 to 514.
    setFixedSize(276, 514);
    setStyleSheet(QLatin1String(kResultStyle));
}

void vRedEnvelopeOpenResultWidget::initWindow()
{
    vBroGroupForms::envelopeWindow(this);
}

// Empty by default; the subclass constructors run their own versions once their buttons exist.
void vRedEnvelopeOpenResultWidget::initConnect()
{
}

// typeTop is the top of the type label in frame coordinates, the one position that differs between
// the dialogs.
void vRedEnvelopeOpenResultWidget::buildCommon(int typeTop)
{
    using vBroGroupForms::label;
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 37, 276, 428);
    // A child of the dialog and not of the frame, because the portrait straddles the frame's top
    // edge: it spans 0 to 66 and the frame begins at 37.
    label_portraitBorder = label(this, "label_portraitBorder", QRect(105, 0, 66, 66), QString());
    label_portrait = new VImageLabel(this);
    label_portrait->setObjectName(QStringLiteral("label_portrait"));
    label_portrait->setGeometry(107, 2, 62, 62);
    label_portrait->setScaledContents(true);
    // Names and greetings are other users' texts.
    label_name = label(frame, "label_name", QRect(0, 40, 276, 18), QString(), QString(), Qt::AlignCenter);
    label_name->setTextFormat(Qt::PlainText);
    label_greeting = label(frame, "label_greeting", QRect(0, 60, 276, 25), QString(), QString(), Qt::AlignCenter);
    label_greeting->setTextFormat(Qt::PlainText);
    label_type = label(frame, "label_type", QRect(92, typeTop, 93, 26), QString(), QString(), Qt::AlignCenter);
    pushButton_close = new QPushButton(this);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(123, 484, 30, 30);
    pushButton_close->setFlat(true);
    pushButton_close->setIcon(QIcon(QStringLiteral(":/BroGroup/BroGroup/redEnvelope/icon_gb.png")));
    pushButton_close->setIconSize(QSize(30, 30));
    // The frame overlaps both widgets, so they are lifted above it. The portrait goes last and
    // ends up on top, inset by 2 to leave the ring visible.
    label_portraitBorder->raise();
    label_portrait->raise();
}

void vRedEnvelopeOpenResultWidget::buildDetailLink()
{
    pushButton_detail = new QPushButton(QStringLiteral("查看红包领取详情"), frame);
    pushButton_detail->setObjectName(QStringLiteral("pushButton_detail"));
    pushButton_detail->setGeometry(92, 398, 92, 14);
    pushButton_detail->setFlat(true);
    label_detailIcon = vBroGroupForms::label(frame, "label_detailIcon", QRect(174, 400, 10, 10), QString());
    label_detailIcon->setPixmap(QPixmap(QStringLiteral(":/BroGroup/BroGroup/redEnvelope/editor/arrow1.png")));
    label_detailIcon->setScaledContents(true);
}

// The selector is #frame, so the widget passed in must carry that object name for the picture to
// appear.
void vRedEnvelopeOpenResultWidget::setBackground(QWidget* widget)
{
    const QString picture = vRedEnvelopeLabels::dialogPicture(m_info.category);
    // A kind outside the table leaves the body without a picture.
    widget->setStyleSheet(picture.isEmpty() ? QStringLiteral("#frame{\tbackground-color:transparent;}")
                                            : QStringLiteral("#frame{\tbackground-color:transparent;"
                                                             "\tborder-image:url(%1);}")
                                                  .arg(picture));
}

// A hundredth of the amount in single precision with six significant
// digits; from a million beans on, where that would read "1e+06", the fixed
// form with at most two decimals.
void vRedEnvelopeOpenResultWidget::setExchange(QLabel* label)
{
    // An amount of 12345 gives "123.45" and 100 gives "1", as this format drops trailing zeros by
    // itself.
    QString beans = QString::number(float(m_info.amount) / 100.0F, 'g', 6);
    if (beans.contains(QLatin1Char('e'))) {
        // For 150000000 the first form reads "1.5e+06"; this one gives "1500000.00". The trimming
        // stops at the decimal point, so the zeros of the whole part survive and "1500000"
        // remains.
        beans = QString::number(double(m_info.amount) / 100.0, 'f', 2);
        while (beans.endsWith(QLatin1Char('0')))
            beans.chop(1);
        if (beans.endsWith(QLatin1Char('.')))
            beans.chop(1);
    }
    label->setText(QStringLiteral("(相当于%1晶豆)").arg(beans));
}

void vRedEnvelopeOpenResultWidget::setGiftImage(QWidget* widget)
{
    // The record names no gift of the gift table: a plain disc until the
    // share's own cover is there.
    widget->setStyleSheet(QStringLiteral("#label_giftImg{\tbackground-color:transparent;\tborder: 0px;"
                                         "\tborder-radius:%1;}")
                              .arg(widget->width() / 2));
}

void vRedEnvelopeOpenResultWidget::setGreeting(QLabel* label)
{
    label->setText(m_info.moral);
}

void vRedEnvelopeOpenResultWidget::setName(QLabel* label)
{
    label->setText(m_info.nickName + QStringLiteral("的红包"));
}

void vRedEnvelopeOpenResultWidget::setPortrait(VImageLabel* label)
{
    label->setImageUrl(m_info.headUrl, m_info.userId);
}

void vRedEnvelopeOpenResultWidget::setType(QLabel* label)
{
    label->setText(vRedEnvelopeLabels::editionName(m_info.category));
}

// Needs both the widgets from buildCommon and a filled m_info.
void vRedEnvelopeOpenResultWidget::fillHead()
{
    setPortrait(label_portrait);
    setName(label_name);
    setGreeting(label_greeting);
}

void vRedEnvelopeOpenResultWidget::showDetail()
{
    // close() does not destroy the dialog on the spot, since Qt defers deletion on close to the
    // event loop, so m_info can still be read below. The detail window gets no parent and
    // therefore outlives this one.
    close();
    auto* detail = new vRedEnvelopeResultDetailWidget(nullptr);
    detail->requestInfo(m_info.redEnvelopeId);
    detail->show();
}

// Calls done with the local path once the picture is there. With an empty cover, a failed request
// or an empty result done is not called, so the caller must have set a placeholder beforehand.
void vRedEnvelopeOpenResultWidget::downloadCover(QObject* context, const QString& cover,
                                                 std::function<void(const QString&)> done)
{
    // An empty path would fetch the image server's root.
    if (cover.isEmpty())
        return;
    const QString url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + cover;
    // The file is named after the MD5 of the full address in upper-case hex: the same cover maps
    // to the same file, and a change of image server gives another name.
    const QString file = QStringLiteral("res/gift/")
        + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    vUserImageInfoManager::getInstance()
        ->requestImage(file, url, true)
        .then(context,
              [done](const QString& path) {
                  if (!path.isEmpty())
                      done(path);
              })
        .fail([] {});
}
