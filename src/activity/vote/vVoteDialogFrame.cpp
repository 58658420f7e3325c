/*
 * Builds the common shell of the vote dialogs and hands back plain pointers to its parts. The
 * widgets belong to the dialog through Qt's parent tree, so the returned struct can be copied or
 * dropped freely. The dialog's layout stretches frame_bg alone; what lies inside is placed by
 * fixed rectangles, which callers must match to the dialog's size.
 */
#include "vVoteDialogFrame.h"

#include "vVoteLook.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

vVoteDialogFrame vVoteDialogFrame::build(QDialog* dialog, const Places& places)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    vVoteDialogFrame form;
    form.frame_bg = new QFrame(dialog);
    form.frame_bg->setObjectName(QStringLiteral("frame_bg"));
    // The rules find the widgets by object name, and widget_main inherits this sheet as a child of
    // frame_bg; renaming either one loses its background and border.
    form.frame_bg->setStyleSheet(
        QStringLiteral("#frame_bg{background: rgb(95, 88, 248); border: 2px solid rgb(34, 34, 34);}"
                       "#widget_main{background: rgb(241, 240, 255); border: 2px solid rgb(34, 34, 34);}"));
    layout->addWidget(form.frame_bg);
    form.label_title
        = vVoteLook::label(form.frame_bg, "label_title", places.titleRect, 16, QStringLiteral("#FFFFFF"), places.title);
    form.pushButton_close = new QPushButton(form.frame_bg);
    form.pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    form.pushButton_close->setGeometry(places.closeRect);
    form.pushButton_close->setFlat(true);
    form.pushButton_close->setCursor(Qt::PointingHandCursor);
    form.pushButton_close->setStyleSheet(
        QStringLiteral("#pushButton_close{border-image: url(:/vote/vote/close.png);}"));
    form.widget_main = new QWidget(form.frame_bg);
    form.widget_main->setObjectName(QStringLiteral("widget_main"));
    form.widget_main->setAttribute(Qt::WA_StyledBackground);
    // Relative to frame_bg, not to the dialog or the screen, like the title and close rectangles.
    form.widget_main->setGeometry(places.mainRect);
    // Goes through close(), so a dialog's own closeEvent still runs and can reset its fields.
    QObject::connect(form.pushButton_close, &QPushButton::clicked, dialog, &QWidget::close);
    return form;
}

// The name serves as object name and as selector of the button's own style, so both always agree.
// The padding is a style sheet value: "0px 0px 3px 0px" keeps 3 pixels free below the text and
// lifts it a little.
QPushButton* vVoteDialogFrame::footButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                                          const QString& padding)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(vVoteLook::font(14, true));
    button->setStyleSheet(QStringLiteral("#%1{border-image: url(:/vote/vote/button.png); color: rgb(34, 34, 34); "
                                         "padding: %2;}")
                              .arg(QLatin1String(name), padding));
    return button;
}
