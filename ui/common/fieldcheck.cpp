#include "ui/common/fieldcheck.h"

#include "db/sqltext.h"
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
        // Empty stays allowed: many figures are filled in later.
        if (field.numeric && !value.trimmed().isEmpty() && !text::startsWithNumber(value))
            return caption + QStringLiteral("必须是数字");
    }
    return QString();
}

}  // namespace varnok::ui
