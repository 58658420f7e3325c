#include "MyVideoMessageBox.h"
#include "ui_MyVideoMessageBox.h"

#include "VBoxButtons.h"
#include "VGlobalConfig.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"

#include <QPushButton>

MyVideoMessageBox::MyVideoMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                                     const QString& cancelText, QDialogButtonBox::StandardButtons,
                                     QDialogButtonBox::StandardButton)
    : VTitledMessageBox(parent)
    , ui(std::make_unique<Ui::MyVideoMessageBox>())
{
    ui->setupUi(this);
    attachForm(ui->label_title, ui->label_MyTitleMessageBox, ui->frame);
    setWindowTitle(title);
    box()->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    for (auto which : { QDialogButtonBox::Cancel, QDialogButtonBox::Ok }) {
        QPushButton* button = box()->button(which);
        VBoxButtons::prepare(button);
        ui->horizontalLayout->addWidget(button);
    }
    VBoxButtons::setButtonTexts(box(), okText, cancelText, QStringLiteral("确定"));
    setText(text);
}

MyVideoMessageBox::~MyVideoMessageBox() = default;

int MyVideoMessageBox::information(QWidget* parent, const QString& title, const QString& text, bool modal,
                                   const QString& okText)
{
    return runInformation<MyVideoMessageBox>(parent, title, text, modal, okText);
}

int MyVideoMessageBox::question(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                                const QString& noText)
{
    return runQuestion<MyVideoMessageBox>(parent, title, text, yesText, noText);
}

void MyVideoMessageBox::beforeFinish(QDialogButtonBox::StandardButton button)
{
    if (button != QDialogButtonBox::Ok)
        return;
    if (!VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")).isEmpty())
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("您已在房间中"));
    else
        emit vUiKitRelay::getInstance()->sigEnterFirstLiveRoom();
}
