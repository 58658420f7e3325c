/*
 * Gives each row of settles() its own local server and resets the shared instances afterwards.
 */
#include "ShellRequestFixture.h"

#include "ShellRequestCheck.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

ShellRequestFixture::ShellRequestFixture() = default;

// Defined here because destroying m_server needs the complete VDevServer, which the header only
// declares.
ShellRequestFixture::~ShellRequestFixture() = default;

void ShellRequestFixture::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
}

void ShellRequestFixture::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

void ShellRequestFixture::settles()
{
    checkShellRow(*m_server);
}
