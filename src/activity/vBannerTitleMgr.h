#pragma once

#include "vBannerTitleBase.h"

#include <QMap>
#include <QPointer>
#include <QString>

// The activity badges at the right edge of the room's area: one title per
// activity key ("A172", "A179" countdowns, "vBannerTitleAngelArrive"), the
// current one shown; a title's close request closes it and hides the
// manager.
class vBannerTitleMgr : public vBannerTitleBase
{
    Q_OBJECT
public:
    explicit vBannerTitleMgr(QWidget* parent = nullptr);
    ~vBannerTitleMgr() override;

    // Takes (or makes) the key's title, closes the previous one when the key
    // changed and shows the title with the info; an unknown key closes the
    // current title and shows nothing.
    void setInfo(const QString& key, const vBannerTitleInfo& info) override;
    void updateView() override;
    // Closes the current title and hides the manager.
    void closeTitle() override;

    vBannerTitleBase* createTitle(const QString& key);
    vBannerTitleBase* currentTitle() const { return m_current; }
    QString currentKey() const { return m_currentKey; }
    int titleCount() const { return m_titles.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<QString, QPointer<vBannerTitleBase>> m_titles;
    QPointer<vBannerTitleBase> m_current;
    QString m_currentKey;
};
