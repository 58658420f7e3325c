/*
 * Draws a gift's progress as a two-colour gradient behind a percentage label. requestData loads
 * the ids that containsGift answers from; showForGift makes one gift current, requests its
 * progress and shows the widget without waiting for the reply. Pushes for the current gift repeat
 * that request. Replies pass a code check that throws, so refusals and transport failures share
 * one handler that pops up a notice.
 */
#include "vHonorComboWidget.h"
#include "ui_vHonorComboWidget.h"

#include "BagCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

namespace {

// Failures show the server's text, anything else "未知错误"; name is logged after the text.
template <typename Promise>
void honorComboShowFailure(Promise&& request, const QObject* context, const QString& name, bool logUnknown)
{
    // The order matters: the second handler takes no argument and catches everything, so placed
    // first it would replace the server's own text with the general one.
    request
        .fail(context,
              [name](const KxPromiseError& error) {
                  emit VLiveSession::getInstance()->sigPopupNotify(error.message());
                  qInfo().noquote() << error.message() << name;
              })
        .fail(context, [name, logUnknown] {
            emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("未知错误"));
            if (logUnknown)
                qInfo().noquote() << QStringLiteral("未知错误") << name;
        });
}

void honorComboCheckReply(const KxServerResponse& reply)
{
    // Only code 1 counts as success. The throw rejects the promise of the calling then handler,
    // which skips the rest of that handler and leads to honorComboShowFailure.
    if (reply.code != 1)
        throw KxPromiseError(reply.text, reply.code);
}

} // namespace

vHonorComboWidget::vHonorComboWidget(QWidget* parent)
    : vLuckyBagBase(parent)
    , ui(std::make_unique<Ui::vHonorComboWidget>())
{
    ui->setupUi(this);
    // A frameless top-level sub-window type (0x13), not the panel's dialog type.
    setWindowFlags(Qt::NoDropShadowWindowHint | Qt::FramelessWindowHint | Qt::SubWindow | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_progress->setAlignment(Qt::AlignCenter);
    // Of the pushed details only the third argument, the gift id, matters here.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigSendGiftDetail, this,
            [this](const QString&, const QString&, const QString& pushedGiftId) { sltGiftPushed(pushedGiftId); });
}

vHonorComboWidget::~vHonorComboWidget() = default;

// The server's honor-combo gifts (and those the base's test hook names).
bool vHonorComboWidget::containsGift(const QString& id)
{
    // Until the list reply has arrived comboGiftIds is empty, and only the base class can accept a
    // gift.
    return comboGiftIds.contains(id) || vLuckyBagBase::containsGift(id);
}

void vHonorComboWidget::showForGift(const QString& id)
{
    // Set before anything else because sltGiftPushed compares pushes with it and the delayed
    // refresh reads it.
    giftId = id;
    loadProgress(id);
    show();
    const QImage image(VGiftListMgr::getInstance()->getGiftImagePathById(id));
    // A picture that cannot be loaded leaves the label's pixmap unchanged; scaling a null image
    // would clear it.
    if (!image.isNull())
        ui->label_icon->setPixmap(
            QPixmap::fromImage(image.scaled(ui->label_icon->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void vHonorComboWidget::requestData()
{
    loadGiftList();
}

void vHonorComboWidget::loadGiftList()
{
    honorComboShowFailure(BagCmd_getComboGiftList().then(
                              this,
                              [this](const KxServerResponse& reply) {
                                  honorComboCheckReply(reply);
                                  // A successful reply without a body empties the list, while a
                                  // refused or failed one never gets here and keeps the earlier
                                  // ids.
                                  comboGiftIds = reply.pbMsg ? reply.pbMsg->getRepeatedString(QStringLiteral("giftId"))
                                                             : QStringList();
                              }),
                          this, QStringLiteral("vHonorComboWidget::loadGiftList"), false);
}

void vHonorComboWidget::loadProgress(QString id)
{
    honorComboShowFailure(
        BagCmd_getComboByGiftId(id).then(this,
                                         [this](const KxServerResponse& reply) {
                                             honorComboCheckReply(reply);
                                             // Without a body the gift is shown as locked at 0%,
                                             // because status 0 brings up the mask.
                                             if (!reply.pbMsg)
                                                 return updateProgress(0, 0);
                                             const VProtoBufMessage& msg = *reply.pbMsg;
                                             const int status = int(msg.intValue(QStringLiteral("status")));
                                             msg.intValue(QStringLiteral("comboCount"));
                                             updateProgress(status, msg.doubleValue(QStringLiteral("percentage")));
                                         }),
        this, QStringLiteral("vHonorComboWidget::loadProgress"), true);
}

// Expects percentage on a scale of 0 to 100. Status 0 shows the mask and forces the bar to zero,
// whatever percentage came with it.
void vHonorComboWidget::updateProgress(int status, double percentage)
{
    ui->widget_mask->setVisible(status == 0);
    const double value = status != 0 ? percentage : 0;
    // Truncated, not rounded, so 99.9 reads "99%" and "100%" appears only when it is really
    // reached.
    const int shown = int(value);
    double filled = value / 100;
    QString colour = QStringLiteral("white");
    const int textWidth = QFontMetrics(ui->label_progress->font()).horizontalAdvance(QStringLiteral("00%"));
    const int width = ui->label_progress->width();
    // The text is centred, so its right edge lies near (width + textWidth) / 2; once the fill
    // passes that point the text turns dark to stay readable on yellow. With a width of 100 and a
    // text of 20 the limit is 60: 60% stays white, 65% is dark.
    if (int(width * filled) > (width + textWidth) / 2)
        colour = QStringLiteral("#462B0F");
    // Gradient stops must rise towards 1. At 100% the cap gives the stops 0.998 and 0.999, still
    // below the last one; the text is unaffected because shown was taken earlier.
    if (filled >= 1)
        filled = 0.998;
    // Two stops only 0.001 apart make a sharp edge instead of a blend: 45% puts yellow at 0.45 and
    // purple at 0.451.
    ui->label_progress->setStyleSheet(
        QStringLiteral("color: %1; font-size: 9px; font-family: 微软雅黑; "
                       "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FEFEB3, "
                       "stop:%2 #FBCC3A, stop:%3 #4F1CAD, stop:1 #4F1CAD); border-radius: 7px; "
                       "border: 1px solid rgba(255,255,255,0.5);")
            .arg(colour)
            .arg(filled)
            .arg(filled + 0.001));
    ui->label_progress->setText(QStringLiteral("%1%").arg(shown));
}

// Every push of the shown gift asks at once and once more after the delay,
// each with its own single shot, shown or hidden.
void vHonorComboWidget::sltGiftPushed(const QString& pushedGiftId)
{
    if (pushedGiftId != giftId)
        return;
    loadProgress(giftId);
    // The lambda reads giftId when it fires, so if another gift was shown meanwhile, that one is
    // requested. With this as context the shot is dropped when the widget is destroyed.
    QTimer::singleShot(m_pushRefreshDelayMs, this, [this] { loadProgress(giftId); });
}

void vHonorComboWidget::setPushRefreshDelay(int ms)
{
    // Applies to later pushes; shots already waiting keep the delay they were started with.
    m_pushRefreshDelayMs = ms;
}

// Connected by its name through setupUi, so renaming the slot or the button in the form silently
// breaks the click.
void vHonorComboWidget::on_pushButton_detail_clicked()
{
    // The path is appended as plain text without a leading slash, so the configured server address
    // has to end with one.
    VLiveSession::pages().openBrowser(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
                                          + QStringLiteral("h5/2022/starEnergyPlan/index.html?tabs=0"),
                                      false, false);
}
