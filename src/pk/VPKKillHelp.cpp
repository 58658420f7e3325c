#include "VPKKillHelp.h"

#include "ui_VPKKillHelp.h"
#include "VPublicConfigMgr.h"

#include <QMouseEvent>
#include <QShowEvent>

VPKKillHelp::VPKKillHelp(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::VPKKillHelp>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this,
            &VPKKillHelp::sltUpdatePublicConfig);
}

VPKKillHelp::~VPKKillHelp() = default;

QString VPKKillHelp::rulesText() const
{
    return ui->label_text->text();
}

void VPKKillHelp::sltUpdatePublicConfig()
{
    const QString seconds = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_KILL_MOMENT_SECONDS).value;
    if (m_template.isEmpty())
        m_template = ui->label_text->text();
    QString text = m_template;
    ui->label_text->setText(text.replace(QStringLiteral("{1}"), seconds, Qt::CaseSensitive));
}

void VPKKillHelp::showEvent(QShowEvent* event)
{
    sltUpdatePublicConfig();
    QDialog::showEvent(event);
}

void VPKKillHelp::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QDialog::mousePressEvent(event);
}

void VPKKillHelp::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QDialog::mouseMoveEvent(event);
}

void VPKKillHelp::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QDialog::mouseReleaseEvent(event);
}
