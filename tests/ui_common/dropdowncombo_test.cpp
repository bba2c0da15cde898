/*
 * Checks that an editable DropDownComboBox whose items are loaded on its aboutToShowPopup signal
 * keeps what the user typed when the list is cancelled, and takes the chosen item when one is
 * confirmed. RefilledCombo builds a shown window holding the combo and connects the fill function
 * to that signal. It offers type, open and press, so each test sends input method text, opens the
 * popup and presses a key, in that order. The last test calls setComboItems directly on plain
 * QComboBoxes to pin down how it treats the edit text, the cursor and the current index.
 */
#include "ui/common/dropdowncombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

using namespace varnok::ui;

namespace {

// Three items, and both fill functions make index 1 the current one, which the tests then expect
// as the list's marked row.
const QStringList Customers = {QStringLiteral("东莞市长安镇旧客户橡胶制品有限公司"), QStringLiteral("SI70°"),
                               QStringLiteral("深圳市宝安区第三客户")};

using Fill = std::function<void(QComboBox &)>;

// Loads the items the way the windows do, with item 1 as the likely one.
void fillWithHelper(QComboBox &combo)
{
    setComboItems(combo, Customers, 1);
}

// Loads them with the combo's own calls, as a handler without the helper would.
void fillDirectly(QComboBox &combo)
{
    // On an editable QComboBox, setCurrentIndex also writes the item's text into the line edit, so
    // the cases using this fill check that the typed text still comes out unchanged after the list
    // opens.
    combo.clear();
    combo.addItems(Customers);
    combo.setCurrentIndex(1);
}

// An editable pick list that loads its items when it drops down.
class RefilledCombo {
public:
    explicit RefilledCombo(const Fill &fill = fillWithHelper)
    {
        // The combo is parented to m_window, a member, so the window deletes it and it lives
        // exactly as long as this object.
        m_combo = new DropDownComboBox(&m_window);
        m_combo->setEditable(true);
        // NoInsert stops typed text from being added as an item, so count() in the tests reflects
        // only what fill loaded.
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        m_combo->setGeometry(10, 10, 160, 26);
        // The lambda captures this and a copy of fill and runs on every popup, so the second open
        // refills a list that already holds the items.
        QObject::connect(m_combo, &DropDownComboBox::aboutToShowPopup, m_combo, [this, fill] { fill(*m_combo); });
        m_window.resize(300, 200);
        // Showing the window and waiting for it to be exposed comes first, so that showPopup can
        // make the list visible; open() waits up to 2000 ms for that.
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    DropDownComboBox &combo() { return *m_combo; }
    // Chinese arrives through the input method, as committed text.
    void type(const QString &text)
    {
        // A QInputMethodEvent carrying only a commit string inserts that text at the cursor, as a
        // finished composition would; an empty QString inserts nothing, leaving the box empty.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(m_combo->lineEdit(), &event);
    }
    QAbstractItemView &list() { return *m_combo->view(); }

    void open()
    {
        m_combo->showPopup();
        // An ASSERT in a void helper only returns from the helper: the failure is recorded, but
        // the calling test carries on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return list().isVisible(); }, 2000));
    }
    void press(Qt::Key key)
    {
        // The key goes to the list view, where Escape or Return ends the popup; the wait makes the
        // next check see the combo after the list has closed.
        QTest::keyClick(&list(), key);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !list().isVisible(); }, 2000));
    }

private:
    QWidget m_window;
    DropDownComboBox *m_combo;
};

}  // namespace

TEST(DropDownComboBox, CancellingTheListKeepsTheTypedText)
{
    const struct {
        const char *name;
        Fill fill;
        QString typed;
    } cases[] = {
        {"typed name", fillWithHelper, QStringLiteral("新客户橡胶厂")},
        {"empty box", fillWithHelper, QString()},
        {"typed name, filled directly", fillDirectly, QStringLiteral("新客户橡胶厂")},
        {"empty box, filled directly", fillDirectly, QString()},
    };
    // Each case builds a fresh RefilledCombo, so no text, items or popup state carry over from the
    // previous case.
    for (const auto &[name, fill, typed] : cases) {
        SCOPED_TRACE(name);
        RefilledCombo box(fill);
        box.type(typed);
        ASSERT_EQ(box.combo().currentText(), typed);

        box.open();
        // The items appear only through the fill, so a full count shows aboutToShowPopup fired
        // before the list was shown.
        EXPECT_EQ(box.combo().count(), Customers.size());
        EXPECT_EQ(box.list().currentIndex().row(), 1);  // the likely item is marked, not put in
        EXPECT_EQ(box.combo().currentText(), typed);
        box.press(Qt::Key_Escape);
        EXPECT_EQ(box.combo().currentText(), typed);

        box.open();  // a second time, with the items already there
        box.press(Qt::Key_Escape);
        EXPECT_EQ(box.combo().currentText(), typed);
    }
}

TEST(DropDownComboBox, ChoosingAnItemPutsItIn)
{
    // After opening, row 1 is already marked and row 2 needs the marker moved, so both a default
    // and a changed choice are tried.
    for (int chosen : {2, 1}) {
        SCOPED_TRACE(chosen);
        RefilledCombo box;
        box.type(QStringLiteral("新客户"));
        box.open();
        // Moves the list's current row, as arrow keys would, before Return confirms it.
        box.list().setCurrentIndex(box.combo().model()->index(chosen, 0));
        box.press(Qt::Key_Return);
        // The typed text is replaced by the whole text of the chosen item.
        EXPECT_EQ(box.combo().currentText(), Customers[chosen]);
    }
}

TEST(SetComboItems, KeepsTheTextAndCursorOfAnEditableComboAndShowsTheItemOfAFixedOne)
{
    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(Customers[0]);
    editable.lineEdit()->setCursorPosition(0);
    // Loads two items with 1 as the likely one: the edit text and cursor stay as set, while
    // currentIndex still becomes 1.
    setComboItems(editable, Customers.mid(1), 1);
    EXPECT_EQ(editable.currentText(), Customers[0]);
    EXPECT_EQ(editable.lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(editable.currentIndex(), 1);

    QComboBox fixed;
    setComboItems(fixed, Customers, 2);
    EXPECT_EQ(fixed.currentText(), Customers[2]);
    // Called without a likely index, a non-editable combo ends with no current item (-1).
    setComboItems(fixed, Customers);
    EXPECT_EQ(fixed.currentIndex(), -1);
}
