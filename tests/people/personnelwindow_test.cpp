/*
 * Tests the personnel window against a test database and a program directory of photo files. The
 * fixture seeds two personnel rows and one PNG per employee. Each test then builds a window from
 * context(), drives it through its named widgets, and checks both the widgets and the stored rows.
 * The helpers set and read form controls by column name, choose list rows as a user would, and
 * read back the colour of the photo shown. The table-driven test resets the rows and the second
 * photo before every case, so no case sees another's edits.
 */
#include "people/personnelchangewindow.h"
#include "people/personnelwindow.h"
#include "people/photobox.h"
#include "shell/allwindows.h"
#include "shell/mainwindow.h"
#include "templatelib/templatelibrary.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "ui/common/reportlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace varnok;

namespace {

// Column names, captions and values here are Chinese, so every literal goes through UTF-8.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class PersonnelWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The first row is a former employee with a leaving date and reason, and the second is
        // current with none. The per-case reset below refers to them as Id 1 and Id 2.
        insert(u8("personnel"), {{u8("姓名"), u8("王芳")},
                                 {u8("部门"), u8("品质部")},
                                 {u8("入职日期"), u8("2020-02-10")},
                                 {u8("离职日期"), u8("2024-03-01")},
                                 {u8("离职原因"), u8("回老家")}});
        insert(u8("personnel"),
               {{u8("姓名"), u8("李强")}, {u8("部门"), u8("制造部")}, {u8("入职日期"), u8("2021-07-01")}});
        // Photos are found by employee name. The distinct colours tell which file is shown, and
        // the two shapes (40x60 portrait, 60x40 landscape) let the scaling check below work.
        savePhoto("王芳", Qt::red, QSize(40, 60));
        savePhoto("李强", Qt::blue, QSize(60, 40));
    }

    void savePhoto(const char *name, Qt::GlobalColor colour, QSize size)
    {
        // mkpath also succeeds when the folder exists, so the helper can be called again for later
        // photos.
        QDir(programDir.path()).mkpath(u8("员工图片"));
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // An ASSERT in a void helper returns only from the helper, not from the calling test.
        ASSERT_TRUE(image.save(programDir.filePath(u8("员工图片/") + u8(name) + u8(".png")), "PNG"));
    }
    void removePhoto(const char *name)
    {
        ASSERT_TRUE(QFile::remove(programDir.filePath(u8("员工图片/") + u8(name) + u8(".png"))));
    }

    // Reads the text of the form control bound to the named column.
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    // Writes a value into the control bound to the named column, as typing would.
    static void type(ui::DataWindow &window, const char *column, const QString &value)
    {
        ui::setControlText(window.control(u8(column)), value);
    }
    // The 离职 check box, which decides whether a leaving date is written on save.
    static QCheckBox *left(const ui::PersonnelWindow &window) { return find<QCheckBox>(window, "选择框离职"); }
    // Ticks "修改信息" and chooses the row, as the user does.
    static void modify(ui::PersonnelWindow &window, int row)
    {
        click(window, "单选框修改信息");
        choose(window, row);
    }
    // Does both steps of a user's click, selecting the list row and then calling chooseRow. The
    // window's mode decides whether choosing fills the form.
    static void choose(ui::PersonnelWindow &window, int row)
    {
        window.list()->setSelectedRow(row);
        window.chooseRow(row);
    }
    // The colour of the photo shown, or none.
    static QColor photoColour(const ui::PersonnelWindow &window)
    {
        // A null image means nothing is shown and yields an invalid QColor. Each photo is one flat
        // colour, so pixel (0,0) identifies it.
        const QImage &photo = window.photoBox()->photo();
        return photo.isNull() ? QColor() : photo.pixelColor(0, 0);
    }
    // The condition is appended as raw SQL, so callers quote their own literals.
    qint64 count(const QString &condition)
    {
        db::DbSession session = database.connect();
        db::RecordSet rows = session.query(u8("SELECT COUNT(*) AS n FROM personnel WHERE ") + condition);
        return rows.value(u8("n")).toLongLong();
    }
};

}  // namespace

