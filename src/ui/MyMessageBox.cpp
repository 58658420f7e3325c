#include "MyMessageBox.h"
#include "ui_MyMessageBox.h"

#include "VBoxButtons.h"
#include "vGlobalWidgetManager.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdlib>

namespace {

const QString kServiceToken = QStringLiteral("[联系客服]");
const QString kServiceLink = QStringLiteral("联系客服");

bool isProtocolError(const QString& text)
{
    return text.contains(QLatin1String("proto arse error")) || text.contains(QLatin1String("proto access error"));
}

} // namespace

MyMessageBox::MyMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                           const QString& cancelText, QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton)
    : QDialog(parent)
    , ui(std::make_unique<Ui::MyMessageBox>())
    , buttonBox(new QDialogButtonBox(this))
{
    ui->setupUi(this);
    buttonBox->hide();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(title);

    auto* shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(4);
    ui->frame->setGraphicsEffect(shadow);

    VBoxButtons::takeButtons(buttonBox, buttons, ui->horizontalLayout);
    VBoxButtons::applyDefault(buttonBox, defaultButton);
    setButtonTexts(okText, cancelText);
    setText(text);

    setModal(true);
    raise();
    activateWindow();

    connect(buttonBox, &QDialogButtonBox::clicked, this, &MyMessageBox::onButtonClicked);
    connect(ui->label_MyMessageBox, &QLabel::linkActivated, this, &MyMessageBox::onActTextClicked);
}

MyMessageBox::~MyMessageBox() = default;

int MyMessageBox::information(QWidget* parent, const QString& title, const QString& text, bool modal,
                              const QString& okText)
{
    if (text.contains(QStringLiteral("处于安全模式"))) {
        qDebug() << "处于安全模式弹窗直接跳过";
        return QDialogButtonBox::Cancel;
    }
    const QString linked = linkServiceText(text);
    auto* running = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
    if (running && running->windowTitle() == title && running->text() == linked)
        return QDialogButtonBox::NoButton;

    if (!modal) {
        auto* box = new MyMessageBox(parent, title, linked, okText, QString(), QDialogButtonBox::Ok,
                                     QDialogButtonBox::NoButton);
        box->setAttribute(Qt::WA_DeleteOnClose);
        if (linked == text)
            box->setWindowModality(Qt::ApplicationModal);
        box->placeBy(parent);
        box->show();
        return QDialogButtonBox::NoButton;
    }

    MyMessageBox box(parent, title, linked, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    if (linked == text)
        box.setWindowModality(Qt::ApplicationModal);
    box.placeBy(parent);
    const int execResult = box.exec();
    if (isProtocolError(text))
        std::exit(-1);
    return box.resultOf(execResult);
}

int MyMessageBox::question(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                           const QString& noText)
{
    MyMessageBox box(parent, title, text, yesText, noText, QDialogButtonBox::Yes | QDialogButtonBox::No,
                     QDialogButtonBox::NoButton);
    box.placeBy(parent);
    return box.resultOf(box.exec());
}

QString MyMessageBox::linkServiceText(const QString& text)
{
    QString linked = text;
    return linked.replace(kServiceToken, QStringLiteral("<a href=\"%1\">%1</a>").arg(kServiceLink));
}

void MyMessageBox::setText(const QString& text)
{
    ui->label_MyMessageBox->setText(text);
    ui->label_MyMessageBox->setWordWrap(false);
    adjustSize();
    ui->label_MyMessageBox->setWordWrap(true);
}

QString MyMessageBox::text() const
{
    return ui->label_MyMessageBox->text();
}

void MyMessageBox::setDefaultButton(QPushButton* button)
{
    if (!button || !buttonBox->buttons().contains(button))
        return;
    button->setDefault(true);
    button->setFocus();
}

void MyMessageBox::setDefaultButton(QDialogButtonBox::StandardButton button)
{
    VBoxButtons::applyDefault(buttonBox, button);
}

QAbstractButton* MyMessageBox::button(QDialogButtonBox::StandardButton which) const
{
    return buttonBox ? buttonBox->button(which) : nullptr;
}

QAbstractButton* MyMessageBox::clickedButton() const
{
    return clicked;
}

QDialogButtonBox::StandardButton MyMessageBox::standardButton(QAbstractButton* button) const
{
    return buttonBox->standardButton(button);
}

void MyMessageBox::onButtonClicked(QAbstractButton* button)
{
    clicked = button;
    done(standardButton(button));
}

void MyMessageBox::on_pushButtonClose_clicked()
{
    done(-1);
}

void MyMessageBox::onActTextClicked(const QString& urlText)
{
    if (urlText != kServiceLink)
        return;
    QWidget* chat = vGlobalWidgetManager::getInstance()->getServiceChatWidget();
    if (!chat || !QMetaObject::invokeMethod(chat, "openServiceChat", Q_ARG(bool, false)))
        qInfo() << "MyMessageBox::onActTextClicked ignore by no service chat";
}

void MyMessageBox::mousePressEvent(QMouseEvent* event)
{
    drag.press(this, event);
}

void MyMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
}

void MyMessageBox::mouseReleaseEvent(QMouseEvent*)
{
    drag.release();
}

void MyMessageBox::setButtonTexts(const QString& okText, const QString& cancelText)
{
    VBoxButtons::setButtonTexts(buttonBox, okText, cancelText, QStringLiteral("知道了"));
}

// The dialog's own placement over its owner, then 10 right and 50 down.
void MyMessageBox::placeBy(QWidget* parent)
{
    adjustPosition(VBoxButtons::placementOwner(parent));
    move(pos() + QPoint(10, 50));
}

int MyMessageBox::resultOf(int execResult) const
{
    if (execResult == -1)
        return QDialogButtonBox::Cancel;
    return standardButton(clicked);
}
