/*
 * Reads and writes protobuf messages by field name at run time, through descriptors and
 * reflection. A wrapper holds a shared root message and a raw pointer to the message it works on,
 * which is either the root or an entry inside a tree; nested entries are handed out as further
 * wrappers sharing that root. Setters look up the field, check its kind and on a mismatch log and
 * change nothing. Getters check the same way but treat a mismatch like an absent field, and their
 * overloads funnel into a few private readers. A message has to be made before its fields can be
 * used.
 */
#include "VProtoBufMessage.h"

#include "VProtoField.h"
#include "VProtoJson.h"
#include "VProtoSchemaPool.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <limits>

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <atomic>
#include <vector>

namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

void registerMessageMetaTypes()
{
    qRegisterMetaType<VProtoMsgPtr>("VProtoMsgPtr");
}
// Runs the registration during static initialisation, before main(), so that queued signals and
// QVariant can carry the pointer type without a registration call elsewhere.
Q_CONSTRUCTOR_FUNCTION(registerMessageMetaTypes)

QMutex& readLogMutex()
{
    static QMutex mutex;
    return mutex;
}

// Keys of the fields whose read problem was already logged. Touch the set only while holding
// readLogMutex(); the static local guards its construction, not its later use. Entries are not
// removed, so a key stays silent until the process ends.
QSet<QString>& readLogSeen()
{
    static QSet<QString> seen;
    return seen;
}

// Atomic because it can be replaced while another thread reports a problem. Null means that nobody
// listens.
std::atomic<VProtoBufMessage::FieldProblemHook> fieldProblemHook { nullptr };

void tellFieldProblem(const QString& field, const char* operation, const char* problem)
{
    // The hook is loaded once into a local, so the null test and the call use the same pointer
    // even if setFieldProblemHook() swaps it in between.
    if (const VProtoBufMessage::FieldProblemHook hook = fieldProblemHook.load())
        hook(field, operation, problem);
}

// Leaves *out as it was when the field is absent or unfit. The read goes into a temporary and
// reaches *out only on success. With a null out the read is skipped altogether, so a wrong field
// name is not reported either.
template <typename T, typename Read> void readKeep(Read read, T* out)
{
    T value {};
    if (out && read(&value))
        *out = value;
}

// Writes either the field's value or the default. Unlike readKeep() it reads before testing out,
// so a call with a null out still reports a bad field name.
template <typename T, typename Read> void readOrDefault(Read read, T* out, const T& defaultValue)
{
    T value {};
    const bool present = read(&value);
    if (out)
        *out = present ? value : defaultValue;
}

// Assigns out in both cases and returns whether the value came from the message, which lets a
// caller tell a stored value from a default that happens to be equal.
template <typename T, typename Read> bool readWithPresence(Read read, T& out, const T& defaultValue)
{
    T value {};
    const bool present = read(&value);
    out = present ? value : defaultValue;
    return present;
}

} // namespace

VProtoBufMessage::VProtoBufMessage(QObject* parent)
    : QObject(parent)
{
}

// Drops this wrapper's share of the root. m_message is a borrowed pointer and is not deleted here.
VProtoBufMessage::~VProtoBufMessage() = default;

// ---------------------------------------------------------------- making

bool VProtoBufMessage::make(const QString& protoFile, const QString& messageName)
{
    VProtoSchemaPool* pool = VProtoSchemaPool::getInstance();
    std::shared_ptr<gp::Message> message = pool->newMessage(pool->findMessage(protoFile, messageName));
    // The root is replaced even when making fails, so a failed call leaves this wrapper invalid
    // instead of on its former message. Views taken earlier keep the old tree alive through their
    // own share.
    m_root = message;
    m_message = message.get();
    return m_message != nullptr;
}

// Points the wrapper at an entry it does not own. If raw lies outside the tree of the current
// root, the caller must keep it alive for as long as this wrapper uses it. A null raw makes the
// wrapper invalid.
bool VProtoBufMessage::make(gp::Message* raw)
{
    // The current root stays held: the entry may belong to it.
    m_message = raw;
    return raw != nullptr;
}