TEST_F(PersonnelWindowTest, LeavingDatesPhotosChoicesSearchesAndSaves)
{
    // A current employee's leaving-date field shows this date.
    const QString today = text::isoDateText(QDate::currentDate());
    // Each case gets a new window, built after the loop below resets the table and photos.
    struct Case {
        const char *name;
        std::function<void(ui::PersonnelWindow &)> run;
    } cases[] = {
        {"离职 unticked on add writes no leaving date",
         [this](ui::PersonnelWindow &w) {
             type(w, "姓名", u8("赵六"));
             type(w, "离职日期", u8("2024-01-01"));
             // Unticked, the typed date must not be stored, so the count below expects a NULL
             // leaving date.
             left(w)->setChecked(false);
             click(w, "按钮增加信息");
             EXPECT_EQ(this->interaction.lastNotice(), u8("添加人员成功!"));
             EXPECT_EQ(this->count(u8("姓名 = '赵六' AND 离职日期 IS NULL")), 1);
         }},
        {"离职 unticked on modify leaves the stored leaving date",
         [this](ui::PersonnelWindow &w) {
             // Row 0 is the former employee, so choosing her ticks the box and shows her stored
             // date.
             modify(w, 0);
             EXPECT_TRUE(left(w)->isChecked());
             EXPECT_EQ(shown(w, "离职日期"), u8("2024-03-01"));
             left(w)->setChecked(false);
             type(w, "离职日期", u8("2024-09-09"));
             type(w, "离职原因", u8("家中有事"));
             click(w, "按钮增加信息");
             EXPECT_EQ(this->interaction.lastNotice(), u8("更新人员成功!"));
             // The typed date is not written and the stored one stays, but the reason is saved:
             // unticking only blocks the date.
             EXPECT_EQ(this->column(u8("personnel"), u8("离职日期")), QStringList({u8("2024-03-01"), u8("")}));
             EXPECT_EQ(this->column(u8("personnel"), u8("离职原因")), QStringList({u8("家中有事"), u8("")}));
         }},
        {"a current employee chosen after one who left is not given her leaving date",
         [this, today](ui::PersonnelWindow &w) {
             modify(w, 0);
             // Choosing the current employee next must untick the box and show today's date rather
             // than carry over the previous record's date.
             choose(w, 1);
             EXPECT_FALSE(left(w)->isChecked());
             EXPECT_EQ(shown(w, "离职日期"), today);
             EXPECT_EQ(shown(w, "入职日期"), u8("2021-07-01"));
             type(w, "家庭住址", u8("东莞"));
             click(w, "按钮增加信息");
             // Saving her must leave the leaving date NULL while the address is stored.
             EXPECT_EQ(this->count(u8("姓名 = '李强' AND 离职日期 IS NULL AND 家庭住址 = '东莞'")), 1);
             choose(w, 0);
             EXPECT_TRUE(left(w)->isChecked());
         }},
        {"choosing an employee shows her photo, by name",
         [](ui::PersonnelWindow &w) {
             // Before any row is chosen the box holds no photo.
             EXPECT_FALSE(photoColour(w).isValid());
             modify(w, 0);
             EXPECT_EQ(photoColour(w), QColor(Qt::red));
             EXPECT_EQ(w.photoBox()->photo().size(), QSize(40, 60));
             choose(w, 1);
             EXPECT_EQ(photoColour(w), QColor(Qt::blue));
             // Scaled into the box with its proportions kept.
             const QSize drawn = w.photoBox()->pixmap().size();
             EXPECT_LE(drawn.width(), w.photoBox()->width());
             // The source is 60x40, so the drawn height should be two thirds of the drawn width,
             // within a pixel of rounding.
             EXPECT_NEAR(drawn.width() * 2.0 / 3.0, drawn.height(), 1.0);
         }},
        {"a renamed employee shows the photo of her new name",
         [this](ui::PersonnelWindow &w) {
             // After renaming and saving, the box shows nothing because no file exists under the
             // new name. Only once one is saved does choosing the row show it.
             modify(w, 1);
             type(w, "姓名", u8("李小强"));
             click(w, "按钮增加信息");
             EXPECT_EQ(this->column(u8("personnel"), u8("姓名")), QStringList({u8("王芳"), u8("李小强")}));
             EXPECT_FALSE(photoColour(w).isValid());
             this->savePhoto("李小强", Qt::green, QSize(30, 30));
             choose(w, 1);
             EXPECT_EQ(photoColour(w), QColor(Qt::green));
         }},
        {"an employee without a photo file leaves the box empty, not showing the last one",
         [this](ui::PersonnelWindow &w) {
             // The reset loop writes this file again before the next case.
             this->removePhoto("李强");
             modify(w, 0);
             EXPECT_EQ(photoColour(w), QColor(Qt::red));
             choose(w, 1);
             EXPECT_FALSE(photoColour(w).isValid());
             // Both the source image and the drawn pixmap are empty, so the previous employee's
             // picture is not left behind.
             EXPECT_TRUE(w.photoBox()->pixmap().isNull());
         }},
        {"a row chosen under 增加信息 fills nothing and the save adds",
         [this](ui::PersonnelWindow &w) {
             // In Add mode choosing a row only selects it. The form stays empty and the save
             // inserts a third row.
             choose(w, 0);
             EXPECT_EQ(w.mode(), app::EditMode::Add);
             EXPECT_EQ(shown(w, "姓名"), QString());
             EXPECT_FALSE(photoColour(w).isValid());
             type(w, "姓名", u8("新人"));
             click(w, "按钮增加信息");
             EXPECT_EQ(this->interaction.lastNotice(), u8("添加人员成功!"));
             EXPECT_EQ(this->column(u8("personnel"), u8("姓名")), QStringList({u8("王芳"), u8("李强"), u8("新人")}));
         }},
        {"a name with a quote is searched as it is written",
         [this](ui::PersonnelWindow &w) {
             this->insert(u8("personnel"), {{u8("姓名"), u8("O'Neil")}});
             // The quoted name must match as typed. The prefix O' finds nothing, so the search
             // matches whole names. Column 1 of the list holds the name.
             for (const auto &[name, found] : {std::pair{u8("O'Neil"), 1}, std::pair{u8("王芳"), 1},
                                               std::pair{u8("O'"), 0}, std::pair{u8("无此人"), 0}}) {
                 find<QLineEdit>(w, "编辑框_姓名")->setText(name);
                 click(w, "按钮_搜索人员");
                 ASSERT_EQ(w.list()->rowCount(), found);
                 if (found) {
                     EXPECT_EQ(w.list()->cellText(0, 1), name);
                 }
             }
         }},
        {"two saves after one choice change that employee twice and add nobody",
         [this](ui::PersonnelWindow &w) {
             this->insert(u8("personnel"), {{u8("姓名"), u8("张三")}});
             modify(w, 1);
             // Someone else removes the row above meanwhile: the saves follow the chosen record.
             this->execute(u8("DELETE FROM personnel WHERE 姓名 = '王芳'"));
             for (const char *phone : {"111", "222"}) {
                 type(w, "联系电话", u8(phone));
                 click(w, "按钮增加信息");
                 EXPECT_EQ(this->interaction.lastNotice(), u8("更新人员成功!"));
             }
             EXPECT_EQ(this->column(u8("personnel"), u8("姓名")), QStringList({u8("李强"), u8("张三")}));
             // Two updates and no insert: only the chosen record's phone changed, to the last
             // value typed.
             EXPECT_EQ(this->column(u8("personnel"), u8("联系电话")), QStringList({u8("222"), u8("")}));
             EXPECT_EQ(w.list()->rowCount(), 2);
         }},
    };
    // SCOPED_TRACE tags any failure with the case name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset: drop rows added by a case, restore the second row's name and cleared fields,
        // restore the first row's leaving data, and insert the first row again with Id 1 if a case
        // deleted it.
        execute(u8("DELETE FROM personnel WHERE Id > 2"));
        execute(
            u8("UPDATE personnel SET 姓名 = '李强', 离职日期 = NULL, 家庭住址 = NULL, 联系电话 = NULL WHERE Id = 2"));
        execute(u8("UPDATE personnel SET 离职日期 = '2024-03-01', 离职原因 = '回老家' WHERE Id = 1"));
        // Restores the photo a case may have removed or that a rename left unused.
        savePhoto("李强", Qt::blue, QSize(60, 40));
        if (count(u8("Id = 1")) == 0)
            insert(u8("personnel"), {{u8("Id"), u8("1")},
                                     {u8("姓名"), u8("王芳")},
                                     {u8("部门"), u8("品质部")},
                                     {u8("入职日期"), u8("2020-02-10")},
                                     {u8("离职日期"), u8("2024-03-01")},
                                     {u8("离职原因"), u8("回老家")}});
        // Clears the recorded notices so lastNotice reflects only this case.
        interaction.clear();
        ui::PersonnelWindow window(context());
        c.run(window);
    }
}

