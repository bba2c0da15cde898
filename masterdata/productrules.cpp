#include "masterdata/productrules.h"

#include "text/gbk.h"
#include "text/numbertext.h"

#include <QHash>
#include <QSet>

namespace varnok::masterdata {

namespace {

const QHash<QString, QString> &materialNumbers()
{
    static const QHash<QString, QString> table = [] {
        const char *const codes[] = {
            "C-42-17-1-5",  "H-32-02-A-18-3", "H-43-3",          "H7013803",      "H80082011绿色",   "N4018202",
            "N50182060802", "N5013805",       "N5022104",        "N5504801",      "N55048-03",       "N6016504-03",
            "N7013802",     "N70028071001",   "N7004801",        "N751680104",    "N80096",          "N9004803",
            "EP4520003",    "EP4708203",      "EP551820802",     "EP6513801",     "EP7013804022101", "EP7011903",
            "EP7013802",    "EP7009801",      "EP9308203",       "F5513",         "F7519",           "ZY-470",
            "ZY-830",       "ZY-860",         "RBB-6640-40灰色", "CR9008201",     "ZY-470-透明",     "C-42-17-2-5",
            "N70048",       "FVMQ7528901",    "CHN-9700",        "ZY-470-25-1.5", "ZMFPT201-1",      "H7013801",
            "CHN-9700-v",   "H8008201",       "RBB-2881-60",
        };
        QHash<QString, QString> numbers;
        int number = 1;
        for (const char *code : codes)
            numbers.insert(QString::fromUtf8(code), QStringLiteral("%1").arg(number++, 3, 10, QLatin1Char('0')));
        return numbers;
    }();
    return table;
}

}  // namespace

QString materialNumber(const QString &code)
{
    return materialNumbers().value(code);
}

QString composeModelText(const QString &typed, const QString &code)
{
    return QStringLiteral("KX") + typed + materialNumber(code);
}

QString modelCore(const QString &model)
{
    return text::gbkMid(model, 2, 4);
}

QStringList distinctModelCores(const QStringList &models)
{
    QStringList cores;
    QSet<QString> seen;
    for (const QString &model : models) {
        const QString core = modelCore(model);
        if (!seen.contains(core)) {
            seen.insert(core);
            cores << core;
        }
    }
    return cores;
}

std::optional<QString> mouldingTimeForMaterial(const QString &grade)
{
    static const QHash<QString, QString> times = {
        {QStringLiteral("CR70°"), QStringLiteral("120")},   {QStringLiteral("H80043°"), QStringLiteral("230")},
        {QStringLiteral("HNBR80°"), QStringLiteral("150")}, {QStringLiteral("HNBR83°"), QStringLiteral("150")},
        {QStringLiteral("FKM70°"), QStringLiteral("150")},  {QStringLiteral("SI70°"), QStringLiteral("240")},
    };
    const auto found = times.constFind(grade);
    if (found == times.constEnd())
        return std::nullopt;
    return *found;
}

void deriveFiguresStage1(ProductFigures &figures)
{
    const qsizetype dash = figures.stripSpec.indexOf(u'-');
    if (dash >= 0) {
        const double stripWeight = text::toNumber(figures.stripSpec.mid(dash + 1).section(u'-', 0, 0));
        figures.weightPerShot = text::numberText(text::toNumber(figures.stripsPerShot) * stripWeight);
    }
    figures.hardness = text::gbkRight(figures.grade, 4);
    if (!figures.mouldingTime.isEmpty()) {
        const qint64 seconds = text::wholeOf(figures.mouldingTime) + SecondsAddedPerShot;
        if (seconds != 0)
            figures.shotsPerHour = QString::number(text::roundHalfAway(double(SecondsPerHour) / double(seconds)));
    }
}

void deriveFiguresStage2(ProductFigures &figures)
{
    if (!figures.weightPerShot.isEmpty() && !figures.shotsPerHour.isEmpty()) {
        figures.materialPerShift =
            text::numberText(text::toNumber(figures.weightPerShot) * text::toNumber(figures.shotsPerHour) *
                             HoursPerDay / GramsPerKilogram);
    }
    if (figures.grade == QStringLiteral("H80043°") || figures.grade == QStringLiteral("H80043")) {
        figures.hardness = QStringLiteral("80°");
        figures.grade = QStringLiteral("H80043");
    }
}

}  // namespace varnok::masterdata
