#pragma once

#include <QTextEdit>

// The report forms' description field: its hint shows only without focus.
class kxTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit kxTextEdit(QWidget* parent = nullptr);

    static QString hintText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
