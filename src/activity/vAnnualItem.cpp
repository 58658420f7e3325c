#include "vAnnualItem.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "vActivityFormLabel.h"
#include "VGlobalConfig.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QPixmap>
#include <QPointer>

namespace {

const QString kFinalOne = QStringLiteral("AC20_final_1");
const QString kFinalTwo = QStringLiteral("AC20_final_2");

QString annualArtwork(const char* kind, int rank)
{
    return QStringLiteral("border-image: url(:/AnnualEvent/AnnualEvent/%1%2.png);").arg(QLatin1String(kind)).arg(rank);
}

} // namespace

vAnnualItem::vAnnualItem(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
}

vAnnualItem::~vAnnualItem() = default;

void vAnnualItem::buildForm()
{
    setObjectName(QStringLiteral("AnnualEventItem"));
    resize(320, 300);
    setStyleSheet(
        QStringLiteral("#label_frame{border-image: url(:/AnnualEvent/AnnualEvent/year_fygh_head1.png);}\n"
                       "#label_textImage{border-image: url(:/AnnualEvent/AnnualEvent/year_fygh_text1.png);}"));
    // Bottom to top: frame, grade, title text, name, picture.
    label_frame = activityFormLabel(this, "label_frame", QRect(72, 50, 180, 210), QString());
    label_grade
        = activityFormLabel(this, "label_grade", QRect(0, 265, 320, 17),
                            QStringLiteral("font-family: 微软雅黑;\nfont-size: 17px;\ncolor: rgba(255,208,135);"));
    label_grade->setAlignment(Qt::AlignCenter);
    label_grade->setTextFormat(Qt::PlainText);
    label_textImage = activityFormLabel(this, "label_textImage", QRect(-20, -19, 360, 80), QString());
    label_textImage->setFixedSize(360, 80);
    label_uname = activityFormLabel(this, "label_uname", QRect(100, 214, 124, 25),
                                    QStringLiteral("font-family: 微软雅黑;\nfont-size: 17px;\ncolor: #ffd200;"));
    label_uname->setAlignment(Qt::AlignCenter);
    label_uname->setTextFormat(Qt::PlainText);
    label_logo = activityFormLabel(this, "label_logo", QRect(116, 106, 92, 100), QString());
    label_logo->setCursor(Qt::PointingHandCursor);
    label_logo->installEventFilter(this);
}

void vAnnualItem::setResult(const ActivityEndResult& result)
{
    m_result = result;
    const bool first = result.activityType == kFinalOne;
    const bool second = result.activityType == kFinalTwo;
    if (first || second) {
        if (first) {
            label_uname->move(100, 222);
            label_logo->setGeometry(111, 99, 103, 101);
        } else {
            label_uname->move(100, 214);
            label_logo->setGeometry(116, 105, 93, 102);
        }
        if (result.rank >= 1 && result.rank <= 3) {
            label_frame->setStyleSheet(annualArtwork(first ? "year_fyzb_head" : "year_fygh_head", result.rank));
            label_textImage->setStyleSheet(annualArtwork(first ? "year_fyzb_text" : "year_fygh_text", result.rank));
        }
    }
    label_uname->ensurePolished(); // its 17 px
    const QFontMetrics metrics(label_uname->font());
    label_uname->setText(metrics.elidedText(result.nickName, Qt::ElideRight, 90, Qt::TextShowMnemonic));
    label_grade->setText(QStringLiteral("成绩:%1%2").arg(result.score).arg(result.unit));

    const QPointer<vAnnualItem> self(this);
    vUserImageInfoManager::getInstance()
        ->requestLoadActivityImage(result.id, result.avatar, false)
        .then([self](const QString& path) {
            if (self)
                self->setLogo(path);
        })
        .fail([] {});
}

void vAnnualItem::setLogo(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull() || !kxUtility::checkImageSize(path, QSize(256, 256)))
        return;
    if (m_result.activityType == kFinalOne)
        label_logo->setPixmap(generatePixmap(picture, QRect(0, 0, 102, 102), 102, false, 0, Qt::white));
    else if (m_result.activityType == kFinalTwo)
        label_logo->setPixmap(generatePixmap(picture, QRect(0, 0, 93, 102), 0, false, 0, Qt::white));
}

bool vAnnualItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_logo && event->type() == QEvent::MouseButtonPress) {
        openRulePage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void vAnnualItem::openRulePage()
{
    // Resolved against the H5 server, never appended to it: a path cannot
    // lead the page elsewhere.
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = h5ServerPage(m_result.h5Url, server);
    const QString address = page.toString(QUrl::FullyEncoded);
    qInfo() << "load AnnualEvent rule:" << address;
    if (address.isEmpty()) {
        qInfo() << "vAnnualItem rule page refused, not a page of the H5 server:" << m_result.h5Url;
        return;
    }
    emit vUiKitRelay::getInstance()->sigOpenBrowser(address, false, false);
    emit vSignalsMgr::getInstance()->sigCloseAnnualEventWidget();
}