TEST_F(PersonnelWindowTest, ChineseTextAndQuotesReadBackExactlyAndTheEmployeeShowsHerPhoto)
{
    // Values mix double quotes, single quotes, a backslash and Chinese text, to show they are
    // stored and shown back unchanged.
    const QList<std::pair<const char *, QString>> typed = {
        {"姓名", u8("欧阳\"小\"芳")},
        {"部门", u8("业务部")},
        {"职位", u8("业务部主管")},
        {"入职日期", u8("2023-04-05")},
        {"身份证号", u8("44190019900101002X")},
        {"家庭住址", u8("广东省'东莞'市 \\ 长安镇")},
        {"联系电话", u8("0769-8888")},
        {"工号", u8("A'01")},
        {"岗位", u8("IPQC")},
        {"离职原因", u8("")},
        {"是否住厂", u8("否")},
        {"宿舍", u8("三栋\"302\"")},
    };
    ui::PersonnelWindow window(context());
    for (const auto &[column, value] : typed)
        type(window, column, value);
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("添加人员成功!"));
    for (const auto &[column, value] : typed)
        EXPECT_EQ(this->column(u8("personnel"), u8(column)).value(2), value) << column;
    // No leaving date was written for the new record.
    EXPECT_EQ(count(u8("Id = 3 AND 离职日期 IS NULL")), 1);

    // The file name keeps the double quotes of the employee name.
    savePhoto("欧阳\"小\"芳", Qt::yellow, QSize(20, 20));
    click(window, "单选框增加信息");  // empties the form
    EXPECT_EQ(shown(window, "姓名"), QString());
    // Choosing the record again must fill every field from the database and show the photo saved
    // after the insert.
    modify(window, 2);
    for (const auto &[column, value] : typed)
        EXPECT_EQ(shown(window, column), value) << column;
    EXPECT_EQ(photoColour(window), QColor(Qt::yellow));
}

