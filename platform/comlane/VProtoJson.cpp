#include "VProtoJson.h"

#include "VSecretNames.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <QDebug>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

namespace gp = google::protobuf;

const std::string kMask = "***";

void maskField(gp::Message* message, const gp::FieldDescriptor* field)
{
    const gp::Reflection* r = message->GetReflection();
    if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_STRING) {
        r->ClearField(message, field);
        return;
    }
    if (!field->is_repeated()) {
        r->SetString(message, field, kMask);
        return;
    }
    const int size = r->FieldSize(*message, field);
    for (int i = 0; i < size; ++i)
        r->SetRepeatedString(message, field, i, kMask);
}

const gp::FieldDescriptor* repeatedTextField(const gp::Message& message, const char* name)
{
    const gp::FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    if (!field || !field->is_repeated() || field->cpp_type() != gp::FieldDescriptor::CPPTYPE_STRING)
        return nullptr;
    return field;
}

} // namespace

bool VProtoJson::isSecretName(const QString& name)
{
    return VSecretNames::isSecretFieldName(name);
}

void VProtoJson::maskParamPairs(gp::Message* message)
{
    // Login parameters come as parallel lists: paramKey[i] names paramValue[i].
    const gp::FieldDescriptor* keys = repeatedTextField(*message, "paramKey");
    const gp::FieldDescriptor* values = repeatedTextField(*message, "paramValue");
    if (!keys || !values)
        return;
    const gp::Reflection* r = message->GetReflection();
    const int size = std::min(r->FieldSize(*message, keys), r->FieldSize(*message, values));
    for (int i = 0; i < size; ++i) {
        if (isSecretName(QString::fromStdString(r->GetRepeatedString(*message, keys, i))))
            r->SetRepeatedString(message, values, i, kMask);
    }
}

void VProtoJson::maskSecrets(gp::Message* message)
{
    const gp::Reflection* r = message->GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    r->ListFields(*message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        if (isSecretName(QString::fromStdString(field->name()))) {
            maskField(message, field);
            continue;
        }
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        if (!field->is_repeated()) {
            maskSecrets(r->MutableMessage(message, field));
            continue;
        }
        const int size = r->FieldSize(*message, field);
        for (int i = 0; i < size; ++i)
            maskSecrets(r->MutableRepeatedMessage(message, field, i));
    }
    maskParamPairs(message);
}

QString VProtoJson::toJson(const gp::Message& message)
{
    const std::unique_ptr<gp::Message> masked(message.New());
    masked->CopyFrom(message);
    maskSecrets(masked.get());
    gp::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    std::string text;
    const auto status = gp::util::MessageToJsonString(*masked, &text, options);
    if (!status.ok()) {
        qWarning().noquote() << "[Comlane] JSON printing failed for"
                             << QString::fromStdString(message.GetDescriptor()->full_name())
                             << QString::fromStdString(status.ToString());
        return QStringLiteral("{}");
    }
    return QString::fromStdString(text);
}
