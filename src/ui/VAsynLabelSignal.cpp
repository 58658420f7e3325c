/*
 * QObject cannot be copied, so both copy operations are written by hand and carry over just m_key.
 */
#include "VAsynLabelSignal.h"

VAsynLabelSignal::VAsynLabelSignal(const QString& key)
    : m_key(key)
{
}

VAsynLabelSignal::VAsynLabelSignal(const VAsynLabelSignal& other)
    : QObject(nullptr)
    , m_key(other.m_key)
{
}

VAsynLabelSignal& VAsynLabelSignal::operator=(const VAsynLabelSignal& other)
{
    m_key = other.m_key;
    return *this;
}
