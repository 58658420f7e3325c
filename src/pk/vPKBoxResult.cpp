/*
 * Fills a frameless window with the opener, box and gift of one opened box, brings it to the front
 * and starts a single-shot timer that closes it. The window is reused: each showResult replaces
 * the previous content.
 */
#include "vPKBoxResult.h"

#include "ui_vPKBoxResult.h"
#include "VGiftListMgr.h"

#include <QFontMetrics>
#include <QPixmap>

namespace {
// Pixels, not characters.
constexpr int kBoxResultNameWidth = 70;
}

vPKBoxResult::vPKBoxResult(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vPKBoxResult>())
    , m_closeTimer(this)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kShownMs);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

vPKBoxResult::~vPKBoxResult() = default;

QString vPKBoxResult::resultText(const QString& elidedName, const QString& boxName)
{
    // Both values go into one arg() call, so a "%2" inside a nickname is not taken for a
    // placeholder.
    return QStringLiteral("恭喜 <font color=#FFE254>%1</font> 成功开启%2！")
        .arg(elidedName.toHtmlEscaped(), boxName.toHtmlEscaped());
}

QString vPKBoxResult::text() const
{
    return ui->label_text->text();
}

void vPKBoxResult::showResult(const PkBoxOpenInfo& info)
{
    ui->label_box->clear();
    ui->label_text->clear();
    ui->label_gift->clear();
    ui->label_name->clear();
    ui->label_name->setText(info.giftName);
    ui->label_gift->setPixmap(QPixmap(VGiftListMgr::getInstance()->getGiftImagePathById(info.giftId)));
    // Applies the style sheet first, so the font measured below is the one drawn. The name is
    // shortened before resultText escapes it, which keeps an entity such as &amp; from being cut.
    ui->label_text->ensurePolished();
    const QString name
        = QFontMetrics(ui->label_text->font()).elidedText(info.nickname, Qt::ElideRight, kBoxResultNameWidth);
    ui->label_text->setText(resultText(name, info.boxName));
    ui->label_box->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/pk_box_%1.png").arg(info.boxLevel)));
    raise();
    show();
    activateWindow();
    // Restarts a running timer: shown at 0 s and again at 7 s, the window closes at 17 s.
    m_closeTimer.start();
}
