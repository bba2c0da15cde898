#pragma once

#include "app/editmode.h"
#include "app/windowcontext.h"
#include "ui/common/editconflict.h"
#include "ui/common/formbinding.h"
#include "ui/common/listwindow.h"
#include "ui/common/orderfill.h"
#include "ui/common/saveoutcome.h"

#include <QHash>
#include <QSize>
#include <functional>
#include <QString>
#include <QWidget>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace varnok::ui {

class ReportList;
struct SaveContext;

// Something a record moves beyond its own row (an order's remainder, a product's stock, a mould's
// shots), declared once with what its delete gives back, so a delete cannot forget to undo it.
struct SaveEffect {
    // After the row is written, on the save's session inside its transaction. context.id is the
    // record's Id (the new one after an add) and context.stored the record before the save (empty
    // when adding). False fails the save; false with no failed statement refuses it (the effect
    // has told the clerk why).
    std::function<bool(SaveContext &context)> onSave;
    // Before the row is deleted, on the delete's session inside its transaction: what onSave moved
    // goes back. stored is the record as stored, locked. False undoes the delete.
    std::function<bool(db::DbSession &session, const QString &id, const QHash<QString, QString> &stored)> onDelete;
};

// What one data window is: its table, its fields, its names and its notice texts.
struct DataWindowDesign {
    QString objectName;  // the window's class name, as MouldWindow
    QString title;
    QString table;
    FieldTable fields;
    QString listName;  // object name of the list, as 超级列表模具信息

    struct Button {
        QString name;
        QString caption;
    };
    Button save{QStringLiteral("按钮增加数据"), QStringLiteral("增加数据")};
    // A button with an empty name is left out.
    Button remove{QStringLiteral("按钮数据删除"), QStringLiteral("删除数据")};
    Button reload{QStringLiteral("按钮数据刷新"), QStringLiteral("刷新数据")};
    // Caption of the save button in modify mode; empty keeps the add caption.
    QString saveCaptionModify = QStringLiteral("修改数据");
    // The mode radio buttons; a title, when given, becomes the window's when the radio is clicked.
    struct ModeRadio {
        QString name;
        QString caption;
        QString title;
    };
    bool modeRadioButtons = true;
    bool modeRadiosShowOnly = false;  // they show the mode; the user does not change it with them
    ModeRadio addRadio{QStringLiteral("单选框增加数据"), QStringLiteral("增加数据"), QString()};
    ModeRadio modifyRadio{QStringLiteral("单选框修改数据"), QStringLiteral("修改数据"), QString()};
    bool clearOnAddRadio = false;  // the add radio button also empties the entry controls (not those kept)
    // A row the user chooses fills the form only while the modify radio is ticked; otherwise it is
    // only selected (for a delete) and the next save adds.
    bool rowFillsOnlyWhileModifyTicked = false;

    // Choosing a value of trigger copies the matching row's columns of table into fields.
    struct LookupFill {
        QString trigger;  // field column
        QString table;
        QString keyColumn;
        QList<std::pair<QString, QString>> fills;  // field column, column of table
    };
    QList<LookupFill> lookups;
    OrderFill orderFill;

    // The outcome of a delete in a plain message box instead of a notice.
    bool deleteOutcomeAsMessage = false;
    // The field a delete question names the row by (its label and value); empty: the first listed one.
    QString deleteNamedBy;
    // Where rows share a name (a date, an order), the fields that tell the row apart in a delete
    // question, after its Id; they win over deleteNamedBy.
    QStringList deleteDescribedBy;

    // The date field whose date the people named in the staff fields are checked against: a save
    // naming someone who left before it asks first. Empty: no check.
    QString staffCheckedOn;

    // What a save moves beyond its row and its delete gives back; the base runs them in this order
    // inside the save's and the delete's transaction.
    QList<SaveEffect> effects;

    // What a committed save or delete of this table tells other windows on the event hub.
    struct Announces {
        bool stock = false;  // stockChanged
        bool plans = false;  // plansChanged
        bool moulds = false;  // mouldsChanged
        bool stopReasons = false;  // stopReasonsChanged
    } announces;


    struct Notices {
        QString added, addFailed, updated, updateFailed, deleted, deleteFailed;
        // The usual six: 添加订单成功!, 添加订单失败!, 更新订单成功!, ... 删除订单失败!; a delete may name
        // what it removes otherwise (删除基础数据成功!).
        static Notices about(const QString &noun, const QString &deletedNoun = QString());
    } notices;

