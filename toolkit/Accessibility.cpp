/*
 * Presents the toolkit's controls to screen readers through Qt's accessibility interfaces. Qt
 * calls the installed factory for a control and gets a ControlReader, or whatever the control's
 * traits make instead. ItemsReader adds children for the items inside one control, and these
 * ItemReaders look their owner up anew when asked something. Changes travel the other way: a
 * control reports changed items or a moved cursor, and events go out if accessibility is active.
 * Presses from a reader are refused where ReachableByClick() finds the control hidden, disabled or
 * under a modal form.
 */
#include "toolkit/Accessibility.h"

#include <QTimer>
#include <QWindow>

#include "toolkit/ControlBase.h"
#include "toolkit/Forms.h"

namespace {

constexpr const char* kTraitsName = "klk_reader_traits";

// The traits ride on the control as a child object, so Qt's ownership frees them with it.
class TraitsHolder : public QObject {
public:
    TraitsHolder(QObject* control, ReaderTraits traits)
        : QObject(control), traits(std::move(traits)) {
        // The name is how the holder is found again. The class has no Q_OBJECT macro, so lookups
        // search for a plain QObject of this name and then cast it.
        setObjectName(QString::fromLatin1(kTraitsName));
    }
    ReaderTraits traits;
};

// One of the toolkit's controls, or null. Our controls declare no meta-object of their own: Qt
// knows them as plain QWidgets.
const TControlMixin* ControlOf(const QObject* object) {
    return dynamic_cast<const TControlMixin*>(object);
}
TControlMixin* ControlOf(QObject* object) {
    return dynamic_cast<TControlMixin*>(object);
}

// Explicit hiding wins. A role or a maker in the traits then shows the control even if it is a
// decoration; traits with just a name or a state leave that to Decoration(). Widgets from outside
// the toolkit are not hidden.
bool HiddenFromReaders(const QObject* object) {
    if (const ReaderTraits* traits = ReaderTraitsOf(object)) {
        if (traits->hidden) return true;
        if (traits->role != QAccessible::NoRole || traits->make) return false;
    }
    const TControlMixin* control = ControlOf(object);
    return control != nullptr && control->Decoration();
}

QAccessibleInterface* MakeReader(const QString&, QObject* object) {
    const TControlMixin* control = ControlOf(object);
    // Null passes the object on to Qt's other factories.
    if (control == nullptr) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const ReaderTraits* traits = ReaderTraitsOf(object);
    // A maker in the traits comes first, then a role in the traits, then the control's own role.
    if (traits != nullptr && traits->make) return traits->make(widget);
    const QAccessible::Role role = traits != nullptr && traits->role != QAccessible::NoRole
                                       ? traits->role
                                       : control->ReaderRole();
    return new ControlReader(widget, role);
}

}  // namespace

void DescribeForReaders(QWidget* control, ReaderTraits traits) {
    // Described again: the new traits replace the old.
    delete control->findChild<QObject*>(QString::fromLatin1(kTraitsName),
                                        Qt::FindDirectChildrenOnly);
    new TraitsHolder(control, std::move(traits));  // owned by the control
}

// The pointer leads into the holder, so it dies when the control is described again or destroyed;
// fetch it anew rather than keep it. The search stops at direct children, or a panel would take on
// the traits of a control inside it.
const ReaderTraits* ReaderTraitsOf(const QObject* object) {
    if (object == nullptr) return nullptr;
    const auto* holder = dynamic_cast<const TraitsHolder*>(
        object->findChild<QObject*>(QString::fromLatin1(kTraitsName), Qt::FindDirectChildrenOnly));
    return holder != nullptr ? &holder->traits : nullptr;
}

void InstallReaderFactory() {
    QAccessible::installFactory(&MakeReader);
}

