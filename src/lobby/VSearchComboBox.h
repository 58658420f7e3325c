#pragma once

#include <QPointer>
#include <QWidget>

class VSearchReco;
class VSearchResult;

// The floating anchor search box of the lobby.
class VSearchComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit VSearchComboBox(QWidget* lobby = nullptr);

    void setSearchPopups(VSearchResult* result, VSearchReco* reco);
    VSearchResult* resultPopup() const { return m_result; }
    VSearchReco* recoPopup() const { return m_reco; }

private:
    QPointer<VSearchResult> m_result;
    QPointer<VSearchReco> m_reco;
};
