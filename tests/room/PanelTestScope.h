#pragma once

// One room-window test: a fresh working folder (the settings file lives
// there) and a logged-in user id; leave() drops the singletons and goes back.

#include "VDynamicEnterWidget.h"
#include "VGlobalConfig.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VInstanceOwner.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class PanelTestScope
{
public:
    bool enter(const QString& userId = QStringLiteral("10001"))
    {
        m_previousFolder = QDir::currentPath();
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid() || !QDir::setCurrent(m_folder->path()))
            return false;
        setUser(userId);
        return true;
    }

    void leave()
    {
        VInstanceOwner::resetAll();
        QDir::setCurrent(m_previousFolder);
    }

    static void setUser(const QString& userId)
    {
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
};

// The room window's form widget of that name (the entrance lanes and the
// guard windows have widgets of the same names).
inline QWidget* panelFormWidget(QWidget& panel, const QString& name)
{
    const auto ownForm = [](QWidget* w) {
        return qobject_cast<VDynamicEnterWidget*>(w) || qobject_cast<VGuardsSuggest*>(w)
            || qobject_cast<VGuardsHelp*>(w) || qobject_cast<VGuardsWidget*>(w);
    };
    for (QWidget* w : panel.findChildren<QWidget*>(name)) {
        QWidget* p = w;
        while (p && !ownForm(p))
            p = p->parentWidget();
        if (!p)
            return w;
    }
    return nullptr;
}
