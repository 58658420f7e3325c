#pragma once

#include "CvTestMain.h"

#include <QApplication>
#include <QTest>

// main() of a GUI test whose windows may hold a web engine view.
#define CV_WEBENGINE_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))                                                \
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                                               \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return cvTestExec(&test, argc, argv);                                                                          \
    }
