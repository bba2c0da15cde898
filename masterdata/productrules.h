#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The plant's rules for product models and moulding figures. Plain values in, plain values out.
namespace varnok::masterdata {

// The three-digit material number of a plant material code (本厂料号); "" for any other code.
QString materialNumber(const QString &code);

// "KX" + typed + materialNumber(code); typed is used as it stands.
QString composeModelText(const QString &typed, const QString &code);

// The four GBK bytes from the third byte on: the core between "KX" and the material number.
QString modelCore(const QString &model);

// The distinct cores of models, in the order they first occur.
QStringList distinctModelCores(const QStringList &models);

// The standard moulding time in seconds of a rubber grade (材质), if it has one.
std::optional<QString> mouldingTimeForMaterial(const QString &grade);

// The figures a product's save derives, as the texts of their controls.
struct ProductFigures {
    QString stripSpec;         // 料单重, A-B with B the weight of one strip
    QString stripsPerShot;     // 每模条数
    QString grade;             // 材质
    QString mouldingTime;      // 成型时间
    QString weightPerShot;     // 每模料重
    QString hardness;          // 硬度
    QString shotsPerHour;      // 成型产能模
    QString materialPerShift;  // 每班用料
};

// Stage 1: 每模料重 (left as it was when 料单重 has no strip weight), 硬度, and 成型产能模 when
// a moulding time is given (left as it was when the time makes no sense, as -45).
void deriveFiguresStage1(ProductFigures &figures);
// Stage 2: 每班用料 when 每模料重 and 成型产能模 are both given; the grade H80043 loses its
// degree sign and has hardness 80°.
void deriveFiguresStage2(ProductFigures &figures);

inline constexpr int SecondsAddedPerShot = 45;
inline constexpr int SecondsPerHour = 3600;
inline constexpr int HoursPerDay = 11;
inline constexpr int GramsPerKilogram = 1000;

}  // namespace varnok::masterdata
