#pragma once

#include "ui/common/datawindow.h"

namespace varnok::ui {

// 停机原因: the plant's stop reasons, table stop_reasons: a code the daily reports name, its name,
// the category of loss it counts in and whether it counts inside planned time. A reason the
// reports use keeps its code and cannot be deleted.
class StopReasonWindow : public DataWindow {
    Q_OBJECT
public:
    explicit StopReasonWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign stopReasonDesign();
    // The key it is registered and opened by.
    static QString windowKey();

protected:
    QString listQuery() const override;
    bool prepareSave(FormValues &values, app::EditMode mode) override;
    bool checkSave(SaveContext &context) override;
    bool afterSave(SaveContext &context) override;
    bool beforeDelete(db::DbSession &session, const QString &id) override;
};

}  // namespace varnok::ui
