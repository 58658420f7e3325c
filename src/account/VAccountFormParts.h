#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Children of the account windows' code-built forms: named, placed and styled.
QLabel* accountLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style,
                     const QString& text = QString());
QPushButton* accountButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style);
