#pragma once

#include "vBannerTitleInfo.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

// The activity badges at the right edge of the room's area: one title per
// activity key ("A172", "A179" countdowns, "vBannerTitleAngelArrive"), the
// current one shown. The titles' own drawing and countdowns come later;
// until then each is a plain child named after its kind.
class vBannerTitleMgr : public QWidget
{
    Q_OBJECT
public:
    explicit vBannerTitleMgr(QWidget* parent = nullptr);
    ~vBannerTitleMgr() override;

    // Takes (or makes) the key's title, closes the previous one when the key
    // changed and shows the title with the info; an unknown key closes the
    // current title and shows nothing.
    void setInfo(const QString& key, const vBannerTitleInfo& info);
    // Closes the current title and hides the manager.
    void closeTitle();

    QWidget* currentTitle() const { return m_current; }
    QString currentKey() const { return m_currentKey; }
    const vBannerTitleInfo& info() const { return m_info; }
    int titleCount() const { return m_titles.size(); }

private:
    QWidget* createTitle(const QString& key);
    bool isShowable() const;
    void updateView();

    QMap<QString, QPointer<QWidget>> m_titles;
    QPointer<QWidget> m_current;
    QString m_currentKey;
    vBannerTitleInfo m_info;
};
