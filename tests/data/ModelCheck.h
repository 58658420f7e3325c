#pragma once

#include <QAbstractItemModelTester>

#include <memory>

// Qt's model tester over model for as long as the result lives; a broken
// model rule fails the running test.
inline std::unique_ptr<QAbstractItemModelTester> checkedModel(QAbstractItemModel* model)
{
    return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}
