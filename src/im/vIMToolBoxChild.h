#pragma once

#include "E_ChatGroupType.h"

#include <QWidget>

class QLabel;

// The clickable header of one contact group: arrow, title and red point.
// Untyped it reports presses with sigMouseClicked; once setType ran, with
// sigMouseClickeds and its group.
class vIMToolBoxChild : public QWidget
{
    Q_OBJECT
public:
    explicit vIMToolBoxChild(QWidget* parent = nullptr);
    ~vIMToolBoxChild() override;

    // Index 0..3 selects group 1..4 (another index keeps the group), titles
    // the row from the group table and gives it the selected, opaque look.
    void setType(int index);
    void setSelected(bool on);
    void setRedPoint(bool on);
    void setTitle(const QString& text);

    E_ChatGroupType type() const { return m_type; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* redPoint() const { return m_redPoint; }

signals:
    void sigMouseClicked();
    void sigMouseClickeds(E_ChatGroupType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    E_ChatGroupType m_type = E_ChatGroupType(0);
    bool m_typed = false;
    QWidget* m_main = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_redPoint = nullptr;
};
