#pragma once

#include <QWidget>

namespace varnok::ui {

// "公司信息": the plant's own details, one row of table company with Id 1.
class CompanyInfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompanyInfoWindow(QWidget *parent = nullptr);

public slots:
    void load();
    void save();

signals:
    // The row was saved; the main window shows the new name in its title.
    void companyChanged();
};

}  // namespace varnok::ui