// Returns a null pointer on failure, unlike getMutableMessage() and addRepeatedMessage(), which
// hand back a wrapper that is merely invalid. Test the result before calling through it.
VProtoMsgPtr VProtoBufMessage::create(const QString& protoFile, const QString& messageName)
{
    VProtoMsgPtr message = VProtoMsgPtr::create();
    if (!message->make(protoFile, messageName))
        return {};
    return message;
}

// Finds the type by its full name alone, with no proto file given. Root and message pointer are
// set together, as make() does, and a null pointer is returned if no message could be made.
VProtoMsgPtr VProtoBufMessage::createByTypeName(const QString& fullTypeName)
{
    VProtoSchemaPool* pool = VProtoSchemaPool::getInstance();
    std::shared_ptr<gp::Message> made = pool->newMessage(pool->findMessageByTypeName(fullTypeName));
    if (!made)
        return {};
    VProtoMsgPtr message = VProtoMsgPtr::create();
    message->m_root = made;
    message->m_message = made.get();
    return message;
}

bool VProtoBufMessage::isValid() const
{
    // Tests the working pointer and not the root, because make(raw) can leave a usable message
    // without any root being held.
    return m_message != nullptr;
}

// The full name including the package, or an empty string without a message. The log functions
// rely on the empty case, as they also run for messages that were not made.
QString VProtoBufMessage::typeName() const
{
    return m_message ? QString::fromStdString(m_message->GetDescriptor()->full_name()) : QString();
}

// The pointer stays owned by the tree. Keep this wrapper or another one sharing the root while
// using it, and do not delete it.
gp::Message* VProtoBufMessage::rawMessage() const
{
    return m_message;
}

// Wraps an entry of this message's tree. Copying m_root keeps the whole tree allocated while the
// view exists, even after the parent wrapper is gone. The entry itself lasts only as long as the
// tree keeps it, so removing it from its parent ends the view's use.
VProtoMsgPtr VProtoBufMessage::viewOf(gp::Message* entry) const
{
    VProtoMsgPtr view = VProtoMsgPtr::create();
    view->m_root = m_root;
    view->m_message = entry;
    return view;
}

// ---------------------------------------------------------------- logging and lookup

VProtoBufMessage::FieldProblemHook VProtoBufMessage::setFieldProblemHook(FieldProblemHook hook)
{
    // Returns the hook that was installed before, so a caller can put it back afterwards. Passing
    // null turns reporting off.
    return fieldProblemHook.exchange(hook);
}

// Logs each failed write, without the once-only filter of the reads, because a write that is
// dropped loses data.
void VProtoBufMessage::logWrite(const char* operation, const QString& name, const char* problem) const
{
    const QString field = typeName() + QLatin1Char('.') + name;
    tellFieldProblem(field, operation, problem);
    qWarning().noquote() << "[Comlane]" << operation << field << problem << "- nothing set";
}

// Warns once per message type and field name, since getters may run often. The problem text is not
// part of the key, so a second, different problem with the same field is not logged. Messages that
// were not made have an empty type name, so reading "id" on them gives the shared key ".id".
void VProtoBufMessage::logReadOnce(const QString& name, const char* problem) const
{
    const QString key = typeName() + QLatin1Char('.') + name;
    // The hook hears of each failure, including those the log suppresses. It is called before the
    // mutex is taken; a hook that itself read a bad field would otherwise deadlock on this
    // non-recursive mutex.
    tellFieldProblem(key, "read", problem);
    {
        QMutexLocker locker(&readLogMutex());
        if (readLogSeen().contains(key))
            return;
        readLogSeen().insert(key);
    }
    qWarning().noquote() << "[Comlane] read" << key << problem << "- default used";
}

// Lookup for code that changes the message. A non-null result also proves that m_message is set,
// which is why callers use it afterwards without a test of their own. Whether the field is
// singular or repeated, and of which kind, is left to the caller.
const Field* VProtoBufMessage::writableField(const QString& name, const char* operation) const
{
    if (!m_message) {
        logWrite(operation, name, "on a message that was not made");
        return nullptr;
    }
    const Field* field = m_message->GetDescriptor()->FindFieldByName(name.toStdString());
    if (!field)
        logWrite(operation, name, "is not a field");
    return field;
}

