#include "MyQuestionBox.h"
#include "ui_MyQuestionBox.h"

#include <QGraphicsDropShadowEffect>

namespace {

const char* const kNoStyle = "QPushButton \n{ \n\tcolor: rgb(34, 35, 36); \n\tbackground: #EDEFF2;\n"
                             "\tborder-radius: 2px;\n} \nQPushButton:hover \n{ \n\tbackground-color: #E2E7EF; \n}";
const char* const kYesStyle = "QPushButton { color: rgb(255, 255, 255); background-color: qlineargradient(spread:pad, "
                              "x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); border-radius: 2px; } "
                              "QPushButton:hover { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                              "y2:0, stop:0 #388BFF, stop:1 #37DAFF); }";

} // namespace

MyQuestionBox::MyQuestionBox(QWidget* parent, const QString& title, const QString& text)
    : QDialog(parent)
    , ui(std::make_unique<Ui::MyQuestionBox>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(4);
    ui->frame->setGraphicsEffect(shadow);
    ui->pushButton_no->setStyleSheet(QString::fromUtf8(kNoStyle));
    ui->pushButton_yes->setStyleSheet(QString::fromUtf8(kYesStyle));
    setWindowTitle(title);
    ui->label_text->setText(text);
}

MyQuestionBox::~MyQuestionBox() = default;

bool MyQuestionBox::ask(QWidget* parent, const QString& title, const QString& text, const QString&, const QString&)
{
    MyQuestionBox box(parent, title, text);
    if (parent)
        box.move(parent->geometry().center() - box.rect().center());
    if (box.exec() == -1)
        return false;
    return box.isConfirmed();
}

void MyQuestionBox::on_pushButton_close_clicked()
{
    done(0);
}

void MyQuestionBox::on_pushButton_no_clicked()
{
    done(0);
}

void MyQuestionBox::on_pushButton_yes_clicked()
{
    confirmed = true;
    done(0);
}

void MyQuestionBox::mousePressEvent(QMouseEvent* event)
{
    drag.press(this, event);
}

void MyQuestionBox::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
}

void MyQuestionBox::mouseReleaseEvent(QMouseEvent*)
{
    drag.release();
}
