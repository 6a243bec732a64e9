#pragma once
// What a screen reader learns of the toolkit's controls. Qt makes an accessible object only
// when an assistive technology asks for one; the factory installed here makes ours from the
// traits a window gave its control, or from the control's kind: a label reads as its text, a
// button as its caption, panels as panes; pictures and frames are decoration no reader sees.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// How one control reads; every part is optional.
struct ReaderTraits {
    QAccessible::Role role = QAccessible::NoRole;  // none: the role of the control's kind
    std::function<QString()> name;         // none: the caption, or the hint when it has none
    std::function<QString()> description;  // the status-line text the control shows on hover
    std::function<bool()> checked;         // makes it checkable
    std::function<bool()> selected;        // makes it selectable (a list item)
    std::function<void()> press;           // none: the control's own click
    bool hidden = false;                   // decoration: no reader sees it
    // An accessible object of its own, for a control that draws many parts itself.
    std::function<QAccessibleInterface*(QWidget*)> make;
};

// Keeps traits with the control (as a child object: Qt owns it). Costs nothing more until a
// reader asks.
void DescribeForReaders(QWidget* control, ReaderTraits traits);
const ReaderTraits* ReaderTraitsOf(const QObject* object);

// Installs the factory; once is enough, before the first window shows.
void InstallReaderFactory();

// Whether a click on control would reach it: no modal form lies over it.
bool ReachableByClick(const QWidget* control);
// The parts a control draws (ItemsReader) changed; a listening reader hears which once the
// handler that changed them is over and the game's state is settled again.
void ItemsChangedForReaders(QWidget* control);
// The reading cursor of the control's items moved, or the control took the keyboard: a
// listening reader's focus goes to the cursor's item, which it speaks.
void CursorMovedForReaders(QWidget* control);

// The words of the readers' actions, in the player's language.
struct ReaderWords {
    Q_DECLARE_TR_FUNCTIONS(ReaderWords)
public:
    static QString Press() { return tr("Naciśnij"); }
    static QString PressDescription() { return tr("Robi to, co kliknięcie"); }
    // The name of a box's close mark, "[X]".
    static QString Close() { return tr("Zamknij"); }
};

// A toolkit control as a reader sees it.
class ControlReader : public QAccessibleWidget {
public:
    ControlReader(QWidget* control, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QString localizedActionName(const QString& actionName) const override;
    QString localizedActionDescription(const QString& actionName) const override;

protected:
    const ReaderTraits* Traits() const { return ReaderTraitsOf(object()); }
    bool Pressable() const;
    std::vector<QWidget*> ReadChildren() const;
};

// The parts a control draws itself, as rows and columns of items (a board's cells, a set's
// thumbnails); item i is row i / Columns(), column i % Columns().
class ReaderItems {
public:
    virtual ~ReaderItems() = default;
    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
    virtual QString Name(int index) const = 0;
    // In the control's coordinates.
    virtual QRect Place(int index) const = 0;
    virtual bool Enabled(int) const { return true; }
    virtual bool Selected(int) const { return false; }
    virtual bool Pressable(int) const { return true; }
    virtual void Press(int index) = 0;
    // Items a reading cursor walks (a board's cells): focusable, and while the control has the
    // keyboard the reader's focus is on the cursor's item, -1 for none.
    virtual bool Walkable() const { return false; }
    virtual int Cursor() const { return -1; }
};

class ItemReader;

// A control read as its items: a table of cells, or a list of list items.
class ItemsReader : public ControlReader, public QAccessibleTableInterface {
public:
    ItemsReader(QWidget* control, QAccessible::Role role, std::unique_ptr<ReaderItems> items);
    ~ItemsReader() override;

    const ReaderItems& Items() const { return *items_; }
    ReaderItems& Items() { return *items_; }
    // A control off the screen has no items to read: a hidden board's cells would only lengthen
    // every reading of the tree.
    int Count() const { return rowCount() * columnCount(); }
    // The items changed: tells a listening reader what it must read again.
    void Refresh();
    // Refresh at the loop's next turn, once for any number of changes before it.
    void RefreshSoon();

    void* interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override { return Count(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QStringList actionNames() const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    void Forget();

    std::unique_ptr<ReaderItems> items_;
    // The items made so far (Qt's registry owns them), and the names last told.
    mutable std::vector<QAccessible::Id> made_;
    std::vector<QString> told_;
    int toldColumns_ = 0;
    bool refreshPending_ = false;
};

// One item of an ItemsReader; Qt's registry owns it.
class ItemReader : public QAccessibleInterface,
                   public QAccessibleTableCellInterface,
                   public QAccessibleActionInterface {
public:
    ItemReader(QWidget* control, int index) : control_(control), index_(index) {}

    int Index() const { return index_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    QString localizedActionName(const QString& actionName) const override;
    QString localizedActionDescription(const QString& actionName) const override;

private:
    ItemsReader* Owner() const;

    QPointer<QWidget> control_;
    int index_;
};