bool ReachableByClick(const QWidget* control) {
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) return false;
    const auto modalAmong = [](const QWidget* parent, const QWidget* except) {
        for (const QObject* child : parent->children()) {
            const auto* form = dynamic_cast<const TForm*>(child);
            if (form != nullptr && form != except && form->isVisible() && form->IsModalShowing())
                return true;
        }
        return false;
    };
    // A modal form lays a cover over its host, all its siblings and what lies in them.
    if (modalAmong(control, nullptr)) return false;
    // Climbs from the control to its window and looks at each level for a modal form beside the
    // current widget. The widget itself is excepted, so a button on a modal form stays reachable
    // while one next to that form does not. Stopping at the window keeps parentWidget() from being
    // null.
    for (const QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (modalAmong(w->parentWidget(), w)) return false;
    return true;
}

void ItemsChangedForReaders(QWidget* control) {
    // Off the screen it has no items; and asking Qt before the window is up would wake its
    // accessibility bridge early.
    if (!control->isVisible() || !QAccessible::isActive()) return;
    if (auto* reader = dynamic_cast<ItemsReader*>(QAccessible::queryAccessibleInterface(control)))
        reader->RefreshSoon();
}

void CursorMovedForReaders(QWidget* control) {
    if (!control->isVisible() || !QAccessible::isActive()) return;
    auto* reader = dynamic_cast<ItemsReader*>(QAccessible::queryAccessibleInterface(control));
    if (reader == nullptr) return;
    // A cursor outside the items gives a null child, and then no event is sent. The event names
    // the item, not the control, so that a reader learns which cell the cursor reached.
    if (QAccessibleInterface* item = reader->focusChild()) {
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// ---- ControlReader ----

ControlReader::ControlReader(QWidget* control, QAccessible::Role role)
    : QAccessibleWidget(control, role) {}

QString ControlReader::text(QAccessible::Text t) const {
    const ReaderTraits* traits = Traits();
    switch (t) {
        case QAccessible::Name: {
            // A name from the traits is final, even an empty one; without it the caption is used,
            // and the tooltip if the caption is blank.
            if (traits != nullptr && traits->name) return traits->name();
            // The labels' leading spaces centre them; a reader needs only the words.
            const TControlMixin* control = ControlOf(object());
            // simplified() also joins inner runs of spaces: "    Klockownia       klasyczna" is
            // read as "Klockownia klasyczna".
            const QString caption =
                control != nullptr ? control->ReaderCaption().simplified() : QString();
            return caption.isEmpty() ? widget()->toolTip() : caption;
        }
        case QAccessible::Description:
            return traits != nullptr && traits->description ? traits->description() : QString();
        default:
            return QAccessibleWidget::text(t);
    }
}

QAccessible::Role ControlReader::role() const {
    // Traits given after a reader first asked still count.
    const ReaderTraits* traits = Traits();
    if (traits != nullptr && traits->role != QAccessible::NoRole) return traits->role;
    return QAccessibleWidget::role();
}

QAccessible::State ControlReader::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // The presence of a getter makes the control checkable or selectable. Its value is asked for
    // on each call, so no copy has to be kept in step.
    if (const ReaderTraits* traits = Traits()) {
        if (traits->checked) {
            s.checkable = true;
            s.checked = traits->checked();
        }
        if (traits->selected) {
            s.selectable = true;
            s.selected = traits->selected();
        }
    }
    return s;
}

// The one list behind childCount(), child() and indexOfChild(), rebuilt for each call, so their
// indexes agree as long as the children stay the same. Controls that are merely not visible remain
// in it.
std::vector<QWidget*> ControlReader::ReadChildren() const {
    std::vector<QWidget*> children;
    for (QObject* o : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // w is null for children that are not widgets, such as the traits holder.
        if (w != nullptr && !w->isWindow() && !HiddenFromReaders(w)) children.push_back(w);
    }
    return children;
}

int ControlReader::childCount() const {
    return static_cast<int>(ReadChildren().size());
}

QAccessibleInterface* ControlReader::child(int index) const {
    const std::vector<QWidget*> children = ReadChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
}

int ControlReader::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    const std::vector<QWidget*> children = ReadChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == child->object()) return static_cast<int>(i);
    return -1;
}

