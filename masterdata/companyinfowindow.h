#pragma once

#include "app/windowcontext.h"

#include <QWidget>

namespace varnok::ui {

// "公司信息": the plant's own details, one row of table company with Id 1. A save tells the other
// windows through the context's companyChanged.
class CompanyInfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompanyInfoWindow(const app::WindowContext &context, QWidget *parent = nullptr);

public slots:
    void load();
    void save();

private:
    app::WindowContext m_context;
};

}  // namespace varnok::ui
