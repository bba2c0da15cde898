#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace varnok::records {

// One stored row as the program reads it: each column's text (NULL reads as ""), in table order.
class Record {
public:
    Record() = default;
    Record(QStringList columns, QStringList values) : m_columns(std::move(columns)), m_values(std::move(values)) {}

    bool isEmpty() const { return m_columns.isEmpty(); }
    // The column's text; "" for a column the row does not have.
    QString value(const QString &column) const
    {
        const qsizetype at = m_columns.indexOf(column);
        return at < 0 ? QString() : m_values.value(at);
    }
    QString id() const { return value(QStringLiteral("Id")); }
    const QStringList &columns() const { return m_columns; }

private:
    QStringList m_columns;
    QStringList m_values;
};

// A row of data_base: one product model with its customer, mould, material and moulding figures.
using ProductRecord = Record;
// A row of po: one customer order with its remaining quantities per stage.
using OrderRecord = Record;
// The company row (Id 1): the plant's own name and address.
using CompanyRecord = Record;

// An order and the product it makes, as a form fills from them.
struct OrderAndProduct {
    OrderRecord order;      // empty when there is no such order
    ProductRecord product;  // empty when there is no such product
};

}  // namespace varnok::records
