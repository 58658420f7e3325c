#pragma once

#include <QDialog>
#include <QObject>
#include <QtPromise>

// A dialog's result, as exec() would give it, but answered through its
// finished signal, so that no event loop runs nested; a dialog that goes
// away answers 0.
inline QtPromise::QPromise<int> dialogAnswer(QDialog* dialog)
{
    return QtPromise::QPromise<int>(
        [dialog](const QtPromise::QPromiseResolve<int>& resolve, const QtPromise::QPromiseReject<int>&) {
            auto* context = new QObject;
            const auto answer = [context, resolve](int result) {
                context->deleteLater();
                resolve(result);
            };
            QObject::connect(dialog, &QDialog::finished, context, answer);
            QObject::connect(dialog, &QObject::destroyed, context, [answer] { answer(0); });
            dialog->open();
        });
}