    int formColumns = 3;  // label + control pairs per row
    int labelWidth = 76;
    int controlWidth = 150;
    int sidePanelWidth = 0;  // room right of the form for the window's own controls
    int listHeight = 300;
    int pageSize = 0;  // rows per page; 0 lists every row
};

// What a save hands to the window's hooks; all of them run on the save's one session, inside its
// one transaction.
struct SaveContext {
    db::DbSession &session;
    app::EditMode mode;
    QString id;         // the chosen row's Id when modifying; the new row's after an add's insert
    FormValues values;  // what the save writes, read from the controls; hooks may derive values into it
    QHash<QString, QString> stored;  // a modify: the record as stored before the save, locked
    QHash<QString, QString> notes;   // what checks, effects and afterSave hand on to each other (no columns)

    // A column as the record holds it after the save: what is written, else what stays stored.
    QString after(const QString &column) const
    {
        return values.contains(column) ? values.value(column) : stored.value(column);
    }
};

// The shared pattern of the data windows: entry controls built from the field table above a list of
// the table's rows; choosing a row fills the controls and switches to modify mode; save inserts or
// updates the chosen row; delete removes it; the list is reloaded after every change.
// Each window keeps its own mode and chosen row.
class DataWindow : public ListWindow {
    Q_OBJECT
public:
    ~DataWindow() override;

    app::EditMode mode() const { return m_mode; }
    int chosenRow() const { return m_chosenRow; }
    const DataWindowDesign &design() const { return m_design; }
    // The control of a field, by its table column.
    QWidget *control(const QString &column) const;

    // Chooses the record with this Id as a click on its row would, reading the list again when it is
    // not shown (filtered by a search, or saved since); false when no row has it.
    bool chooseRecord(const QString &id);

public slots:
    void save();
    void deleteChosen();
    void chooseRow(int row);
    void setAddMode();
    void setModifyMode();

protected:
    DataWindow(const app::WindowContext &context, DataWindowDesign design, QWidget *parent = nullptr);

    // Call at the end of the derived constructor: loads the list and attaches the layout.
    void finishSetUp();

    // Before the save opens its transaction, with what the clerk typed: the place to ask the clerk
    // (no locks are held while a question waits). False drops the save; nothing is said.
    virtual bool confirmSave(const FormValues &typed);
    // Before the save touches the database: derive values (figures) and refuse what cannot be saved;
    // false refuses the save (the window has told the user why) and leaves every control as it was.
    // Its values already hold the fields' dates as ISO text and lack the fields left unchanged; the
    // field checks (numbers, lengths) run right after it, on what it derived.
    virtual bool prepareSave(FormValues &values, app::EditMode mode);
    // First step inside the save's transaction, before the row is written: the checks and effects
    // that need the database, with locking reads where they guard a count. False refuses the save;
    // false right after a failed statement fails it instead.
    virtual bool checkSave(SaveContext &context);
    // After the insert or update and the design's effects, in the same transaction; false undoes
    // the whole save.
    virtual bool afterSave(SaveContext &context);
    // Before the chosen row is deleted and the design's effects are given back, in the delete's
    // transaction: the checks a delete must pass. False undoes the delete; false with no failed
    // statement is a refusal the window has told the clerk about.
    virtual bool beforeDelete(db::DbSession &session, const QString &id);
    // After a save, whatever its outcome: the list is shown again (by default reloaded, unless the
    // save was refused).
    virtual void afterSaveFinished(SaveOutcome outcome);
    // Runs after a row has filled the controls.
    virtual void afterRowChosen(int row);
    // Runs after the entry controls have been emptied, for what the window shows beside them.
    virtual void afterFormCleared();
    // Whether a row the user chooses is loaded for modifying now; when not, it only selects.
    virtual bool acceptsRowChoice() const;
    // A field's small date box wrote its date into the field.
    virtual void datePicked(const QString &column);
    // After the design's order fill has shown what it found, on the same session: what the window
    // works out from the order and its product.
    virtual void afterOrderFill(db::DbSession &session, const QString &orderNumber,
                                const records::OrderAndProduct &found);

    // The text of a field's control, by its table column.
    QString text(const QString &column) const { return controlText(control(column)); }
    void setText(const QString &column, const QString &value) { setControlText(control(column), value); }

