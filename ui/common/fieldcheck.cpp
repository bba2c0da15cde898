#include "ui/common/fieldcheck.h"

#include "db/sqltext.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

namespace varnok::ui {

QString refusalReason(const FieldTable &fields, const FormValues &values, const QHash<QString, int> &widths)
{
    for (const FieldSpec &field : fields) {
        if (!field.saved)
            continue;
        const QString value = values.value(field.column);
        const QString caption = fieldCaption(field);
        switch (db::valueProblem(value, widths.value(field.column, -1))) {
        case db::ValueProblem::Unencodable:
            return caption + QStringLiteral("含有无法保存的字符");
        case db::ValueProblem::TooLong:
            return caption + QStringLiteral("超过 %1 个字符").arg(widths.value(field.column));
        case db::ValueProblem::None:
            break;
        }
        if (field.required && value.trimmed().isEmpty())
            return caption + QStringLiteral("不能为空");
        // Empty stays allowed: many figures are filled in later. "2千" would be read as 2.
        if (field.numeric && !value.trimmed().isEmpty() && !text::isNumberText(value))
            return caption + QStringLiteral("必须是数字，“%1”不是数字").arg(value);
    }
    return QString();
}

QString normaliseDates(const FieldTable &fields, FormValues &values)
{
    for (const FieldSpec &field : fields) {
        if (!field.isoDate || !values.contains(field.column))
            continue;
        const QString typed = values.value(field.column);
        if (const auto date = text::dateOfText(typed))
            values.set(field.column, text::isoDateText(*date));
        else if (!typed.isEmpty() && field.unreadableDate == UnreadableDate::Refused)
            return fieldCaption(field) + QStringLiteral("不是有效的日期!");
    }
    return QString();
}

void leaveOutUnchanged(const FieldTable &fields, FormValues &values, const QHash<QString, QString> &whenChosen)
{
    for (const FieldSpec &field : fields) {
        const auto chosen = whenChosen.constFind(field.column);
        if (field.writtenWhenChanged && chosen != whenChosen.cend() && values.contains(field.column) &&
            values.value(field.column) == *chosen)
            values.remove(field.column);
    }
}

}  // namespace varnok::ui