// Counterpart of writableField() for reads, with the same guarantee about m_message but the
// once-only log.
const Field* VProtoBufMessage::readableField(const QString& name) const
{
    if (!m_message) {
        logReadOnce(name, "from a message that was not made");
        return nullptr;
    }
    const Field* field = m_message->GetDescriptor()->FindFieldByName(name.toStdString());
    if (!field)
        logReadOnce(name, "is not a field");
    return field;
}

// ---------------------------------------------------------------- setters

void VProtoBufMessage::storeText(const char* operation, const QString& name, const QByteArray& value)
{
    const Field* field = writableField(name, operation);
    if (!field)
        return;
    // Reflection calls treat a wrong field kind as a fatal programming error, so the kind has to
    // be checked before SetString() is reached. The same holds for the other setters.
    if (field->is_repeated() || !VProtoField::isText(field)) {
        logWrite(operation, name, "is not a singular string field");
        return;
    }
    // toStdString() copies by length, so zero bytes inside the value are kept.
    m_message->GetReflection()->SetString(m_message, field, value.toStdString());
}

void VProtoBufMessage::setString(const QString& name, const QString& value)
{
    // Text is stored as UTF-8, the encoding protobuf prescribes for string fields, while
    // setBytes() passes its bytes on untouched.
    storeText("setString", name, value.toUtf8());
}

void VProtoBufMessage::setBytes(const QString& name, const QByteArray& value)
{
    storeText("setBytes", name, value);
}

// Common path of the integer setters and adders. isUnsigned selects which of the two values
// counts; the other is passed as 0. Two parameters are needed because neither 64-bit type can hold
// the other's whole range: 18446744073709551615 does not fit qint64, and -1 does not fit quint64.
void VProtoBufMessage::storeInteger(const char* operation, const QString& name, bool isUnsigned, qint64 signedValue,
                                    quint64 unsignedValue, bool append)
{
    const Field* field = writableField(name, operation);
    if (!field)
        return;
    // One comparison covers both uses: append demands a repeated field and a plain set demands a
    // singular one.
    if (field->is_repeated() != append || !VProtoField::isInteger(field)) {
        logWrite(operation, name, append ? "is not a repeated integer field" : "is not a singular integer field");
        return;
    }
    // The kind is right at this point, but the value may still be refused by the field. That is
    // logged as a failed write too, so the caller's value is not lost silently.
    if (!VProtoField::storeInteger(m_message, field, isUnsigned, signedValue, unsignedValue, append))
        logWrite(operation, name, "cannot hold the value");
}

void VProtoBufMessage::setInt32(const QString& name, int value)
{
    storeInteger("setInt32", name, false, value, 0, false);
}

void VProtoBufMessage::setInt64(const QString& name, qint64 value)
{
    storeInteger("setInt64", name, false, value, 0, false);
}

void VProtoBufMessage::setUInt32(const QString& name, quint32 value)
{
    storeInteger("setUInt32", name, true, 0, value, false);
}

void VProtoBufMessage::setUInt64(const QString& name, quint64 value)
{
    storeInteger("setUInt64", name, true, 0, value, false);
}

void VProtoBufMessage::setBool(const QString& name, bool value)
{
    const Field* field = writableField(name, "setBool");
    if (!field)
        return;
    if (field->is_repeated() || !VProtoField::isBool(field)) {
        logWrite("setBool", name, "is not a singular bool field");
        return;
    }
    m_message->GetReflection()->SetBool(m_message, field, value);
}

void VProtoBufMessage::setDouble(const QString& name, double value)
{
    const Field* field = writableField(name, "setDouble");
    if (!field)
        return;
    if (field->is_repeated() || !VProtoField::isFloating(field)) {
        logWrite("setDouble", name, "is not a singular floating field");
        return;
    }
    // A float field needs its own reflection call. The value is rounded to the nearest float, so
    // 0.1 is stored as about 0.100000001.
    if (field->cpp_type() == Field::CPPTYPE_DOUBLE)
        m_message->GetReflection()->SetDouble(m_message, field, value);
    else
        m_message->GetReflection()->SetFloat(m_message, field, static_cast<float>(value));
}

