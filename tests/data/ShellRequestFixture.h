#pragma once

#include <QObject>

#include <memory>

class VDevServer;

// Base of the request tests of the areas' managers: the local server per
// test function, the configured "userId" 10001, and the test function
// "settles" over the rows that the derived class's settles_data() adds
// (addShellRows).
class ShellRequestFixture : public QObject
{
    Q_OBJECT

public:
    ShellRequestFixture();
    ~ShellRequestFixture() override;

protected:
    VDevServer& server() { return *m_server; }

private slots:
    void init();
    void cleanup();
    void settles();

private:
    std::unique_ptr<VDevServer> m_server;
};