TEST_F(PersonnelWindowTest, AnEmployeeNumberOrIdentityNumberInUseIsRefusedNamingTheField)
{
    // A third employee holding the number and identity that the cases collide with.
    insert(u8("personnel"), {{u8("姓名"), u8("张伟")}, {u8("工号"), u8("A01")}, {u8("身份证号"), u8("440101")}});
    ui::PersonnelWindow window(context());
    struct Case {
        // Each case adds a new employee with these values and expects the notice. A refusal names
        // the clashing field and its value, and two empty pairs in a row both succeed.
        const char *number, *identity, *notice;
    } cases[] = {
        {"A01", "", "工号“A01”已存在，不能重复!"},
        {"A02", "440101", "身份证号“440101”已存在，不能重复!"},
        {"", "", "添加人员成功!"},  // empty values are no duplicates
        {"", "", "添加人员成功!"},
        {"A02", "440102", "添加人员成功!"},
        {"A02", "440103", "工号“A02”已存在，不能重复!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notice);
        click(window, "单选框增加信息");  // a new record each time, not the one just added
        type(window, "姓名", u8("赵六"));
        type(window, "工号", u8(c.number));
        type(window, "身份证号", u8(c.identity));
        // Rows before saving, so a refusal can be shown to add none and a success to add one.
        const qsizetype before = column(u8("personnel"), u8("Id")).size();
        click(window, "按钮增加信息");
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        const bool saved = interaction.lastWasSuccess();
        EXPECT_EQ(column(u8("personnel"), u8("Id")).size(), before + (saved ? 1 : 0));
        if (!saved) {
            // A refused save keeps the typed number in the form.
            EXPECT_EQ(shown(window, "工号"), u8(c.number));
        }
    }

    // A record that keeps its number saves again; taking another's number is refused.
    modify(window, window.list()->findRow(u8("A02"), 8));
    // Makes sure the row found holds A02 before the saves below.
    ASSERT_EQ(shown(window, "工号"), u8("A02"));
    type(window, "宿舍", u8("二栋"));
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("更新人员成功!"));
    type(window, "工号", u8("A01"));
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("工号“A01”已存在，不能重复!"));
    // The refused update leaves A01 held by a single record.
    EXPECT_EQ(column(u8("personnel"), u8("工号")).count(u8("A01")), 1);
}

