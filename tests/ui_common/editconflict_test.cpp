/*
 * Tests ui::compareWithStored, which merges one save's column values with what is stored now,
 * using the values loaded when the record was chosen as the common base. It keeps this save's
 * value when only this save changed it, takes the stored value when only the other PC changed it,
 * and reports a clash when both changed it to different values. It also tests EditConflictDialog,
 * which lists the clashing fields and reports the user's choice. The dialog test finds its table
 * and buttons by object name and checks that each way of closing gives its ConflictChoice.
 */
#include "ui/common/editconflict.h"
#include "ui/common/editconflictdialog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace varnok;
using namespace Qt::StringLiterals;

namespace {

using Values = QList<std::pair<QString, QString>>;
using Choice = app::Interaction::ConflictChoice;

}  // namespace

// One column each: as loaded when chosen, as stored now, as this save has it.
TEST(EditConflictTest, AColumnClashesOnlyWhenBothPcsChangedItDifferently)
{
    struct Case {
        const char *name;
        // nullopt means the column is absent from the loaded hash altogether, which is not the
        // same as having been loaded empty.
        std::optional<QString> loaded;
        QString stored, mine;
        // Even on a clash the merged value is this save's own; the clash entry carries both sides
        // for the dialog.
        QString written;
        bool clash;
    } cases[] = {
        {"nobody changed it", u"3"_s, u"3"_s, u"3"_s, u"3"_s, false},
        {"only this clerk", u"3"_s, u"3"_s, u"4"_s, u"4"_s, false},
        {"only the other PC: theirs stays", u"3"_s, u"5"_s, u"3"_s, u"5"_s, false},
        {"both, to the same value", u"3"_s, u"5"_s, u"5"_s, u"5"_s, false},
        {"both, differently", u"3"_s, u"5"_s, u"4"_s, u"4"_s, true},
        {"emptied here, changed there", u"3"_s, u"5"_s, QString(), QString(), true},
        {"not loaded: cannot be compared", std::nullopt, u"5"_s, u"4"_s, u"4"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QHash<QString, QString> loaded;
        // Only a present value goes into the hash, so the nullopt case leaves the column with no
        // base to compare against.
        if (c.loaded)
            loaded.insert(u"备注"_s, *c.loaded);
        // Case "only the other PC": loaded 3, stored 5, mine 3; mine still equals loaded, so the
        // stored 5 is written and no clash is reported.
        const ui::EditComparison compared =
            ui::compareWithStored({{u"备注"_s, c.mine}}, loaded, {{u"备注"_s, c.stored}});
        EXPECT_EQ(compared.values, Values({{u"备注"_s, c.written}}));
        // ASSERT, so clashes[0] is read only when exactly one clash exists.
        ASSERT_EQ(compared.clashes.size(), c.clash ? 1 : 0);
        if (c.clash) {
            EXPECT_EQ(compared.clashes[0].column, u"备注"_s);
            EXPECT_EQ(compared.clashes[0].theirs, c.stored);
            EXPECT_EQ(compared.clashes[0].mine, c.mine);
        }
    }
}

TEST(EditConflictTest, ColumnsKeepTheirOrderAndTheirOwnOutcome)
{
    const QHash<QString, QString> loaded{{u"a"_s, u"1"_s}, {u"b"_s, u"1"_s}, {u"c"_s, u"1"_s}};
    const QHash<QString, QString> stored{{u"a"_s, u"2"_s}, {u"b"_s, u"1"_s}, {u"c"_s, u"2"_s}};
    // c: loaded 1, stored 2, mine 3, so both sides changed it differently and it clashes; b:
    // stored still 1, so this save's 3 is written; a: mine still 1, so theirs, 2, is taken. The
    // output keeps the input order c, b, a, not any hash order.
    const ui::EditComparison compared =
        ui::compareWithStored({{u"c"_s, u"3"_s}, {u"b"_s, u"3"_s}, {u"a"_s, u"1"_s}}, loaded, stored);
    EXPECT_EQ(compared.values, Values({{u"c"_s, u"3"_s}, {u"b"_s, u"3"_s}, {u"a"_s, u"2"_s}}));
    ASSERT_EQ(compared.clashes.size(), 1);
    EXPECT_EQ(compared.clashes[0].column, u"c"_s);
}

TEST(EditConflictDialogTest, ListsTheFieldsAndAnswersWithTheButtonPressed)
{
    // Each ConflictField is a column name, their value and mine, which show in table columns 0, 1
    // and 2.
    const QList<app::Interaction::ConflictField> fields{{u"纳期"_s, u"2026年12月1日"_s, u"2026年12月9日"_s},
                                                        {u"成型余单"_s, u"700"_s, u"750"_s}};
    struct Case {
        const char *button;  // nullptr: Escape
        Choice choice;
    } cases[] = {
        {"按钮保留对方的", Choice::KeepTheirs},
        {"按钮用我的覆盖", Choice::OverwriteMine},
        {"按钮取消", Choice::Cancel},
        {nullptr, Choice::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        // A fresh dialog for each case, since every press hides it and fixes its choice.
        ui::EditConflictDialog dialog(fields);
        dialog.show();
        auto *table = dialog.findChild<QTableWidget *>(u"冲突字段列表"_s);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->horizontalHeaderItem(1)->text(), u"对方的值"_s);
        EXPECT_EQ(table->horizontalHeaderItem(2)->text(), u"我的值"_s);
        EXPECT_EQ(table->item(1, 0)->text(), u"成型余单"_s);
        EXPECT_EQ(table->item(1, 1)->text(), u"700"_s);
        EXPECT_EQ(table->item(1, 2)->text(), u"750"_s);
        if (c.button)
            QTest::mouseClick(dialog.findChild<QPushButton *>(QString::fromUtf8(c.button)), Qt::LeftButton);
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), c.choice);
    }
}