// Appends to what the field already holds. The field is checked once before the loop, so a bad
// name is logged once however long the list is, and even for an empty list.
void VProtoBufMessage::addString(const QString& name, const QStringList& values)
{
    const Field* field = writableField(name, "addString");
    if (!field)
        return;
    if (!field->is_repeated() || !VProtoField::isText(field)) {
        logWrite("addString", name, "is not a repeated string field");
        return;
    }
    for (const QString& value : values)
        m_message->GetReflection()->AddString(m_message, field, value.toStdString());
}

void VProtoBufMessage::addString(const QString& name, const QString& value)
{
    addString(name, QStringList { value });
}

// Values are stored one at a time, each with its own field check. A value the field refuses is
// logged and skipped while the others are still appended, so the field can gain fewer entries than
// the list has. A bad name is logged once per value, and an empty list checks nothing.
void VProtoBufMessage::addInt32(const QString& name, const QVector<int>& values)
{
    for (int value : values)
        storeInteger("addInt32", name, false, value, 0, true);
}

void VProtoBufMessage::addInt64(const QString& name, const QVector<qint64>& values)
{
    for (qint64 value : values)
        storeInteger("addInt64", name, false, value, 0, true);
}

void VProtoBufMessage::addBool(const QString& name, bool value)
{
    const Field* field = writableField(name, "addBool");
    if (!field)
        return;
    if (!field->is_repeated() || !VProtoField::isBool(field)) {
        logWrite("addBool", name, "is not a repeated bool field");
        return;
    }
    m_message->GetReflection()->AddBool(m_message, field, value);
}

// ---------------------------------------------------------------- nested and repeated messages

bool VProtoBufMessage::mutableMessage(const QString& name, gp::Message*& out)
{
    // Cleared first so that a caller who ignores the return value finds null and not a stale
    // pointer.
    out = nullptr;
    const Field* field = writableField(name, "mutableMessage");
    if (!field)
        return false;
    if (field->is_repeated() || !VProtoField::isMessage(field)) {
        logWrite("mutableMessage", name, "is not a singular message field");
        return false;
    }
    // Creates the nested message if it is absent, which also marks the field as present even if
    // nothing is then written to it. Use hasField() to look without that side effect. The pool's
    // factory is passed so that a new entry is built by the same factory as the rest.
    out = m_message->GetReflection()->MutableMessage(m_message, field, VProtoSchemaPool::getInstance()->factory());
    return out != nullptr;
}

bool VProtoBufMessage::getMutableMessage(const QString& name, gp::Message*& out)
{
    return mutableMessage(name, out);
}

// On failure the result is an invalid wrapper, not a null pointer, so chained setter calls remain
// possible; each of them then logs that the message was not made.
VProtoMsgPtr VProtoBufMessage::getMutableMessage(const QString& name)
{
    gp::Message* entry = nullptr;
    if (!mutableMessage(name, entry))
        return VProtoMsgPtr::create();
    return viewOf(entry);
}

// Appends an empty entry and returns a view for filling it in. The entry counts in the field size
// at once, even if it is left empty. Failure gives an invalid wrapper, as with
// getMutableMessage().
VProtoMsgPtr VProtoBufMessage::addRepeatedMessage(const QString& name)
{
    const Field* field = writableField(name, "addRepeatedMessage");
    if (!field)
        return VProtoMsgPtr::create();
    if (!field->is_repeated() || !VProtoField::isMessage(field)) {
        logWrite("addRepeatedMessage", name, "is not a repeated message field");
        return VProtoMsgPtr::create();
    }
    return viewOf(m_message->GetReflection()->AddMessage(m_message, field, VProtoSchemaPool::getInstance()->factory()));
}

// Gives access to an entry that already exists and does not add one. It therefore uses the read
// lookup, whose problems are logged once.
bool VProtoBufMessage::MutableRepeatedMessage(const QString& name, int index, gp::Message*& out)
{
    out = nullptr;
    const Field* field = repeatedField(name, &VProtoField::isMessage);
    if (!field)
        return false;
    // An index outside 0 to size - 1 fails without a log entry, so a caller may count up until
    // false comes back. With 3 entries, index 2 succeeds and index 3 returns false.
    if (index < 0 || index >= m_message->GetReflection()->FieldSize(*m_message, field))
        return false;
    out = m_message->GetReflection()->MutableRepeatedMessage(m_message, field, index);
    return true;
}