// Each number in use holds a key of its own, which a cluster certifies: a save claims it for its
// record, a modify that changes the number moves it, and a delete gives it up for the next employee.
TEST_F(PersonnelWindowTest, TheKeysOfTheNumbersFollowTheSavesAndTheDelete)
{
    ui::PersonnelWindow window(context());
    // Lists each personnel key as column=value@name, sorted, with the key's record Id joined back
    // to that employee's name.
    const auto keys = [this] {
        db::DbSession session = database.connect();
        db::RecordSet rows = session.query(
            u8("SELECT CONCAT(`列名`, '=', `值`, '@', (SELECT `姓名` FROM personnel p WHERE p.Id = k.`记录Id`)) "
               "FROM unique_values k WHERE `表名` = 'personnel' ORDER BY 1"));
        QStringList found;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            found << rows.value(0);
        return found;
    };
    // Each add first switches to Add mode, so it inserts rather than updates.
    const auto add = [&](const char *name, const char *number, const char *identity) {
        click(window, "单选框增加信息");
        type(window, "姓名", u8(name));
        type(window, "工号", u8(number));
        type(window, "身份证号", u8(identity));
        click(window, "按钮增加信息");
    };
    add("赵六", "A05", "440105");
    EXPECT_EQ(interaction.lastNotice(), u8("添加人员成功!"));
    EXPECT_EQ(keys(), QStringList({u8("工号=A05@赵六"), u8("身份证号=440105@赵六")}));

    modify(window, window.list()->findRow(u8("A05"), 8));
    ASSERT_EQ(shown(window, "工号"), u8("A05"));
    type(window, "工号", u8("A06"));
    click(window, "按钮增加信息");
    EXPECT_EQ(interaction.lastNotice(), u8("更新人员成功!"));
    // Changing the number moves its key to the new value, while the identity key stays.
    EXPECT_EQ(keys(), QStringList({u8("工号=A06@赵六"), u8("身份证号=440105@赵六")}));
    add("钱七", "A05", "");  // the number given up is free again
    EXPECT_EQ(interaction.lastNotice(), u8("添加人员成功!"));
    // An empty identity number claims no key.
    EXPECT_EQ(keys(), QStringList({u8("工号=A05@钱七"), u8("工号=A06@赵六"), u8("身份证号=440105@赵六")}));

    click(window, "单选框增加信息");
    // Chosen in Add mode, the row is only selected, which is all the delete needs.
    choose(window, window.list()->findRow(u8("A06"), 8));
    click(window, "按钮人员删除");
    ASSERT_EQ(interaction.messages.last().text, u8("删除人员 成功！"));
    // Deleting releases both of that record's keys, so the next add can take both numbers.
    EXPECT_EQ(keys(), QStringList({u8("工号=A05@钱七")}));
    add("孙八", "A06", "440105");
    EXPECT_EQ(interaction.lastNotice(), u8("添加人员成功!"));
    EXPECT_EQ(keys(), QStringList({u8("工号=A05@钱七"), u8("工号=A06@孙八"), u8("身份证号=440105@孙八")}));
}

