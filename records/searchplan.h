#pragma once

#include <QString>

namespace varnok::records {

// What a search panel's button does: tell the user something, run a statement, or nothing at all.
struct SearchPlan {
    enum class Say { Nothing, MessageBox, FailureNotice };
    Say say = Say::Nothing;
    QString message;
    QString sql;  // empty: no query
};

}  // namespace varnok::records
