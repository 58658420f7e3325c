/*
 * Shows one shop entry and sends a purchase for the chosen count to the live manager. The
 * constructor only builds the form with placeholder texts; sltMallListInfoUpdate replaces them
 * with the entry found under m_giftId, on the manager's list signal or when called directly. The
 * spin box range carries the remaining allowance: a range of 0 to 0 marks a sold-out entry, and
 * sltBuyBroadcast relies on that to refuse. The success dialog is a member, so it lives as long as
 * this window and is closed whenever the window is shown again.
 */
#include "MallGiftPurchase.h"

#include "VDeclarationPicture.h"
#include "VKitStyleFile.h"
#include "VLiveMgr.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBrowser>

namespace {
QLabel* mallPurchaseLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                          const QString& style)
{
    auto* label = vChatPopupChild<QLabel>(parent, name, geometry, text, style);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Puts the up button at the right edge and the down button at the left, with the number between
// them. The arrows get zero size because the border images already draw the signs.
QString mallPurchaseSpinStyle()
{
    return QStringLiteral("QSpinBox { font-size: 10pt; }"
                          "QSpinBox::up-button { subcontrol-origin: border; subcontrol-position: center right;"
                          " width: 16px; height: 16px; border-image: url(:/Activity/Annual/btn-jhbeifen.png); }"
                          "QSpinBox::down-button { subcontrol-origin: border; subcontrol-position: center left;"
                          " width: 16px; height: 16px; border-image: url(:/Activity/Annual/btn-jh.png); }"
                          "QSpinBox::up-arrow, QSpinBox::down-arrow { width: 0px; height: 0px; }");
}
} // namespace

MallGiftPurchase::MallGiftPurchase(const QString& giftId, QWidget* parent)
    : VChatDragWindow<QWidget>(parent)
    , m_giftId(giftId)
{
    vChatPopupSetup(*this, "MallGiftPurchase", QStringLiteral("购买道具"), QSize(408, 435),
                    QStringLiteral("background: white; border-radius: 12px;"));
    buildForm();
    // Connected after buildForm(), because the slot writes to the widgets that buildForm()
    // creates.
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigMallListInfoUpdate, this, &MallGiftPurchase::sltMallListInfoUpdate);
}

void MallGiftPurchase::buildForm()
{
    m_image
        = mallPurchaseLabel(this, "image", QRect(172, 24, 64, 64), QString(),
                            QStringLiteral("margin: 1px; border: 1px outset rgba(0,0,0,0.15); border-radius: 6px;"));
    m_image->setScaledContents(true);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setGeometry(372, 12, 24, 24);
    close->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Annual/guanbi-pindao.png);"));
    // This name, the price and the limit below are placeholders that stay visible until the first
    // list update.
    m_name = mallPurchaseLabel(this, "name", QRect(0, 100, 408, 16), QStringLiteral("千里传音"),
                               QStringLiteral("font-size: 14px; color: rgba(35,33,41,1);"));
    m_price = mallPurchaseLabel(this, "labelPrice", QRect(0, 122, 408, 16), QStringLiteral("100元/10000钻石"),
                                QStringLiteral("font-size: 12px; color: rgba(100,100,100,1);"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("spinBox"));
    m_count->setGeometry(163, 142, 84, 25);
    // Only a starting range; each list update replaces it with the number of purchases left.
    m_count->setRange(1, 99);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setStyleSheet(mallPurchaseSpinStyle());
    m_limit = mallPurchaseLabel(this, "labelLimit", QRect(0, 166, 408, 20), QStringLiteral("今日限购99个"),
                                QStringLiteral("color: rgb(242, 85, 85);"));
    QLabel* notesTitle = mallPurchaseLabel(this, "label", QRect(27, 196, 91, 16), QString(),
                                           QStringLiteral("font-family: SimSun; font-size: 10pt;"));
    // The label helper sets plain text, which would show the bold tags literally, so the format is
    // switched before the text is set. The alignment below overrides the helper's centring in the
    // same way.
    notesTitle->setTextFormat(Qt::RichText);
    notesTitle->setText(QStringLiteral("<b>使用说明</b>："));
    notesTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notesTitle->setWordWrap(true);
    m_introduction = new QTextBrowser(this);
    m_introduction->setObjectName(QStringLiteral("introduction"));
    m_introduction->setGeometry(27, 221, 370, 141);
    m_introduction->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on a link in the usage notes must not make the browser load it in place of the
    // notes.
    m_introduction->setOpenLinks(false);
    m_introduction->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    auto* buy = new QPushButton(QStringLiteral("购买"), this);
    buy->setObjectName(QStringLiteral("buy"));
    buy->setGeometry(84, 372, 240, 40);
    buy->setStyleSheet(QStringLiteral("background: rgba(14,242,209,1); border-radius: 20px; font-size: 16px;"
                                      " color: rgba(29,30,49,1);"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(buy, &QPushButton::clicked, this, &MallGiftPurchase::sltBuyBroadcast);
}

QString MallGiftPurchase::priceText(qint64 diamonds)
{
    // 100 diamonds make one yuan, and the branches print only the decimals that are needed: 10000
    // gives "100", 1250 gives "12.5" and 1255 gives "12.55". The remainders are taken on the
    // integer, so rounding in the double cannot pick the wrong branch.
    const double yuan = double(diamonds) / 100.0;
    QString yuanText;
    if (diamonds % 100 == 0)
        yuanText = QString::number(yuan, 'g', 6);
    else if (diamonds % 10 == 0)
        yuanText = QString::number(yuan, 'f', 1);
    else
        yuanText = QString::number(yuan, 'f', 2);
    return QStringLiteral("%1元/%2钻石").arg(yuanText, QString::number(diamonds));
}

void MallGiftPurchase::sltMallListInfoUpdate()
{
    if (m_giftId.isEmpty())
        return;
    // value() returns a default-constructed entry when the id is not in the map, and the window is
    // then filled from that entry.
    const stMallGift entry = VLiveMgr::getInstance()->getMallGiftMap().value(m_giftId);
    VDeclarationPicture::show(m_image, entry.pictureName, QStringLiteral("imageView2/0/w/128/h/128"));
    m_name->setText(entry.displayName);
    m_price->setText(priceText(entry.price));
    m_introduction->setHtml(entry.usageNotes);
    if (entry.purchasesLeft < 1) {
        // The spin box clamps its value to the range, so it drops to 0 here, and sltBuyBroadcast
        // then does nothing.
        m_count->setRange(0, 0);
        m_limit->setText(QStringLiteral("今日限购数量已购完"));
    } else {
        // Clamping works both ways: a chosen 8 becomes 5 when 5 are left, and a 0 from the
        // sold-out state goes back up to 1.
        m_count->setRange(1, entry.purchasesLeft);
        m_limit->setText(QStringLiteral("今日限购%1个").arg(entry.purchasesLeft));
    }
}

void MallGiftPurchase::sltBuyBroadcast()
{
    if (m_count->value() < 1)
        return;
    if (m_giftId.isEmpty()) {
        qInfo() << "千里传音ID为空";
        return;
    }
    // The window stays open after the request, and the allowance shown changes only with the next
    // list update.
    VLiveMgr::getInstance()->buyMallGift(m_giftId, m_count->value());
}

void MallGiftPurchase::showEvent(QShowEvent* event)
{
    // A success dialog left over from an earlier purchase would otherwise stand beside the newly
    // shown form.
    m_paySuc.close();
    VChatDragWindow<QWidget>::showEvent(event);
}
