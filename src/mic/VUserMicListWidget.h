#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// A mic list of the room: the queue, its connect-mic button and the
// floating anchor-search edit.
class VUserMicListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VUserMicListWidget(QWidget* parent = nullptr);

    QLineEdit* findUserEdit() const { return m_findUserEdit; }
    QPushButton* micButton() const { return m_micButton; }
    // The widget the room window lays the queue rows into.
    QWidget* contentWidget() const { return m_content; }
    // The anchor-search tab is chosen; its page comes with the mic list's own form.
    bool anchorTabSelected() const { return false; }
    // Sizes and places the anchor-search edit over the list's top.
    void placeFindUserEdit();

private:
    QLineEdit* m_findUserEdit = nullptr;
    QPushButton* m_micButton = nullptr;
    QWidget* m_content = nullptr;
};
