#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QEvent;
class QWidget;
struct MyLevelInfo;

// The hover tip of the own-level badges: the logged-in user's progress to the
// next tier, asked from the server on entering (one request at a time), shown
// on a tool-tip event once the answer is there and while the pointer stays.
// It watches the badge's events itself.
class VBadgeHoverTip : public QObject
{
public:
    // The tip text of a progress record; an empty text keeps the previous one.
    using TextOf = std::function<QString(const MyLevelInfo&)>;
    VBadgeHoverTip(QWidget* badge, TextOf textOf);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isReady() const { return m_ready; }
    bool isRequesting() const { return m_requesting; }
    QString text() const { return m_text; }

    void enter();
    void leave() { m_ready = false; }

    // Appends "ui//qss/MouseHover.qss" to the badge's sheet when the file opens.
    static void appendHoverSheet(QWidget* badge);
    // "<name>，已满级" or "<name>，升级到下个段位还需要<next><unit>"; empty without a name.
    static QString progressText(const QString& name, int nextPoint, const QString& unit);

protected:
    // The badge's entering and leaving, and its tool-tip events while ready
    // and enabled (those are consumed).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    TextOf m_textOf;
    bool m_enabled = false;
    bool m_requesting = false;
    bool m_ready = false;
    QString m_text;
};
