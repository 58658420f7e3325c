#include "NoblePreview.h"

#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "vNoblePrivilegeMgr.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

NoblePreview::NoblePreview(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoblePreview"));
    resize(327, 170);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame{background: rgba(55,47,74,1); border-radius: 8px;}"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QWidget(frame);
    title->setObjectName(QStringLiteral("widget"));
    title->setFixedHeight(54);
    title->setStyleSheet(QStringLiteral("#widget{background: rgba(55,47,74,1); border-top-left-radius: 8px; "
                                        "border-top-right-radius: 8px;}"));
    labelTitle = new QLabel(title);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setGeometry(0, 16, 327, 20);
    labelTitle->setAlignment(Qt::AlignCenter);
    labelTitle->setStyleSheet(QStringLiteral("font-size: 16px; font-family: 微软雅黑; font-weight: 400; "
                                             "line-height: 18px; color: #FFFFFF;"));
    auto* close = new QPushButton(title);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setGeometry(290, 10, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border-image: url(:/panel_close.png);"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(title);
    labelImage = new QLabel(frame);
    labelImage->setObjectName(QStringLiteral("labelImage"));
    labelImage->setFixedWidth(295);
    labelImage->setMinimumHeight(100);
    layout->addWidget(labelImage, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    // A child panel: hidden until a preview opens it.
    hide();
}

void NoblePreview::showPreview(int privilegeId)
{
    labelImage->clear();
    const QString url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("pc/noble/noble_preview_%1.png").arg(privilegeId);
    VHttpComm::getInstance()
        ->get(QUrl(url))
        .then(this,
              [this](const QByteArray& body) {
                  if (body.isEmpty())
                      return;
                  QPixmap picture;
                  if (!picture.loadFromData(body))
                      return;
                  labelImage->setPixmap(picture);
                  setFixedHeight(picture.height() + 70);
              })
        .fail([] {});
    labelTitle->setText(vNoblePrivilegeMgr::getInstance()->getNoblePrivilegeInfoById(privilegeId).privilegeName);
    QDialog::open();
}

void NoblePreview::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget())
        move(owner->rect().center() - frame->geometry().center());
    QDialog::showEvent(event);
}
