/*
 * Prepares the agreement dialog and starts its page load in the constructor, then leaves the
 * answer to the dialog's result: confirming calls done(1), while the close button goes through
 * close(), which rejects a visible dialog with 0.
 */
#include "vPaymentProtocol.h"

#include "ui_vPaymentProtocol.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWebEngineView>

namespace {
constexpr int kAgreementDefine = 25;
} // namespace

vPaymentProtocol::vPaymentProtocol(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::vPaymentProtocol>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    ui->webEngineView->setContextMenuPolicy(Qt::NoContextMenu);
    loadAgreementPage();
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QDialog::close);
    // toggled fires only on a change, so until the first tick the confirm button keeps the state
    // the form gave it.
    connect(ui->checkBoxAgree, &QCheckBox::toggled, ui->pushButtonConfirm, &QPushButton::setEnabled);
    connect(ui->pushButtonConfirm, &QPushButton::clicked, this, [this] { done(1); });
}

vPaymentProtocol::~vPaymentProtocol() = default;

// The server time in the query makes every opening bypass caches.
void vPaymentProtocol::loadAgreementPage()
{
    const QString page = vH5WebConfigMgr::getInstance()->getURLByDefine(kAgreementDefine);
    const QString address = page + QLatin1Char('?') + QString::number(VLiveSession::getInstance()->getServerTime());
    m_pageUrl = QUrl(address);
    ui->webEngineView->load(m_pageUrl);
}