    // What the chosen record held in a listed field when it was chosen, by its table column. Empty
    // without a chosen row.
    QString chosenRowText(const QString &column) const;
    // The chosen record's Id; empty without one.
    QString chosenId() const { return m_chosenId; }

    // Empties the entry controls.
    void clearForm();
    // Puts the list rows in order (each row's present index, in its new place) in one model reset;
    // the chosen row stays chosen, so a save still changes the record that was chosen.
    void reorderRows(const QList<int> &order);

    void rowsShown() override;
    // The list's rows merged by keyColumn, sumColumns added up, for an analysis: they are no records,
    // so the window goes back to add mode and no row can be chosen, changed or deleted until the next
    // reload or search.
    void showMergedRows(int keyColumn, const QList<int> &sumColumns);
    bool listIsMerged() const { return m_listMerged; }

    // Room right of the form for the window's own controls (sidePanelWidth wide).
    QRect sidePanel() const { return m_sidePanel; }

    // The buttons the base made from the design; the radios are null when the design has none.
    QPushButton *saveButton() const { return m_saveButton; }
    QRadioButton *addRadio() const { return m_addRadio; }
    QRadioButton *modifyRadio() const { return m_modifyRadio; }
    // The small date box beside column's edit box; null when the field has none.
    QDateEdit *datePicker(const QString &column) const { return m_datePickers.value(column); }

private:
    void buildControls();
    void fillPickList(const FieldSpec &field);
    // The picker of field's date at the right end of box, reach pixels of the gap after it taken.
    void addDatePicker(const FieldSpec &field, const QRect &box, int reach);
    void fillFromLookup(const DataWindowDesign::LookupFill &lookup);
    void fillFromOrder(const QString &orderNumber);
    // After a save: the record stays chosen, as listed or, when the list does not show it, as stored.
    void stayOnRecord(const QString &id);
    bool runEffects(SaveContext &context);
    SaveOutcome runDelete(db::DbSession &session, const QString &id);
    // Whether the stored record differs from the record as it was chosen in a listed, saved field.
    bool storedDiffersFromChosen(const QHash<QString, QString> &stored) const;
    void loadRow(int row);
    void onAddRadio();
    void onModifyRadio();
    // What a modify found on the stored record when it locked it.
    struct StoredRecordCheck {
        bool deleted = false;                // another PC deleted it
        QList<ClashingColumn> clashes;       // fields another PC changed that this save changes too
        QHash<QString, QString> stored;      // the record as stored, by column
    };
    SaveOutcome runSave(SaveContext &context, StoredRecordCheck &check);
    // Locks the chosen record, compares it with the record as chosen and settles context's values;
    // false when the save must stop (a failed read, a deleted record or clashes).
    bool checkStoredRecord(SaveContext &context, StoredRecordCheck &check);
    // Another PC changed what this save changes: the clerk decides. To overwrite, values and the
    // chosen record's base are settled against the stored record for the next try.
    app::Interaction::ConflictChoice settleClashes(const StoredRecordCheck &check, FormValues &values);
    void rememberChosenRow(int row);
    // Why a value of a field that must be unique cannot be saved: another row holds it.
    QString duplicateReason(SaveContext &context) const;
    // After the row is written: the keys of its unique values claimed (and its old ones given up), so
    // that PCs on two nodes of a cluster cannot both store one value. Why not, or empty.
    QString claimUniqueValues(SaveContext &context, const QString &id) const;
    QString deleteQuestion() const;
    // Asks before a save naming someone who had left on the record's date; false: the clerk said no.
    bool confirmStaffStillHere(const FormValues &typed);
    void announceChanges();
    void showMode(app::EditMode mode);

    DataWindowDesign m_design;
    QPushButton *m_saveButton = nullptr;
    QRadioButton *m_addRadio = nullptr;
    QRadioButton *m_modifyRadio = nullptr;
    app::EditMode m_mode = app::EditMode::Add;
    int m_chosenRow = -1;
    QString m_chosenId;  // the chosen record, also when the list does not show it
    QString m_addedId;   // the record this window added last
    QHash<QString, QString> m_chosenValues;  // the chosen record's listed fields as loaded, by column
    QRect m_sidePanel;
    QHash<QString, int> m_columnWidths;  // read once, on the first save
    bool m_listMerged = false;
    QHash<QString, QDateEdit *> m_datePickers;  // by column
    QHash<QString, QString> m_whenChosen;  // the chosen row's texts of the fields written only when changed
};

}  // namespace varnok::ui
