/*
 * Builds the widgets that the congratulation dialogs have in common and the HTML text they put
 * into them. build() has to run first: it fills the three pointers, and closeNeighbours() uses
 * mask without checking it. The widgets are made below the dialog, so the struct only refers to
 * them and frees nothing itself.
 */
#include "VNobleTipForm.h"

#include "LargeRecharge.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VMonLayer.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>

namespace {

QPushButton* tipButton(QWidget* parent, const char* name, const QString& text, const QRect& place, const char* colours)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setStyleSheet(QStringLiteral("font-size: 14px; font-family: \"Microsoft YaHei\"; border: none; "
                                         "border-radius: 20px; %1")
                              .arg(QLatin1String(colours)));
    return button;
}

} // namespace

void VNobleTipForm::build(QDialog* dialog, const QRect& textPlace, const QString& hint)
{
    dialog->setFixedSize(280, 402);
    auto* card = new QWidget(dialog);
    card->setObjectName(QStringLiteral("widget"));
    // The card starts at y 77 and is 325 high, so it ends at 402, the dialog's height. The 77
    // pixels above it stay free for the picture a dialog adds.
    card->setGeometry(0, 77, 280, 325);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#widget{background: #FFFFFF; border-radius: 12px;}"));
    textBrowser = new QTextBrowser(card);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setGeometry(textPlace);
    textBrowser->setFrameShape(QFrame::NoFrame);
    textBrowser->setTextInteractionFlags(Qt::NoTextInteraction);
    label = new QLabel(hint, card);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 189, 280, 17);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 12px; font-family: \"Microsoft YaHei\"; color: #646464;"));
    QPushButton* chat = tipButton(card, "pushButton_chat", QStringLiteral("联系客服"), { 32, 215, 216, 40 },
                                  "color: #FFFFFF; background: #486dff;");
    QPushButton* close = tipButton(card, "pushButton_close", QStringLiteral("关闭"), { 32, 265, 216, 40 },
                                   "color: #646464; background: #f2f2f2;");
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    // The lambda does not touch the dialog after closing it, so it makes no difference here
    // whether closing also deletes it.
    QObject::connect(chat, &QPushButton::clicked, dialog, [dialog] {
        dialog->close();
        VLiveSession::im().openServiceConversation();
    });
    mask = new VMonLayer(dialog);
    // One resize is enough because the dialog's size was fixed above.
    mask->resize(dialog->size());
    mask->close();
}

QString VNobleTipForm::congratulation(const QStringList& paragraphs)
{
    QString html = QStringLiteral("<html><body style=\"font-family:'SimSun'; font-size:9pt;\">");
    for (int i = 0; i < paragraphs.size(); ++i) {
        // The line height goes in before the text, so a percent sign in a paragraph is not taken
        // for a place marker. The text is inserted as HTML, without escaping.
        html += QStringLiteral("<p align=\"center\" style=\"margin:0px; line-height:%1px;\">"
                               "<span style=\"font-family:'Microsoft YaHei'; font-size:15px;\">%2</span></p>")
                    .arg(i == 0 ? 20 : 16)
                    .arg(paragraphs.at(i));
    }
    return html + QStringLiteral("</body></html>");
}

void VNobleTipForm::closeNeighbours()
{
    mask->close();
    LargeRecharge::getInstance()->close();
}
