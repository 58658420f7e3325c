/*
 * Shows the prize of an opened box in a frameless popup. setAward stores the id, writes the
 * shortened name and then starts the picture load, which reads the stored id. The picture arrives
 * later through a callback that first checks that this id is still the current one, so the popup
 * can be given another award while a load is under way. Closing the popup destroys it.
 */
#include "vJointVideoWinningWidget.h"

#include "VGiftListMgr.h"
#include "vJointVideoLinks.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
// Below the name label's 156 px, so an elided name keeps 12 px to spare.
constexpr int kJointAwardNameWidth = 144;
} // namespace

vJointVideoWinningWidget::vJointVideoWinningWidget(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    // Added to the flags QDialog has set, so the popup stays a dialog. On Windows the translucent
    // background below works only for a frameless window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing deletes the object, so it must be made with new, and a caller that keeps a pointer
    // needs one that notices the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_pushButtonKnown, &QPushButton::clicked, this, &QWidget::close);
}

vJointVideoWinningWidget::~vJointVideoWinningWidget() = default;

void vJointVideoWinningWidget::buildForm()
{
    setObjectName(QStringLiteral("vJointVideoWinningWidget"));
    setWindowTitle(QStringLiteral("中奖啦"));
    resize(215, 228);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("#vJointVideoWinningWidget{background:transparent;}"));
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_horizontalLayout->setSpacing(0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    // The rules find the widgets by object name, so a name set below and its selector have to
    // change together.
    m_frame->setStyleSheet(
        QStringLiteral("#frame{border-image:url(:/pk/pk/jointvideo/winningBgImg.png);}"
                       "#label_greeting{border-image:url(:/pk/pk/jointvideo/winningTitle.png);}"
                       "#frame_imageBorder{border-image:url(:/pk/pk/jointvideo/winningGiftBgImg.png);}"
                       "#label_giftImg{background:transparent;}"
                       "#label_giftName{color:#FFFFFF;background:transparent;}"
                       "#pushButton_known{border-image:url(:/pk/pk/jointvideo/winningKnown.png);}"));
    m_horizontalLayout->addWidget(m_frame);
    m_labelGreeting = new QLabel(m_frame);
    m_labelGreeting->setObjectName(QStringLiteral("label_greeting"));
    m_labelGreeting->setGeometry(45, 18, 125, 32);
    m_labelGreeting->setAlignment(Qt::AlignCenter);
    m_frameImageBorder = new QFrame(m_frame);
    m_frameImageBorder->setObjectName(QStringLiteral("frame_imageBorder"));
    m_frameImageBorder->setGeometry(70, 64, 75, 75);
    m_labelGiftImg = new QLabel(m_frameImageBorder);
    m_labelGiftImg->setObjectName(QStringLiteral("label_giftImg"));
    m_labelGiftImg->setGeometry(4, 4, 67, 67);
    m_labelGiftImg->setScaledContents(true);
    m_labelGiftName = new QLabel(m_frame);
    m_labelGiftName->setObjectName(QStringLiteral("label_giftName"));
    m_labelGiftName->setGeometry(29, 147, 156, 17);
    m_labelGiftName->setAlignment(Qt::AlignCenter);
    QFont nameFont = m_labelGiftName->font();
    nameFont.setPixelSize(11);
    nameFont.setWeight(QFont::Medium);
    m_labelGiftName->setFont(nameFont);
    m_labelGiftName->setTextFormat(Qt::PlainText);
    m_labelGiftName->setText(QStringLiteral("礼物名称字符数量显示最多…"));
    m_pushButtonKnown = new QPushButton(m_frame);
    m_pushButtonKnown->setObjectName(QStringLiteral("pushButton_known"));
    m_pushButtonKnown->setGeometry(68, 176, 80, 36);
}

void vJointVideoWinningWidget::setAward(const QString& awardId, const QString& awardName)
{
    m_awardId = awardId;
    m_awardName = awardName;
    // Applies the style sheet to the label before its font is measured, so that the name is cut by
    // the font it will be painted with.
    m_labelGiftName->ensurePolished();
    const QFontMetrics metrics(m_labelGiftName->font());
    m_labelGiftName->setText(metrics.elidedText(awardName, Qt::ElideRight, kJointAwardNameWidth));
    loadAwardImage();
}

void vJointVideoWinningWidget::loadAwardImage()
{
    // The old picture goes first: if the id gives no address or the load fails, the new name
    // stands without a picture rather than with the previous award's.
    m_labelGiftImg->clear();
    const QString url = vJointVideoLinks::awardPictureUrl(m_awardId);
    if (url.isEmpty())
        return;
    const QString localPath = VGiftListMgr::getInstance()->getGiftImagePathByUrl(url);
    const QPointer<QLabel> label = m_labelGiftImg;
    const QString awardId = m_awardId;
    vUserImageInfoManager::getInstance()
        ->requestImage(localPath, url, true)
        .then(this,
              [this, label, awardId](const QString& path) {
                  // A later award took the popup meanwhile.
                  if (path.isEmpty() || !label || awardId != m_awardId)
                      return;
                  // The label scales its contents, so a picture of another size still fills the 67
                  // px square.
                  label->setPixmap(QPixmap(path));
              })
        .fail([] {});
}
