#pragma once

#include <QMenu>
#include <QPoint>
#include <QStyledItemDelegate>

class QAction;
class VProtoBufMessage;
class vUserInfo;

// What both online-list delegates share: the painting of a user row and the
// user menu of another user's row, built once and shaped by the server's
// answer on the user's standing in the room before it runs.
class vOnlineUserDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // How a kind of list draws its user rows: where the icons start, the
    // warrior-cloak text's font and box, and the report dialog's entrance.
    struct RowLook
    {
        int firstX = 12;
        bool cloakFontInPixels = true;
        int cloakFontSize = 14;
        int cloakRightMargin = 0;
        int cloakHeight = 30;
        int reportEntrance = 13;
    };

    vOnlineUserDelegate(const RowLook& look, QObject* parent);

    // Asks for the user's standing in the current room; the menu opens at
    // the menu's position when the answer comes.
    void showUserMenu(const QString& userId);
    // The user menu (tests look at its entries).
    QMenu* userMenu() { return &m_userMenu; }

    // Entries of the user menu.
    static const char* const kViewInfo;
    static const char* const kReport;

protected:
    // Paints a user row; roomId is the room whose member record gives the
    // row's role mark. Nothing at all for an unknown user.
    void paintUserRow(QPainter* painter, const QStyleOptionViewItem& option, const QString& userId,
                      const QString& roomId) const;
    // The role mark of the row's user at (x, y), advancing x past it.
    virtual void paintRoleMark(QPainter* painter, int& x, int y, const vUserInfo& user,
                               const QString& roomId) const = 0;
    // Moves the user menu to a click's global position and asks for the menu
    // when the row's user is known and not the current user.
    void openUserMenuAt(const QString& userId, const QPoint& globalPos);
    static void drawPanel(QPainter* painter, const QStyleOptionViewItem& option);
    static QString configured(const char* key);
    static void hideSearchResult();

    QMenu m_userMenu;
    QAction* m_muteAction = nullptr;
    QAction* m_controllerAction = nullptr;
    QAction* m_addFriendAction = nullptr;
    QAction* m_markAction = nullptr;
    QAction* m_privateChatAction = nullptr;
    QMenu* m_kickMenu = nullptr;
    QMenu* m_micMenu = nullptr;
    QPoint m_lastMousePos;

private:
    void buildUserMenu();
    void shapeUserMenu(const QString& userId, const VProtoBufMessage* reply);
    void runUserMenu(const QString& userId, const QPoint& pos);
    void carryOut(const QString& userId, const QString& text);
    void inviteMic(const QString& userId, const QString& text, int micType);
    void paintBadges(QPainter* painter, int& x, int y, const vUserInfo& user, const QRect& row) const;
    void paintMedals(QPainter* painter, int& x, int y, const vUserInfo& user, const QRect& row) const;
    void paintName(QPainter* painter, int& x, int y, const vUserInfo& user, const QRect& row) const;

    RowLook m_look;
    bool m_menuRunning = false;
};

// The look of every online-list menu.
namespace vOnlineMenuStyle {
void apply(QMenu* menu, const char* sheet);
extern const char* const kMenuSheet;
extern const char* const kKickSheet;
extern const char* const kMicSheet;
} // namespace vOnlineMenuStyle
