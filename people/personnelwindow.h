#pragma once

#include "ui/common/datawindow.h"

class QLineEdit;

namespace varnok::ui {

class PhotoBox;

// "窗口人员": the employee register. Choosing an employee while "修改信息" is ticked loads her for
// changing and shows her photo from 员工图片 beside the program.
class PersonnelWindow : public DataWindow {
    Q_OBJECT
public:
    explicit PersonnelWindow(const app::WindowContext &context, QWidget *parent = nullptr);

    static DataWindowDesign personnelDesign();
    PhotoBox *photoBox() const { return m_photo; }

public slots:
    void searchByName();

protected:
    void afterRowChosen(int row) override;

private:
    void buildSidePanel();
    void showPhoto(const QString &name);

    PhotoBox *m_photo = nullptr;
    QLineEdit *m_searchName = nullptr;
};

}  // namespace varnok::ui
