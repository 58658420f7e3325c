#pragma once

#include "MyMessageBox.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

// Texts of the message boxes shown since the last call; they are closed.
inline QStringList takeBoxTexts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

// The same texts sorted (top-level windows come in no order).
inline QStringList takeShownBoxTexts()
{
    QStringList texts = takeBoxTexts();
    texts.sort();
    return texts;
}
