#pragma once

#include "MyMessageBox.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

// Texts of the message boxes on screen, sorted (top-level windows come in no
// order); the boxes are closed.
inline QStringList takeShownBoxTexts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    }
    texts.sort();
    return texts;
}