// The returned pointers are borrowed from the message and do not keep it alive. Use
// getMutableRepeatedPtrField() when the entries must outlive this wrapper.
QList<gp::Message*> VProtoBufMessage::MutableRepeatedPtrField(const QString& name)
{
    QList<gp::Message*> entries;
    const Field* field = repeatedField(name, &VProtoField::isMessage);
    if (!field)
        return entries;
    const gp::Reflection* r = m_message->GetReflection();
    const int size = r->FieldSize(*m_message, field);
    for (int i = 0; i < size; ++i)
        entries.append(r->MutableRepeatedMessage(m_message, field, i));
    return entries;
}

// Each view holds a share of the root, so a single one kept from the list keeps the whole tree in
// memory.
QList<VProtoMsgPtr> VProtoBufMessage::getMutableRepeatedPtrField(const QString& name)
{
    QList<VProtoMsgPtr> views;
    const QList<gp::Message*> entries = MutableRepeatedPtrField(name);
    for (gp::Message* entry : entries)
        views.append(viewOf(entry));
    return views;
}

// ---------------------------------------------------------------- getters

const Field* VProtoBufMessage::repeatedField(const QString& name, bool (*fits)(const Field*)) const
{
    const Field* field = readableField(name);
    if (!field)
        return nullptr;
    if (!field->is_repeated() || !fits(field)) {
        logReadOnce(name, "is not a repeated field of the asked kind");
        return nullptr;
    }
    return field;
}

// Takes scalar fields in general and not just strings, so a number can be read as text. *value is
// written only when true is returned, a rule that the other readers keep as well.
bool VProtoBufMessage::readText(const QString& name, QString* value) const
{
    const Field* field = readableField(name);
    if (!field)
        return false;
    if (field->is_repeated() || !VProtoField::isScalar(field)) {
        logReadOnce(name, "is not a singular scalar field");
        return false;
    }
    // HasField() is valid on singular fields only, hence the test above. For a proto3 field
    // without explicit presence it is false when the field holds its zero value, so such a field
    // reads as absent: with 0 stored, intValue(name, 5) returns 5.
    if (!m_message->GetReflection()->HasField(*m_message, field))
        return false;
    *value = VProtoField::textAt(*m_message, field, -1);
    return true;
}

