#pragma once

#include "db/dbsession.h"
#include "records/record.h"
#include "records/stagekind.h"

#include <QString>

// The look-ups of shared records that many windows need.
namespace varnok::db {

// The row under the cursor as a record.
records::Record currentRecord(const RecordSet &rows);

enum class Locking {
    None,
    ForUpdate,  // locks the row, or the gap where it would be, until the transaction ends
};

// The product with exactly this model, the last one when several; empty when there is none.
records::ProductRecord findProduct(DbSession &session, const QString &model, Locking locking = Locking::None);
// The order with exactly this number, the last one when several; empty when there is none.
records::OrderRecord findOrder(DbSession &session, const QString &orderNumber, Locking locking = Locking::None);
// The company row; empty when it is missing.
records::CompanyRecord readCompany(DbSession &session);

// What a stage has reported for an order: the sum of 作业数 over its daily reports, as the server
// writes it ("" when there are none).
QString stageProducedQuantity(DbSession &session, records::StageKind stage, const QString &orderNumber);

// How the product lists are searched.
enum class ProductSearchBy {
    Model,          // exactly this model
    ModelContains,  // models containing the text, % and _ as wildcards
    CustomerPart,   // exactly this customer part number
};
RecordSet searchProducts(DbSession &session, ProductSearchBy by, const QString &text);

}  // namespace varnok::db