bool ControlReader::Pressable() const {
    const ReaderTraits* traits = Traits();
    // A press handler makes a control of whatever role pressable; without one the role decides,
    // and role() already counts a role from the traits.
    if (traits != nullptr && traits->press) return true;
    switch (role()) {
        case QAccessible::Button:
        case QAccessible::RadioButton:
        case QAccessible::ListItem:
        case QAccessible::CheckBox:
            return true;
        default:
            return false;
    }
}

QStringList ControlReader::actionNames() const {
    QStringList names;
    if (Pressable()) names << pressAction();
    names += QAccessibleWidget::actionNames();
    // The keyboard under a modal form would reach what its cover keeps from the mouse.
    if (!ReachableByClick(widget())) names.removeAll(setFocusAction());
    return names;
}

void ControlReader::doAction(const QString& actionName) {
    if (actionName == setFocusAction() && !ReachableByClick(widget())) return;
    if (actionName != pressAction() || !Pressable()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    const ReaderTraits* traits = Traits();
    if (traits != nullptr && traits->press) {
        if (ReachableByClick(widget())) RunHandler(traits->press);
        // A press handler replaces the click: when the control is out of reach, neither of them
        // runs.
        return;
    }
    TControlMixin* control = ControlOf(object());
    if (control != nullptr && ReachableByClick(widget())) control->ClickLikeMouse();
}

QString ControlReader::localizedActionName(const QString& actionName) const {
    if (actionName == pressAction()) return ReaderWords::Press();
    return QAccessibleWidget::localizedActionName(actionName);
}

QString ControlReader::localizedActionDescription(const QString& actionName) const {
    if (actionName == pressAction()) return ReaderWords::PressDescription();
    return QAccessibleWidget::localizedActionDescription(actionName);
}

// ---- ItemsReader ----

ItemsReader::ItemsReader(QWidget* control, QAccessible::Role role,
                         std::unique_ptr<ReaderItems> items)
    : ControlReader(control, role), items_(std::move(items)) {
    // The names and column count of this moment are the baseline Refresh() compares with, so the
    // first change is noticed too.
    for (int i = 0; i < Count(); ++i) told_.push_back(items_->Name(i));
    toldColumns_ = columnCount();
}

ItemsReader::~ItemsReader() {
    Forget();
}

// The item interfaces are registered with Qt and freed here by id, so pointers obtained from
// child() are dead afterwards. An id of 0 marks an item that was never asked for.
void ItemsReader::Forget() {
    for (QAccessible::Id id : made_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
    made_.clear();
}

// ItemReader::interface_cast() applies the same condition to the cells; change both together.
void* ItemsReader::interface_cast(QAccessible::InterfaceType t) {
    // Orca reads a whole row of a table at each change of row: a board that a cursor walks
    // cell by cell keeps its rows to itself.
    if (t == QAccessible::TableInterface && role() == QAccessible::Table && !items_->Walkable())
        return static_cast<QAccessibleTableInterface*>(this);
    return ControlReader::interface_cast(t);
}

QAccessibleInterface* ItemsReader::child(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    // Items are created on first request and then reused. A count that differs from the last one,
    // say 16 after 9, drops the old interfaces and starts again with 16 zero ids.
    if (made_.size() != static_cast<std::size_t>(Count())) {
        const_cast<ItemsReader*>(this)->Forget();
        made_.assign(static_cast<std::size_t>(Count()), 0);
    }
    QAccessible::Id& id = made_[static_cast<std::size_t>(index)];
    if (id == 0) id = QAccessible::registerAccessibleInterface(new ItemReader(widget(), index));
    return QAccessible::accessibleInterface(id);
}

int ItemsReader::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const ItemReader*>(child);
    if (item == nullptr || item->Index() >= Count()) return -1;
    // An item of another control can have a valid index too, so its owner is compared as well.
    return item->parent() == this ? item->Index() : -1;
}

QAccessibleInterface* ItemsReader::childAt(int x, int y) const {
    // Place() works in unzoomed coordinates, so the screen point is first brought into the control
    // and then unzoomed; ItemReader::rect() goes the opposite way.
    const QPoint at = controls::Unzoomed(widget(), widget()->mapFromGlobal(QPoint(x, y)));
    for (int i = 0; i < Count(); ++i)
        if (items_->Place(i).contains(at)) return child(i);
    return nullptr;
}

QStringList ItemsReader::actionNames() const {
    // Goes past ControlReader, so the control offers no press of its own: pressing belongs to its
    // items.
    return QAccessibleWidget::actionNames();
}

QAccessibleInterface* ItemsReader::focusChild() const {
    return child(items_->Cursor());
}

int ItemsReader::columnCount() const {
    // A hidden control reports no columns, so code that divides by this count must check for 0.
    return widget()->isVisible() ? items_->Columns() : 0;
}

int ItemsReader::rowCount() const {
    return widget()->isVisible() ? items_->Rows() : 0;
}

QAccessibleInterface* ItemsReader::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    // Items run row by row: with 4 columns, row 2 and column 1 is item 9. child() still rejects a
    // cell past the last item.
    return child(row * columnCount() + column);
}

