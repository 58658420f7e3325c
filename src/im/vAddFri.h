#pragma once

#include "VAddFriDelegate.h"
#include "VDialogDrag.h"
#include "VMonLayer.h"

#include <QString>
#include <QWidget>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QVBoxLayout;

// The widget tree of the add-friend window, built in code with the form's object names.
struct vAddFriForm
{
    void setupUi(QWidget* window);

    QGridLayout* gridLayout = nullptr;
    QFrame* frame = nullptr;
    QLabel* label_top = nullptr;
    QPushButton* pushButton_close = nullptr;
    QWidget* widget_main = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget_search = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* widget_searchLine = nullptr;
    QHBoxLayout* horizontalLayout_line = nullptr;
    QLabel* label_search = nullptr;
    QLineEdit* lineEdit_search = nullptr;
    QPushButton* pushButton_clear = nullptr;
    QPushButton* pushButton_search = nullptr;
    QListView* listView = nullptr;
    QWidget* widget_noStyle = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_text = nullptr;
};

// The frameless "添加好友" window: search users by id or nickname, page the
// results of the live manager's search model, add a friend or open a card.
class vAddFri : public QWidget
{
    Q_OBJECT
public:
    explicit vAddFri(QWidget* parent = nullptr);
    ~vAddFri() override;

    // A fresh search page; the message centre calls it before showing the window.
    void resetSearch();

    const vAddFriForm& form() const { return ui; }
    bool isSearching() const { return searching; }
    QString keyword() const { return searchKey; }
    bool isMaskShown() const;

public slots:
    void sltSetAddFirButtonEnabled(QString text);
    void sltCheckSensitiveWord();
    void sltUpdateUserInfoList();
    void sltGetSearchUserListByScrollBar(int value);
    void sltClearLineEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void searchUser(const QString& text);
    void showEmptyPage(const QString& text);
    void setLineHighlighted(bool on);
    void showRefusedText();

    vAddFriForm ui;
    VDialogDrag drag; // offset and state of a drag by the title strip
    QString searchKey;
    VAddFriDelegate rowDelegate;
    bool searching = false;
    bool lineHighlighted = false;
    VMonLayer maskLayer;
};
