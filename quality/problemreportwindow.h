#pragma once

#include "ui/common/datawindow.h"

namespace varnok::ui {

// "窗口BUG提交": the users' reports of problems in the program, table BUG.
class ProblemReportWindow : public DataWindow {
    Q_OBJECT
public:
    explicit ProblemReportWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign problemReportDesign();
};

}  // namespace varnok::ui