int ItemsReader::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> ItemsReader::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (int i = 0; i < Count(); ++i)
        if (items_->Selected(i)) cells << child(i);
    return cells;
}

QString ItemsReader::columnDescription(int column) const {
    return QString::number(column + 1);
}

QString ItemsReader::rowDescription(int row) const {
    return QString::number(row + 1);
}

void ItemsReader::RefreshSoon() {
    // Many changes in one go end in a single refresh: further calls return here until the timer
    // has run.
    if (refreshPending_) return;
    refreshPending_ = true;
    const QPointer<QWidget> control = widget();
    // The timer fires from the event loop, by when the control may be gone; passing it as the
    // context cancels the call then. The reader is looked up again instead of captured, as it
    // could be deleted before its control.
    QTimer::singleShot(0, control.data(), [control] {
        auto* reader = dynamic_cast<ItemsReader*>(QAccessible::queryAccessibleInterface(control));
        if (reader == nullptr) return;
        // Cleared before the refresh, so that a change reported during it can schedule the next
        // one.
        reader->refreshPending_ = false;
        reader->Refresh();
    });
}

void ItemsReader::Refresh() {
    // told_ stays as it was, so the differences are still found by a later refresh.
    if (!QAccessible::isActive()) return;
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) names.push_back(items_->Name(i));
    // The same number of items in other columns, such as 3 x 4 turned into 4 x 3, also counts as a
    // new board.
    if (names.size() != told_.size() || columnCount() != toldColumns_) {
        // Another board: whatever a reader held of the old one is gone.
        Forget();
        // The records are brought up to date before the event, since a reader may ask for cells
        // while handling it.
        told_ = std::move(names);
        toldColumns_ = columnCount();
        if (role() == QAccessible::Table) {
            QAccessibleTableModelChangeEvent reset(widget(),
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == told_[i]) continue;
        // Recorded even if no event follows, so an item made later is not announced for an old
        // change.
        told_[i] = names[i];
        if (i >= made_.size() || made_[i] == 0) continue;  // no reader has seen it
        QAccessibleEvent event(QAccessible::accessibleInterface(made_[i]),
                               QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// ---- ItemReader ----

ItemsReader* ItemReader::Owner() const {
    if (!control_) return nullptr;
    // Looked up on each call rather than stored, so that a reader deleted in the meantime does not
    // leave a stale pointer. Callers must be ready for null.
    return dynamic_cast<ItemsReader*>(QAccessible::queryAccessibleInterface(control_.data()));
}

bool ItemReader::isValid() const {
    const ItemsReader* owner = Owner();
    // An item can be held longer than its place exists: after the board shrinks, its index is too
    // high.
    return owner != nullptr && index_ < owner->Count();
}

QWindow* ItemReader::window() const {
    return control_ ? control_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemReader::parent() const {
    return Owner();
}

QString ItemReader::text(QAccessible::Text t) const {
    const ItemsReader* owner = Owner();
    if (owner == nullptr || t != QAccessible::Name || !isValid()) return {};
    return owner->Items().Name(index_);
}

QRect ItemReader::rect() const {
    const ItemsReader* owner = Owner();
    if (owner == nullptr || !isValid()) return {};
    // Scaled first and then moved to the screen, because mapToGlobal() expects the control's own
    // pixels.
    const QRect place = controls::Zoomed(owner->Items().Place(index_), ZoomOf(control_));
    return QRect(control_->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::Role ItemReader::role() const {
    const ItemsReader* owner = Owner();
    // A cell belongs to a table; under other roles, or without an owner, the item counts as a list
    // entry.
    return owner != nullptr && owner->role() == QAccessible::Table ? QAccessible::Cell
                                                                   : QAccessible::ListItem;
}

QAccessible::State ItemReader::state() const {
    QAccessible::State s;
    const ItemsReader* owner = Owner();
    if (owner == nullptr || !isValid()) {
        // A lost item reports this flag alone, because the lines below read the owner's items.
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.selected = owner->Items().Selected(index_);
    // Items can have the focus just where a cursor walks them; elsewhere both focus flags stay
    // off.
    s.focusable = owner->Items().Walkable();
    s.focused = s.focusable && owner->Items().Cursor() == index_;
    s.disabled = !owner->Items().Enabled(index_) || !control_->isEnabled();
    s.invisible = !control_->isVisible();
    return s;
}

void* ItemReader::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    const ItemsReader* owner = Owner();
    if (t == QAccessible::TableCellInterface && role() == QAccessible::Cell && owner != nullptr &&
        !owner->Items().Walkable())
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool ItemReader::isSelected() const {
    const ItemsReader* owner = Owner();
    return owner != nullptr && isValid() && owner->Items().Selected(index_);
}

int ItemReader::columnIndex() const {
    const ItemsReader* owner = Owner();
    // The inverse of cellAt(): with 4 columns, item 9 lies in column 9 % 4 = 1 and row 9 / 4 = 2.
    // Answering 0 without columns avoids a division by zero.
    return owner != nullptr && owner->columnCount() > 0 ? index_ % owner->columnCount() : 0;
}

int ItemReader::rowIndex() const {
    const ItemsReader* owner = Owner();
    return owner != nullptr && owner->columnCount() > 0 ? index_ / owner->columnCount() : 0;
}

QStringList ItemReader::actionNames() const {
    const ItemsReader* owner = Owner();
    // Does not ask whether a click could reach the item; doAction() tests that at the moment of
    // the press.
    if (owner == nullptr || !isValid() || !owner->Items().Pressable(index_)) return {};
    return {pressAction()};
}

void ItemReader::doAction(const QString& actionName) {
    ItemsReader* owner = Owner();
    if (actionName != pressAction() || owner == nullptr || !isValid() ||
        !owner->Items().Pressable(index_) || !ReachableByClick(control_.data()))
        return;
    // The handler captures the owner and a copy of the index, not this: a press can change the
    // number of items, after which Forget() deletes this very object.
    const int index = index_;
    RunHandler([owner, index] { owner->Items().Press(index); });
}

QString ItemReader::localizedActionName(const QString& actionName) const {
    return actionName == pressAction() ? ReaderWords::Press() : QString();
}

QString ItemReader::localizedActionDescription(const QString& actionName) const {
    return actionName == pressAction() ? ReaderWords::PressDescription() : QString();
}