TEST_F(PersonnelWindowTest, RadiosCaptionsAndTitlesAndWhatTheAddRadioEmpties)
{
    ui::PersonnelWindow window(context());
    auto *save = find<QPushButton>(window, "按钮增加信息");
    EXPECT_EQ(window.windowTitle(), u8("窗口人员"));
    EXPECT_EQ(save->text(), u8("增加信息"));
    // The choice fields start empty on a new window.
    for (const char *choice : {"部门", "职位", "岗位", "是否住厂"})
        EXPECT_EQ(shown(window, choice), QString()) << choice;
    // The list has 14 columns, the last one being the dormitory name.
    EXPECT_EQ(window.list()->columnCount(), 14);
    EXPECT_EQ(window.list()->model()->headerData(13, Qt::Horizontal).toString(), u8("宿舍名称"));

    // The mode radio changes the title at once. The save button caption follows the mode once a
    // row is chosen.
    click(window, "单选框修改信息");
    EXPECT_EQ(window.windowTitle(), u8("人员修改"));
    choose(window, 0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(save->text(), u8("人员修改"));
    EXPECT_EQ(shown(window, "部门"), u8("品质部"));
    type(window, "宿舍", u8("一栋"));
    type(window, "工号", u8("007"));

    // Switching to Add clears the fields checked below. As the later checks show, it keeps the
    // leaving date, reason, dormitory, ticked box and photo of the chosen record.
    click(window, "单选框增加信息");
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(window.windowTitle(), u8("增加人员"));
    EXPECT_EQ(save->text(), u8("增加信息"));
    for (const char *emptied : {"姓名", "部门", "职位", "身份证号", "家庭住址", "联系电话", "工号", "岗位"})
        EXPECT_EQ(shown(window, emptied), QString()) << emptied;
    EXPECT_EQ(shown(window, "离职日期"), u8("2024-03-01"));
    EXPECT_EQ(shown(window, "离职原因"), u8("回老家"));
    EXPECT_EQ(shown(window, "宿舍"), u8("一栋"));
    EXPECT_TRUE(left(window)->isChecked());
    EXPECT_EQ(photoColour(window), QColor(Qt::red));
}

TEST_F(PersonnelWindowTest, DeleteTellsItsOutcomeInAMessageAndNeedsAChosenRow)
{
    ui::PersonnelWindow window(context());
    // With no row chosen, delete fails with a notice, shows no message box and removes nothing.
    click(window, "按钮人员删除");
    EXPECT_EQ(interaction.lastNotice(), u8("删除人员 失败！"));
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_EQ(column(u8("personnel"), u8("姓名")).size(), 2);

    // The success is reported in a message box with an information icon, and the list drops the
    // row.
    choose(window, 1);  // chosen under 增加信息: selected for the delete only
    click(window, "按钮人员删除");
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].text, u8("删除人员 成功！"));
    EXPECT_EQ(interaction.messages[0].icon, app::Interaction::Icon::Information);
    EXPECT_EQ(column(u8("personnel"), u8("姓名")), QStringList({u8("王芳")}));
    EXPECT_EQ(window.list()->rowCount(), 1);
}

TEST_F(PersonnelWindowTest, TheMainWindowLabelsOpenBothWindows)
{
    // Makes sure the template library file exists in the program directory before the main window
    // is built.
    ASSERT_TRUE(templates::ensureLibraryFile(programDir.path()));
    ui::MainWindow main(context(), ui::programWindows());
    main.show();
    // Each case gives a left-hand page button, the label on that page, its caption, the title of
    // the window it opens, that window's list name, its column count and its last header.
    struct Case {
        const char *page, *label, *caption, *title, *list;
        int columns;
        const char *lastHeader;
    } cases[] = {
        {"左侧按钮1", "透明标签24", "【员工信息】", "窗口人员", "超级列表人员", 14, "宿舍名称"},
        {"左侧按钮2", "透明标签9", "【人员管理】", "人员异动", "超级列表人员异动", 17, "次数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        click(main, c.page);
        auto *label = find<QLabel>(main, c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), u8(c.caption));
        EXPECT_TRUE(label->isEnabled());
        QTest::mouseClick(label, Qt::LeftButton);
        const QWidgetList shown = QApplication::topLevelWidgets();
        QWidget *opened = nullptr;
        // Looks for a visible top-level widget with the expected title; the last match wins.
        for (QWidget *widget : shown) {
            if (widget->isVisible() && widget->windowTitle() == u8(c.title))
                opened = widget;
        }
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(main.openWindow(u8(c.title)), opened);  // the same window, raised
        EXPECT_EQ(opened->windowTitle(), u8(c.title));
        auto *list = find<ui::ReportList>(*opened, c.list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->columnCount(), c.columns);
        EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), u8("ID"));
        EXPECT_EQ(list->model()->headerData(c.columns - 1, Qt::Horizontal).toString(), u8(c.lastHeader));
        // Only the 17-column change window has the extra comparison list.
        if (c.columns == 17) {
            EXPECT_NE(find<ui::ReportList>(*opened, "超级列表人员异动对比"), nullptr);
        }
        // Closed so the next case's search cannot find it.
        opened->close();
    }
}
