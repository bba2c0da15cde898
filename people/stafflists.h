/*
 * Holds the fixed choices for department, position and post that fill the combo boxes of both
 * employee windows. As inline variables they exist once in the program, shared by every file that
 * includes this header. Changing an entry changes the choices offered for new records, not the
 * text already saved in old ones.
 */
#pragma once

#include <QStringList>

// The fixed items of the employee combo boxes, shared by the register and the transfers.
namespace varnok::people {

inline const QStringList Departments = {QStringLiteral("总经办"), QStringLiteral("制造部"), QStringLiteral("品质部"),
                                        QStringLiteral("业务部"), QStringLiteral("财务部")};

inline const QStringList Positions = {
    QStringLiteral("总经理"),     QStringLiteral("副经理"),     QStringLiteral("品质部主管"),
    QStringLiteral("业务部主管"), QStringLiteral("财务部主管"), QStringLiteral("生产部主管"),
    QStringLiteral("班长"),       QStringLiteral("物料员"),     QStringLiteral("仓管员"),
    QStringLiteral("员工"),       QStringLiteral("文员")};

inline const QStringList Posts = {QStringLiteral("切料员"), QStringLiteral("成型员"), QStringLiteral("拆边员"),
                                  QStringLiteral("IPQC"),   QStringLiteral("IQC"),    QStringLiteral("FQC"),
                                  QStringLiteral("捆包员"), QStringLiteral("出片员"), QStringLiteral("炼胶员")};

}  // namespace varnok::people
