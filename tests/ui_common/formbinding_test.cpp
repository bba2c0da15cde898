/*
 * Checks that setControlText leaves the cursor at position 0, so that a name too long for a
 * 120-pixel control shows its beginning. It covers a plain line edit, an editable pick-list combo
 * and a combo built with fixed items, and checks that controlText reads the same text back. The
 * combos come from createControl with the combo(...) builders, and their line edits are what the
 * cursor check inspects.
 */
#include "ui/common/dropdowncombo.h"
#include "ui/common/formbinding.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>

using namespace varnok::ui;

TEST(SetControlText, ALongTextShowsItsStart)
{
    const QString name = QStringLiteral("东莞市长安镇乌沙社区第三工业区某某橡胶制品有限公司");
    QWidget form;
    struct Case {
        const char *name;
        QWidget *control;
        QLineEdit *edit;
    };
    auto *plainEdit = new QLineEdit(&form);
    auto *pickList = createControl(combo(QStringLiteral("客户名称")).pickFromColumn(), &form);
    auto *fixedItems = createControl(combo(QStringLiteral("材质")).withItems({name}), &form);
    const Case cases[] = {
        {"edit box", plainEdit, plainEdit},
        {"pick list", pickList, qobject_cast<QComboBox *>(pickList)->lineEdit()},
        {"combo with items", fixedItems, qobject_cast<QComboBox *>(fixedItems)->lineEdit()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.control->resize(120, 26);
        // ASSERT ends the whole test before a null line edit would be dereferenced below.
        ASSERT_NE(c.edit, nullptr);
        setControlText(c.control, name);
        EXPECT_EQ(controlText(c.control), name);
        EXPECT_EQ(c.edit->cursorPosition(), 0);
    }
}