bool VProtoBufMessage::readBytes(const QString& name, QByteArray* value) const
{
    const Field* field = readableField(name);
    if (!field)
        return false;
    if (field->is_repeated() || !VProtoField::isText(field)) {
        logReadOnce(name, "is not a singular string field");
        return false;
    }
    if (!m_message->GetReflection()->HasField(*m_message, field))
        return false;
    // The index -1 goes with a singular field here; the repeated getters pass a position from 0.
    // The copy is made by length, so zero bytes in the data survive.
    const std::string bytes = VProtoField::bytesAt(*m_message, field, -1);
    *value = QByteArray(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

// Delivers integer fields of the different widths as qint64. A uint64 value above the qint64
// maximum arrives as a negative number with the same bits, which readUnsigned() turns back.
bool VProtoBufMessage::readInteger(const QString& name, qint64* value) const
{
    const Field* field = readableField(name);
    if (!field)
        return false;
    if (field->is_repeated() || !VProtoField::isInteger(field)) {
        logReadOnce(name, "is not a singular integer field");
        return false;
    }
    if (!m_message->GetReflection()->HasField(*m_message, field))
        return false;
    *value = VProtoField::integerAt(*m_message, field, -1);
    return true;
}

// Casting restores the original bits, so 18446744073709551615, which arrives as -1, comes out
// right. By the same rule a signed field that holds -1 reads as 18446744073709551615.
bool VProtoBufMessage::readUnsigned(const QString& name, quint64* value) const
{
    qint64 signedValue = 0;
    if (!readInteger(name, &signedValue))
        return false;
    *value = static_cast<quint64>(signedValue); // uint64 fields come back unchanged
    return true;
}

bool VProtoBufMessage::readBool(const QString& name, bool* value) const
{
    const Field* field = readableField(name);
    if (!field)
        return false;
    if (field->is_repeated() || !VProtoField::isBool(field)) {
        logReadOnce(name, "is not a singular bool field");
        return false;
    }
    if (!m_message->GetReflection()->HasField(*m_message, field))
        return false;
    *value = VProtoField::boolAt(*m_message, field, -1);
    return true;
}

// Accepts integer fields too, so 3 reads as 3.0. Integers beyond 2^53 may lose their last digits:
// 9007199254740993 becomes 9007199254740992.
bool VProtoBufMessage::readDouble(const QString& name, double* value) const
{
    const Field* field = readableField(name);
    if (!field)
        return false;
    if (field->is_repeated() || !(VProtoField::isFloating(field) || VProtoField::isInteger(field))) {
        logReadOnce(name, "is not a singular number field");
        return false;
    }
    if (!m_message->GetReflection()->HasField(*m_message, field))
        return false;
    *value = VProtoField::isFloating(field) ? VProtoField::floatingAt(*m_message, field, -1)
                                            : static_cast<double>(VProtoField::integerAt(*m_message, field, -1));
    return true;
}

// This form keeps the caller's value when the field is absent, so out should be initialised
// beforehand.
void VProtoBufMessage::getString(const QString& name, QString* out) const
{
    readKeep<QString>([&](QString* v) { return readText(name, v); }, out);
}

void VProtoBufMessage::getString(const QString& name, QString* out, const QString& defaultValue) const
{
    readOrDefault<QString>([&](QString* v) { return readText(name, v); }, out, defaultValue);
}

// The reference form is the one that reports presence. Passing a variable or its address therefore
// selects between two behaviours, here and in the numeric getters.
bool VProtoBufMessage::getString(const QString& name, QString& out, const QString& defaultValue) const
{
    return readWithPresence<QString>([&](QString* v) { return readText(name, v); }, out, defaultValue);
}

// Reads wide and keeps the low 32 bits, without a range check: 4294967296 becomes 0. Use
// getInt64() or intValue() for fields that may exceed an int.
bool VProtoBufMessage::readInt32(const QString& name, int* value) const
{
    qint64 wide = 0;
    if (!readInteger(name, &wide))
        return false;
    *value = static_cast<int>(wide);
    return true;
}

void VProtoBufMessage::getInt32(const QString& name, int* out) const
{
    readKeep<int>([&](int* v) { return readInt32(name, v); }, out);
}

void VProtoBufMessage::getInt32(const QString& name, int* out, const int& defaultValue) const
{
    readOrDefault<int>([&](int* v) { return readInt32(name, v); }, out, defaultValue);
}

bool VProtoBufMessage::getInt32(const QString& name, int& out, const int& defaultValue) const
{
    return readWithPresence<int>([&](int* v) { return readInt32(name, v); }, out, defaultValue);
}

void VProtoBufMessage::getInt64(const QString& name, qint64* out) const
{
    readKeep<qint64>([&](qint64* v) { return readInteger(name, v); }, out);
}

void VProtoBufMessage::getInt64(const QString& name, qint64* out, const qint64& defaultValue) const
{
    readOrDefault<qint64>([&](qint64* v) { return readInteger(name, v); }, out, defaultValue);
}

bool VProtoBufMessage::getInt64(const QString& name, qint64& out, const qint64& defaultValue) const
{
    return readWithPresence<qint64>([&](qint64* v) { return readInteger(name, v); }, out, defaultValue);
}

void VProtoBufMessage::getBool(const QString& name, bool* out) const
{
    readKeep<bool>([&](bool* v) { return readBool(name, v); }, out);
}

void VProtoBufMessage::getBool(const QString& name, bool* out, const bool& defaultValue) const
{
    readOrDefault<bool>([&](bool* v) { return readBool(name, v); }, out, defaultValue);
}

bool VProtoBufMessage::getBool(const QString& name, bool& out, const bool& defaultValue) const
{
    return readWithPresence<bool>([&](bool* v) { return readBool(name, v); }, out, defaultValue);
}

void VProtoBufMessage::getDouble(const QString& name, double* out) const
{
    readKeep<double>([&](double* v) { return readDouble(name, v); }, out);
}

void VProtoBufMessage::getDouble(const QString& name, double* out, const double& defaultValue) const
{
    readOrDefault<double>([&](double* v) { return readDouble(name, v); }, out, defaultValue);
}

bool VProtoBufMessage::getDouble(const QString& name, double& out, const double& defaultValue) const
{
    return readWithPresence<double>([&](double* v) { return readDouble(name, v); }, out, defaultValue);
}

// The by-value getters return def for an absent field, an unknown name, an unfit kind and an
// unmade message alike; only the log tells these apart.
QString VProtoBufMessage::stringValue(const QString& name, const QString& def) const
{
    QString value;
    return readText(name, &value) ? value : def;
}

QByteArray VProtoBufMessage::bytesValue(const QString& name, const QByteArray& def) const
{
    QByteArray value;
    return readBytes(name, &value) ? value : def;
}

qint64 VProtoBufMessage::intValue(const QString& name, qint64 def) const
{
    qint64 value = 0;
    return readInteger(name, &value) ? value : def;
}

quint64 VProtoBufMessage::uintValue(const QString& name, quint64 def) const
{
    quint64 value = 0;
    return readUnsigned(name, &value) ? value : def;
}

bool VProtoBufMessage::boolValue(const QString& name, bool def) const
{
    bool value = false;
    return readBool(name, &value) ? value : def;
}

double VProtoBufMessage::doubleValue(const QString& name, double def) const
{
    double value = 0;
    return readDouble(name, &value) ? value : def;
}

// For a repeated field, present means at least one entry, because protobuf has no presence for
// repeated fields. An unknown name is logged; definesField() asks about the schema without that.
bool VProtoBufMessage::hasField(const QString& name) const
{
    const Field* field = readableField(name);
    if (!field)
        return false;
    const gp::Reflection* r = m_message->GetReflection();
    return field->is_repeated() ? r->FieldSize(*m_message, field) > 0 : r->HasField(*m_message, field);
}

// Looks at the schema only, so the result does not depend on whether a value is set. Nothing is
// logged, which suits probing for a field that some message types lack.
bool VProtoBufMessage::definesField(const QString& name) const
{
    return m_message && m_message->GetDescriptor()->FindFieldByName(name.toStdString());
}

// Does not distinguish singular from repeated, so a true result does not yet mean that setString()
// will accept the field.
bool VProtoBufMessage::definesTextField(const QString& name) const
{
    const Field* field = m_message ? m_message->GetDescriptor()->FindFieldByName(name.toStdString()) : nullptr;
    return field && VProtoField::isText(field);
}

// Counts a singular field as one entry when it is present and as none otherwise. FieldSize() may
// not be asked for a singular field, hence the two branches.
int VProtoBufMessage::getFiledSize(const QString& name) const
{
    const Field* field = readableField(name);
    if (!field)
        return 0;
    const gp::Reflection* r = m_message->GetReflection();
    if (field->is_repeated())
        return r->FieldSize(*m_message, field);
    return r->HasField(*m_message, field) ? 1 : 0;
}

int VProtoBufMessage::getFieldSize(const QString& name) const
{
    return getFiledSize(name);
}

void VProtoBufMessage::getRepeatedString(const QString& name, QStringList& out) const
{
    // Emptied before the lookup, so a bad field name gives an empty list and not the caller's old
    // contents. The other repeated getters do the same.
    out.clear();
    // As in readText(), scalar kinds other than strings are accepted and come out as text.
    const Field* field = repeatedField(name, &VProtoField::isScalar);
    if (!field)
        return;
    const int size = m_message->GetReflection()->FieldSize(*m_message, field);
    for (int i = 0; i < size; ++i)
        out.append(VProtoField::textAt(*m_message, field, i));
}

QStringList VProtoBufMessage::getRepeatedString(const QString& name) const
{
    QStringList values;
    getRepeatedString(name, values);
    return values;
}

// Narrows each entry to int as readInt32() does; getRepeatedInt64() returns the entries
// unnarrowed.
void VProtoBufMessage::getRepeatedInt32(const QString& name, QVector<int>& out) const
{
    out.clear();
    const Field* field = repeatedField(name, &VProtoField::isInteger);
    if (!field)
        return;
    const int size = m_message->GetReflection()->FieldSize(*m_message, field);
    for (int i = 0; i < size; ++i)
        out.append(static_cast<int>(VProtoField::integerAt(*m_message, field, i)));
}

void VProtoBufMessage::getRepeatedInt64(const QString& name, QVector<qint64>& out) const
{
    out.clear();
    const Field* field = repeatedField(name, &VProtoField::isInteger);
    if (!field)
        return;
    const int size = m_message->GetReflection()->FieldSize(*m_message, field);
    for (int i = 0; i < size; ++i)
        out.append(VProtoField::integerAt(*m_message, field, i));
}

void VProtoBufMessage::getRepeatedBool(const QString& name, QVector<bool>& out) const
{
    out.clear();
    const Field* field = repeatedField(name, &VProtoField::isBool);
    if (!field)
        return;
    const int size = m_message->GetReflection()->FieldSize(*m_message, field);
    for (int i = 0; i < size; ++i)
        out.append(VProtoField::boolAt(*m_message, field, i));
}

// ---------------------------------------------------------------- whole message

QString VProtoBufMessage::ToJsonString() const
{
    // An unmade message gives an empty JSON object, so callers receive parseable text in that case
    // too.
    return m_message ? VProtoJson::toJson(*m_message) : QStringLiteral("{}");
}

// An empty result is ambiguous: it stands for an unmade message, one that is too large, or a valid
// message with nothing set. Check isValid() to recognise the first.
QByteArray VProtoBufMessage::serialize() const
{
    if (!m_message)
        return {};
    // Straight into the array: sized once, no copy through a std::string.
    const size_t size = m_message->ByteSizeLong();
    // Must come before the cast to int below, which could otherwise give a wrong or negative array
    // size.
    if (size > size_t(std::numeric_limits<int>::max())) {
        qWarning().noquote() << "[Comlane] message too large to serialise:" << typeName() << size << "bytes";
        return {};
    }
    QByteArray bytes(static_cast<int>(size), Qt::Uninitialized);
    // Writes with the sizes that ByteSizeLong() cached in the message above, so the message must
    // not change between the two calls. Exactly that many bytes are written, which is why the
    // array can start uninitialised. Missing required fields are not checked.
    m_message->SerializeWithCachedSizesToArray(reinterpret_cast<quint8*>(bytes.data()));
    return bytes;
}

// Replaces the contents and does not merge into them. Zero bytes are a valid encoding of an empty
// message, so parsing an empty array succeeds and clears a filled message.
bool VProtoBufMessage::parse(const QByteArray& bytes)
{
    if (!m_message) {
        qWarning().noquote() << "[Comlane] parse into a message that was not made";
        return false;
    }
    bool parsed = false;
    if (m_message->ByteSizeLong() == 0) {
        // An empty message (every freshly made one) parses in place: bad
        // bytes leave it empty again.
        parsed = VProtoSchemaPool::parseIntoEmpty(*m_message, bytes.constData(), bytes.size());
        if (!parsed)
            m_message->Clear();
    } else {
        // Parse aside so that bad bytes leave the message as it was.
        const std::unique_ptr<gp::Message> aside(m_message->New());
        // The partial variant accepts input that lacks required fields, so true means well-formed
        // and not complete.
        parsed = aside->ParsePartialFromArray(bytes.constData(), bytes.size());
        // Both messages have the same type, as Swap() requires, since aside came from New(). After
        // the swap aside owns the old contents and frees them at the end of the block, so entry
        // pointers and views taken before must be fetched again.
        if (parsed)
            m_message->GetReflection()->Swap(m_message, aside.get());
    }
    if (!parsed)
        qWarning().noquote() << "[Comlane] bytes do not parse as" << typeName() << "(" << bytes.size() << "bytes )";
    return parsed;
}

// Makes an independent deep copy with a root of its own. Cloning a view copies only that entry and
// what lies below it, so the clone does not hold the original tree in memory. An unmade message
// gives an invalid wrapper, not a null pointer.
VProtoMsgPtr VProtoBufMessage::clone() const
{
    VProtoMsgPtr copy = VProtoMsgPtr::create();
    if (m_message) {
        copy->m_root = VProtoSchemaPool::getInstance()->copyMessage(*m_message);
        copy->m_message = copy->m_root.get();
    }
    return copy;
}
