/*
 * Shows a TGridTable in a Qt window. TGridTableModel keeps a copy of each visible cell's text for
 * a QTableView. TTableForm wraps that view with one line editor over the current cell, combo boxes
 * and buttons for the columns that use controls, three row buttons, a comments label and a help
 * picture. Typed text goes only into the model's copy and reaches the table through CommitCell,
 * which runs on a move of the current cell, on focus loss, on deactivation and on close; a refused
 * value keeps its cell current. The table calls back through RowsChangedHook and CellChangedHook,
 * and sizing is left to LayoutTableWindow and SnapTableWindow, whose results place every widget.
 */
#include "table_form.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "column_types.h"
#include "entry_focus.h"
#include "exceptions.h"
#include "guards.h"
#include "number_format.h"
#include "ui_services.h"
#include "window_fit.h"

namespace korva::widgets {

using components::Exception;
using components::TColumn;
using components::TGridTable;
using components::TSizingEdge;
using components::TTableCell;
using components::TWindowMode;

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The default row height of the grid; a row takes one more pixel for its line.
constexpr int kRowHeight = 24;
// The row buttons: 81 by 21 pixels at 96 pixels per inch, or their text's size.
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 21;
// How long the window waits after the last resize before it snaps: window
// managers on Linux do not tell when a drag ends.
constexpr int kSnapDelayMs = 250;

// A selection model that asks before the current cell moves.
class TGuardedSelection : public QItemSelectionModel {
public:
    // canMove_ receives the index the view wants to make current and returns whether the move may
    // happen.
    TGuardedSelection(QAbstractItemModel* model, std::function<bool(const QModelIndex&)> canMove, QObject* parent)
        : QItemSelectionModel(model, parent), canMove_(std::move(canMove))
    {
    }
    // A request for the index that is already current passes without asking, so it never triggers
    // a commit. A refusal returns before the base call, so the current index stays as it was and
    // no currentChanged is emitted.
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index != currentIndex() && !canMove_(index))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    // Set once by the constructor; TTableForm passes CanMoveTo here.
    std::function<bool(const QModelIndex&)> canMove_;
};

} // namespace

// ---------------------------------------------------------------------------
// TGridTableModel

TGridTableModel::TGridTableModel(TGridTable& table, QObject* parent) : QAbstractTableModel(parent), table_(&table)
{
}

// Rows come from the cache rather than the table, so the view keeps the row count of the last
// Reload until the next one, and sees zero rows after Forget.
int TGridTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

// With an empty cache, a live table still reports its visible column count, so a table with zero
// rows keeps its headers. After Forget the count is 0. Otherwise it is the width of the first
// cached row, since every row is built with the same width.
int TGridTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || texts_.empty())
        return parent.isValid() || !table_ ? 0 : table_->VisibleColumnCount();
    return static_cast<int>(texts_.front().size());
}

// Only text and a left, vertically centred alignment are served. Cells of control columns are
// cached as empty strings, so nothing is painted under their combos and buttons.
QVariant TGridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Q(texts_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

// Vertical sections number row groups rather than rows. With RowGroup 3, sections 0 to 2 get 1 and
// sections 3 to 5 get 2.
QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !table_)
        return {};
    if (orientation == Qt::Vertical)
        return Q(components::FormatInteger(section / table_->RowGroup() + 1));
    if (section < 0 || section >= table_->VisibleColumnCount())
        return {};
    // One line per header row; a column with fewer lines leaves the lower
    // header rows empty.
    const TColumn& column = table_->VisibleColumn(section);
    QStringList lines;
    for (int h = 0; h < table_->HeaderRowCount(); ++h)
        lines << (h < column.HeaderCount() ? Q(column.GetHeader(h)) : QString());
    return lines.join('\n');
}

// Rebuilds the cache inside a model reset, which clears the view's current index; Fill puts it
// back afterwards through RestoreCurrent. A negative row count gives no rows.
void TGridTableModel::Reload()
{
    beginResetModel();
    texts_.clear();
    if (table_) {
        const int columns = table_->VisibleColumnCount();
        texts_.assign(static_cast<std::size_t>(std::max(0, table_->RowCount())),
                      std::vector<std::string>(static_cast<std::size_t>(columns)));
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < table_->RowCount(); ++r)
                if (!HasControls(c))
                    texts_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ColumnAt(c).GetAsString(r);
    }
    endResetModel();
}

// Refreshes every text cell without a reset, so the current index survives. It reads the table at
// the cache's own counts, so a change in the number of rows or columns has to go through Reload
// instead. One dataChanged covers the whole grid.
void TGridTableModel::ReloadTexts()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!HasControls(c))
            for (int r = 0; r < rowCount(); ++r)
                texts_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ColumnAt(c).GetAsString(r);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Out-of-range cells and control cells are ignored; otherwise one cell is reread from the table
// and repainted.
void TGridTableModel::ReloadCell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || HasControls(column))
        return;
    texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ColumnAt(column).GetAsString(row);
    emit dataChanged(index(row, column), index(row, column));
}

// Throws through Check once Forget has run. Callers that may run after that test table_ first, as
// HasControls does.
TColumn& TGridTableModel::ColumnAt(int column) const
{
    components::Check<Exception>(table_ != nullptr, "The table is gone");
    return table_->VisibleColumn(column);
}

// False for out-of-range columns and after Forget, so callers can use it as a plain text-cell test
// without first checking bounds.
bool TGridTableModel::HasControls(int column) const
{
    return table_ && column >= 0 && column < table_->VisibleColumnCount() && ColumnAt(column).UsesControls();
}

// Returns the cached text, which may hold an edit not yet committed. Out-of-range cells give an
// empty string.
std::string TGridTableModel::CellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Changes only the cache and repaints the cell; the table is untouched until Commit.
void TGridTableModel::SetCellText(int row, int column, const std::string& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    emit dataChanged(index(row, column), index(row, column));
}

// Returns true when there is nothing to store: no table, a cell out of range, a control column, or
// text equal to the stored value. Returns false with message set when SetAsString throws
// Exception; other exception types pass on to the caller.
bool TGridTableModel::Commit(int row, int column, std::string& message)
{
    if (!table_ || row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || HasControls(column))
        return true;
    TColumn& target = ColumnAt(column);
    const std::string text = CellText(row, column);
    // Only what the user changed is stored: the grid shows a float with 8
    // digits, and storing that text back would round the value.
    if (text == target.GetAsString(row))
        return true;
    try {
        target.SetAsString(row, text);
    } catch (const Exception& e) {
        // The cache keeps the refused text, so the editor still shows it when the focus comes
        // back.
        message = e.Message();
        return false;
    }
    return true;
}

// Inside a reset, the view empties at once and every later accessor answers from the empty cache
// instead of reaching the table.
void TGridTableModel::Forget()
{
    beginResetModel();
    table_ = nullptr;
    texts_.clear();
    endResetModel();
}

// ---------------------------------------------------------------------------
// TTableForm

template <class F>
void TTableForm::Guarded(F&& handler)
{
    // A thrown Exception becomes an information message, so an error inside a slot or an event
    // handler reaches the user instead of Qt's event loop. Other exception types pass through.
    try {
        handler();
    } catch (const Exception& e) {
        Ui().Messages->Information(e.Message());
    }
}

// Only builds and wires the widgets. Nothing is sized or placed until the first Show, which runs
// FormShow and Fill.
TTableForm::TTableForm(TGridTable& table, TWindowMode mode, QWidget* parent)
    : QWidget(parent), table_(&table), mode_(mode)
{
    // Closing deletes the form; the destructor then disconnects it from the table if closeEvent
    // did not.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("TableForm");

    grid_ = new QTableView(this);
    grid_->setObjectName("Grid");
    model_ = new TGridTableModel(table, this);
    grid_->setModel(model_);
    // Every change of the current cell now goes through CanMoveTo, which commits the cell being
    // left and can refuse the move.
    grid_->setSelectionModel(new TGuardedSelection(
        model_, [this](const QModelIndex& index) { return CanMoveTo(index); }, grid_));
    // Only the current index is used: there is no selection, and the view's own editors are off
    // because editing happens in editor_.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not consume Tab; EditorKey moves the focus out of the grid instead.
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    // Per-item scrolling makes the scroll bar values the first row and column shown, which
    // TopDataRow and LeftColumn rely on.
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setCornerButtonEnabled(false);
    for (QHeaderView* header : {grid_->horizontalHeader(), grid_->verticalHeader()}) {
        // Sections are never resized by the user; Fill sets every width and the row height.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
    }
    grid_->verticalHeader()->setDefaultSectionSize(RowExtent());
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Child of the grid so it can cover the corner; it lets mouse clicks through to the grid.
    topLeft_ = new QLabel(grid_);
    topLeft_->setAlignment(Qt::AlignCenter);
    topLeft_->setWordWrap(true);
    topLeft_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The in-place editor: always over the current text cell, as the cell's
    // keyboard; the grid hands it the focus.
    editor_ = new QLineEdit(grid_->viewport());
    editor_->setObjectName("CellEditor");
    editor_->setFrame(false);
    editor_->installEventFilter(this);
    // Focus given to the grid lands in the editor, so every keystroke passes this form's event
    // filter.
    grid_->setFocusProxy(editor_);
    // Each edit is mirrored into the cache at once, so the cell keeps the typed text even before
    // it is committed.
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const TTableCell cell = CurrentCell();
        model_->SetCellText(cell.Row, cell.Column, text.toStdString());
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { PlaceEditor(); });
    // Vertical scrolling changes which rows need controls; horizontal scrolling changes the
    // columns in view, so the whole window is laid out again.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { LayoutControls(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Layout(); });

    btnAdd_ = new QPushButton("&Add Row", this);
    btnIns_ = new QPushButton("&Insert Row", this);
    btnDel_ = new QPushButton("&Delete Row", this);
    btnAdd_->setObjectName("BtnAdd");
    btnIns_->setObjectName("BtnIns");
    btnDel_->setObjectName("BtnDel");
    // Each row button runs its handler through Guarded, so a refused row change shows its message.
    connect(btnAdd_, &QPushButton::clicked, this, [this] { Guarded([this] { AddRowClick(); }); });
    connect(btnIns_, &QPushButton::clicked, this, [this] { Guarded([this] { InsertRowClick(); }); });
    connect(btnDel_, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteRowClick(); }); });
    setTabOrder(grid_, btnAdd_);
    setTabOrder(btnAdd_, btnIns_);
    setTabOrder(btnIns_, btnDel_);

    lblComments_ = new QLabel(this);
    lblComments_->setObjectName("Comments");
    lblComments_->setWordWrap(true);
    lblComments_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgHelp_ = new QLabel(this);
    imgHelp_->setObjectName("HelpPicture");

    // Single shot and restarted by each resizeEvent, so SnapAfterResize runs once, kSnapDelayMs
    // after the last resize.
    snapTimer_.setSingleShot(true);
    snapTimer_.setInterval(kSnapDelayMs);
    connect(&snapTimer_, &QTimer::timeout, this, [this] { Guarded([this] { SnapAfterResize(); }); });
}

// closing_ keeps FormDeactivate from committing while the form is being destroyed.
TTableForm::~TTableForm()
{
    closing_ = true;
    // Freed without a close (its MDI area or parent went first): the table
    // must not keep a window that is gone.
    if (table_ && table_->Form() == this)
        table_->DisconnectWindow();
}

// The widget that the user moves and resizes: the MDI subwindow holding the form when there is
// one, otherwise the form itself.
QWidget* TTableForm::Frame() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return const_cast<TTableForm*>(this);
}

// A twentieth of an inch, at least one pixel: at 96 dpi that is 4 pixels.
int TTableForm::Margin() const
{
    return std::max(1, logicalDpiX() / 20);
}

int TTableForm::RowExtent() const
{
    return kRowHeight + 1;
}

int TTableForm::TopDataRow() const
{
    return grid_ ? grid_->verticalScrollBar()->value() : 0;
}

int TTableForm::LeftColumn() const
{
    return grid_ ? grid_->horizontalScrollBar()->value() : 0;
}

// Only the first call runs FormShow and KeepInView; later calls just show, raise and activate the
// frame and focus the grid.
void TTableForm::Show()
{
    if (!table_)
        return;
    const bool opening = !shown_;
    if (opening)
        FormShow();
    QWidget* frame = Frame();
    frame->show();
    frame->raise();
    frame->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // The area puts a new child beside the others, beyond its edges once
        // the room there is used up.
        if (opening)
            KeepInView(sub);
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    if (grid_->isVisible())
        grid_->setFocus(Qt::OtherFocusReason);
    if (!IsModal())
        return;
    // Shown modally: the caller waits until the window is closed.
    QPointer<TTableForm> self(this);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (self && isVisible())
        loop.exec();
}

// Runs once per form. It grows the table to MinRows, fills the caption, corner text, comments and
// picture, sets the starting visible area and hooks the table's change callbacks to this form
// before the first Fill.
void TTableForm::FormShow()
{
    shown_ = true;
    TGridTable& table = *table_;
    if (table.RowCount() < table.MinRows())
        table.SetRowCount(table.MinRows());
    CaptionChanged();

    topLeft_->setText(Q(table.TopLeft));
    lblComments_->setText(Q(DisplayText(table.Comments)));
    lblComments_->setVisible(!table.Comments.empty());
    UpdatePicture();

    visibleCols_ = table.VisibleColumnCount();
    // The window starts as tall as the table, at least 1 row and at most kTableVisibleRowLimit
    // rows.
    visibleRows_ = std::max(1, std::min(table.RowCount(), components::kTableVisibleRowLimit));
    table.RowsChangedHook = [this] { Guarded([this] { Fill(); }); };
    table.CellChangedHook = [this](int col, int row) { CellChangedInTable(col, row); };
    table.ConnectWindow(this, this);
    Fill();
}

// Rebuilds the grid from the table: it clamps the visible area to the table's new size, reloads
// the model, sets column widths and header sizes, and updates the row buttons. The current cell is
// saved first and restored at the end, because the model reset clears it.
void TTableForm::Fill()
{
    if (!table_)
        return;
    // While layingOut_ is raised, Layout, resizeEvent and PlaceEditor leave the half-built state
    // alone; Layout runs once, after the counter drops.
    ++layingOut_;
    const TTableCell current = CurrentCell();
    TGridTable& table = *table_;
    visibleCols_ = std::min(visibleCols_, table.VisibleColumnCount());
    visibleRows_ = std::max(1, std::min(visibleRows_, table.RowCount()));
    headerRows_ = table.HeaderRowCount();

    // restoring_ lets any index change the view makes during the reset pass CanMoveTo without a
    // commit, and stops PlaceEditor from hiding a focused editor.
    restoring_ = true;
    model_->Reload();
    restoring_ = false;
    components::TTextMeasure measure;
    measure.PixelsPerInch = logicalDpiX();
    const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
    measure.TextWidth = [metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    };
    for (int k = 0; k < table.VisibleColumnCount(); ++k)
        grid_->setColumnWidth(k, table.VisibleColumn(k).ColumnWidth(measure) + 1);
    // The row-number column fits the corner text plus two spaces, but is never narrower than a
    // third of an inch: 32 pixels at 96 dpi.
    const int fixedWidth = std::max(measure.TextWidth(table.TopLeft + "  "), measure.PixelsPerInch / 3);
    grid_->verticalHeader()->setFixedWidth(fixedWidth + 1);
    grid_->horizontalHeader()->setVisible(headerRows_ > 0);
    // One row extent for each header row: two header rows give a header 50 pixels high.
    grid_->horizontalHeader()->setFixedHeight(headerRows_ * RowExtent());

    // TableButtons decides from MinRows, MaxRows and RowCount; Insert follows the enabled state of
    // Add.
    const components::TTableButtonState buttons =
        components::TableButtons(table.MinRows(), table.MaxRows(), table.RowCount());
    for (QPushButton* button : {btnAdd_, btnIns_, btnDel_})
        button->setVisible(buttons.Visible);
    btnAdd_->setEnabled(buttons.AddEnabled);
    btnIns_->setEnabled(buttons.AddEnabled);
    btnDel_->setEnabled(buttons.DeleteEnabled);
    --layingOut_;
    Layout();
    RestoreCurrent(current);
}

// Sizes the buttons, hands every extent to LayoutTableWindow and places each widget from its
// result, then resizes the form and its MDI frame to the computed client size. The recorded size
// and frame geometry let resizeEvent and SnapAfterResize tell a user's resize from this one.
void TTableForm::Layout()
{
    if (!table_ || !shown_ || layingOut_ > 0)
        return;
    ++layingOut_;
    const int margin = Margin();
    // At least 81 by 21 pixels scaled by the screen resolution, so 121 by 31 at 144 dpi, or the
    // Insert button's size hint when that is larger.
    const QSize buttonSize(std::max(kButtonWidth * logicalDpiX() / 96, btnIns_->sizeHint().width()),
                           std::max(kButtonHeight * logicalDpiY() / 96, btnIns_->sizeHint().height()));
    for (QPushButton* button : {btnAdd_, btnIns_, btnDel_})
        button->resize(buttonSize);

    components::TTableLayoutInput in;
    in.Margin = margin;
    in.GridFrame = 2 * grid_->frameWidth();
    in.FixedWidth = grid_->verticalHeader()->width();
    in.RowExtent = RowExtent();
    in.HeaderRows = headerRows_;
    in.DataRows = table_->RowCount();
    in.VisibleRows = visibleRows_;
    for (int k = 0; k < model_->columnCount(); ++k)
        in.ColumnExtents.push_back(grid_->columnWidth(k));
    in.LeftColumn = LeftColumn();
    in.VisibleColumns = visibleCols_;
    in.VScrollWidth = grid_->verticalScrollBar()->sizeHint().width();
    in.HScrollHeight = grid_->horizontalScrollBar()->sizeHint().height();
    in.ButtonsVisible = !btnAdd_->isHidden();
    // Left margin, three buttons and the two gaps between them: with margin 4 and buttons 81 wide,
    // 4 + 243 + 8 = 255.
    in.ButtonRowRight = margin + 3 * buttonSize.width() + 2 * margin;
    in.ButtonHeight = buttonSize.height();
    if (!lblComments_->isHidden())
        in.LabelHeight = [this](int width) { return lblComments_->heightForWidth(width); };
    in.ImageHeight = imgHelp_->isHidden() ? 0 : imgHelp_->sizeHint().height();
    const components::TTableLayout l = components::LayoutTableWindow(in);

    // Scroll bars are forced on or off as the layout decided, so the view cannot add one by itself
    // and break the computed sizes.
    grid_->setVerticalScrollBarPolicy(l.VScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(l.HScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid_->setGeometry(margin, margin, l.GridWidth, l.GridHeight);
    // The corner label sits inside the grid's frame, over the row-number column and the header
    // rows.
    topLeft_->setGeometry(grid_->frameWidth(), grid_->frameWidth(), in.FixedWidth,
                          std::max(0, headerRows_ * RowExtent()));
    topLeft_->setVisible(headerRows_ > 0);
    topLeft_->raise();
    btnAdd_->move(margin, l.ButtonsTop);
    // right() is the button's last pixel, so adding one plus the margin leaves a gap of exactly
    // one margin.
    btnIns_->move(btnAdd_->geometry().right() + 1 + margin, l.ButtonsTop);
    btnDel_->move(btnIns_->geometry().right() + 1 + margin, l.ButtonsTop);
    lblComments_->setGeometry(margin, l.LabelTop, l.LabelWidth, l.LabelHeight);
    imgHelp_->setGeometry(margin, l.ImageTop, imgHelp_->sizeHint().width(), in.ImageHeight);

    laidOutSize_ = QSize(l.ClientWidth, l.ClientHeight);
    // laidOutSize_ is set before the resize, so resizeEvent recognises it and starts no snap.
    resize(laidOutSize_);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(Frame()))
        sub->resize(sub->sizeHint());
    laidOutFrame_ = Frame()->geometry();
    --layingOut_;
    // Called after the counter drops, because it ends in PlaceEditor, which checks layingOut_.
    LayoutControls();
    if (table_ && table_->OnResize)
        table_->OnResize();
}

void TTableForm::LayoutControls()
{
    if (!table_ || !shown_ || table_->RowCount() <= 0)
        return;
    // The first row shown plus the rows shown never run past the last row.
    const int rows = std::min(visibleRows_, table_->RowCount());
    // The first row shown is clamped so the rows in view end at the last row: with 10 rows, 4
    // visible and a scroll value of 8, the top becomes 6.
    const int top = std::clamp(TopDataRow(), 0, table_->RowCount() - rows);
    for (TColumn* column : table_->Columns())
        if (column->UsesControls() && column->Visible)
            column->AllocateControls(this, top, rows);
    SyncControls();
    PlaceEditor();
}

// Makes the widgets match each control column's controls. combos_ and buttons_ are keyed by the
// column's index in the table and hold one widget per allocated control; extra widgets are deleted
// and missing ones created. Each widget covers the cell of its control's Tag row and is shown only
// while its column is visible and within the columns in view.
void TTableForm::SyncControls()
{
    if (!table_)
        return;
    const int left = LeftColumn();
    for (TColumn* column : table_->Columns()) {
        if (!column->UsesControls())
            continue;
        const int colIndex = table_->IndexOfColumn(column);
        const int visibleIndex = table_->VisibleIndexOf(column);
        const bool inView = column->Visible && visibleIndex >= left && visibleIndex < left + visibleCols_;
        auto* enumColumn = dynamic_cast<components::TEnumColumn*>(column);
        auto* tableColumn = dynamic_cast<components::TTableColumn*>(column);
        // A hidden column counts no controls, so all its widgets are deleted.
        const int count = column->Visible ? column->ControlCount() : 0;
        if (enumColumn) {
            std::vector<QComboBox*>& combos = combos_[colIndex];
            while (static_cast<int>(combos.size()) > count) {
                delete combos.back();
                combos.pop_back();
            }
            while (static_cast<int>(combos.size()) < count) {
                const int i = static_cast<int>(combos.size());
                // Made a child of the viewport, so the viewport clips it while scrolling.
                auto* combo = new QComboBox(grid_->viewport());
                combo->setMaxVisibleItems(11);
                combo->installEventFilter(this);
                // These properties let eventFilter find the column and the control of a combo that
                // gains focus.
                combo->setProperty("korvaColumn", colIndex);
                combo->setProperty("korvaControl", i);
                // The slot captures the control's position i rather than a row, so after
                // reallocation it reports the control now at that position.
                connect(combo, &QComboBox::activated, this, [this, enumColumn, i](int item) {
                    Guarded([&] { enumColumn->ComboChange(i, item); });
                    // The column may have taken, altered or refused the choice, so the combos are
                    // reread from the controls.
                    if (table_)
                        SyncControls(); // also after a refused change
                });
                combos.push_back(combo);
            }
            QStringList items;
            for (const std::string& item : enumColumn->Items())
                items << Q(item);
            for (int i = 0; i < count; ++i) {
                QComboBox* combo = combos[static_cast<std::size_t>(i)];
                const components::TCellControl& control = column->Controls(i);
                // Blocks the combo's signals while its items and index are set from code.
                const QSignalBlocker block(combo);
                // The list is rebuilt only when its length or first item differs, instead of at
                // every sync.
                if (combo->count() != items.size() ||
                    (combo->count() > 0 && combo->itemText(0) != items.front())) {
                    combo->clear();
                    combo->addItems(items);
                }
                combo->setCurrentIndex(control.ItemIndex);
                // The cell's rectangle, shrunk by one pixel on each side so the grid lines stay
                // visible.
                combo->setGeometry(grid_->visualRect(model_->index(control.Tag, visibleIndex)).adjusted(1, 1, -1, -1));
                combo->setVisible(inView);
            }
        } else if (tableColumn) {
            std::vector<QPushButton*>& buttons = buttons_[colIndex];
            while (static_cast<int>(buttons.size()) > count) {
                delete buttons.back();
                buttons.pop_back();
            }
            while (static_cast<int>(buttons.size()) < count) {
                const int i = static_cast<int>(buttons.size());
                auto* button = new QPushButton(grid_->viewport());
                connect(button, &QPushButton::clicked, this, [this, tableColumn, i] {
                    // A refused entry is being shown: the click waits.
                    if (FocusReturnPending(this))
                        return;
                    Guarded([&] { tableColumn->ButtonClick(i); });
                });
                buttons.push_back(button);
            }
            for (int i = 0; i < count; ++i) {
                QPushButton* button = buttons[static_cast<std::size_t>(i)];
                const components::TCellControl& control = column->Controls(i);
                button->setText(Q(control.Caption));
                button->setGeometry(grid_->visualRect(model_->index(control.Tag, visibleIndex)).adjusted(1, 1, -1, -1));
                button->setVisible(inView);
            }
        }
    }
}

// Puts the editor over the current cell with that cell's cached text selected, or hides it when
// there is no current cell or the cell holds controls. The text is reset only when it or its cell
// changed, so repeated calls keep the user's cursor and selection.
void TTableForm::PlaceEditor()
{
    const TTableCell cell = CurrentCell();
    if (cell.Column < 0 || model_->HasControls(cell.Column)) {
        // Not while the grid refills: the focused editor would hand the
        // focus on as if Tab had been pressed.
        if (!restoring_ && layingOut_ == 0 && !editor_->hasFocus())
            editor_->hide();
        return;
    }
    const QModelIndex index = model_->index(cell.Row, cell.Column);
    const QString text = Q(model_->CellText(cell.Row, cell.Column));
    // korvaCell holds the column and row of the cell whose text the editor last loaded.
    if (editor_->text() != text || !editor_->property("korvaCell").isValid() ||
        editor_->property("korvaCell").toPoint() != QPoint(cell.Column, cell.Row)) {
        editor_->setText(text);
        editor_->selectAll();
        editor_->setProperty("korvaCell", QPoint(cell.Column, cell.Row));
    }
    // Outside the rows shown the viewport clips it; hiding it would move the
    // focus on.
    editor_->setGeometry(grid_->visualRect(index).adjusted(1, 1, -1, -1));
    editor_->show();
    editor_->raise();
}

// {-1, 0} means no current cell, and callers test Column < 0. The fields are column first, then
// row.
TTableCell TTableForm::CurrentCell() const
{
    const QModelIndex index = grid_ ? grid_->currentIndex() : QModelIndex();
    if (!index.isValid())
        return {-1, 0};
    return {index.column(), index.row()};
}

// A column can become current only when it is in range and holds text rather than controls.
bool TTableForm::Selectable(int column) const
{
    return column >= 0 && column < model_->columnCount() && !model_->HasControls(column);
}

// Restores the current index after a reset: the row is clamped into range, and the column is kept
// if it holds text, otherwise the first text column is used. With no text column nothing becomes
// current. Row 7 of a table now 5 rows high becomes row 4.
void TTableForm::RestoreCurrent(TTableCell cell)
{
    const int rows = model_->rowCount();
    const int columns = model_->columnCount();
    if (rows == 0 || columns == 0)
        return;
    int column = cell.Column;
    if (!Selectable(column))
        for (column = 0; column < columns && !Selectable(column); ++column) {
        }
    if (column >= columns)
        return;
    // restoring_ lets the guarded selection pass this move without a commit.
    restoring_ = true;
    grid_->setCurrentIndex(model_->index(std::clamp(cell.Row, 0, rows - 1), column));
    restoring_ = false;
    PlaceEditor();
}

// Asked by the selection model for each move. During a restore, or once the table is gone, every
// move passes; an Exception from SelectCell becomes a message and refuses the move.
bool TTableForm::CanMoveTo(const QModelIndex& index)
{
    if (restoring_ || !table_)
        return true;
    bool accepted = false;
    Guarded([&] { accepted = index.isValid() && SelectCell(index.column(), index.row()); });
    return accepted;
}

// Commits the current cell, refreshes all texts and, if the target is a text cell in range, makes
// it current. When the target is already current it only reports success; otherwise it sets the
// index itself under restoring_, so the nested guarded call passes, and scrolls the cell into
// view.
bool TTableForm::SelectCell(int column, int row)
{
    if (!table_)
        return false;
    // A refused entry is being shown: one message, nothing else moves.
    if (FocusReturnPending(this))
        return false;
    // A failed commit refuses the move, so the cell holding the refused text stays current.
    if (CurrentCell().Column >= 0 && !CommitCell()) {
        ReturnFocusLater(editor_);
        return false;
    }
    model_->ReloadTexts(); // linked cells may have changed
    if (!Selectable(column) || row < 0 || row >= model_->rowCount())
        return false;
    if (restoring_ || grid_->currentIndex() == model_->index(row, column))
        return true;
    restoring_ = true;
    grid_->setCurrentIndex(model_->index(row, column));
    restoring_ = false;
    grid_->scrollTo(model_->index(row, column));
    return true;
}

// Stores the current cell's cached text into the table. While it runs, committing_ makes a nested
// call return true at once, so handlers reached during the commit do not commit again.
bool TTableForm::CommitCell()
{
    const TTableCell cell = CurrentCell();
    if (!table_ || cell.Column < 0 || committing_)
        return true;
    committing_ = true;
    // The table is marked changed on every commit attempt, even when the text turns out unchanged.
    table_->SetChanged(true);
    std::string message;
    bool committed = false;
    Guarded([&] { committed = model_->Commit(cell.Row, cell.Column, message); });
    // An Exception caught by Guarded has already shown its own message and left message empty, so
    // only a refusal from Commit is shown here.
    if (!committed && !message.empty())
        Ui().Messages->Information(message);
    committing_ = false;
    return committed;
}

// Passes through the guarded selection model, so the move commits the current cell first and stops
// if that fails. Invalid targets are ignored, so a key pressed at an edge does nothing.
void TTableForm::MoveTo(TTableCell cell)
{
    if (!Selectable(cell.Column) || cell.Row < 0 || cell.Row >= model_->rowCount())
        return;
    grid_->setCurrentIndex(model_->index(cell.Row, cell.Column));
    grid_->scrollTo(model_->index(cell.Row, cell.Column));
}

// Takes grid coordinates that count the row-number column and the header rows: with 2 header rows,
// (1, 2) is visible column 0, data row 0.
void TTableForm::FocusCell(int gridCol, int gridRow)
{
    // A control's cell cannot become current, but asking commits the cell
    // that is.
    Guarded([&] { SelectCell(gridCol - 1, gridRow - headerRows_); });
}

// col is a column's index in the table and is turned into its visible index. A hidden column gives
// -1, so no cached text is reloaded, but the controls are still synced and the editor reloaded if
// it shows the changed cell.
void TTableForm::CellChangedInTable(int col, int row)
{
    if (!table_ || col < 0 || col >= table_->ColumnCount())
        return;
    const int visibleIndex = table_->VisibleIndexOf(&table_->GetColumn(col));
    if (visibleIndex >= 0)
        model_->ReloadCell(row, visibleIndex);
    SyncControls();
    if (CurrentCell().Column == visibleIndex && CurrentCell().Row == row)
        PlaceEditor();
}

// Returns true for every key it consumes, so the line edit never sees them. Left and Right go to
// the editor while the cursor can still move within the text or text is selected.
bool TTableForm::EditorKey(QKeyEvent* event)
{
    const TTableCell cell = CurrentCell();
    const int rows = model_->rowCount();
    const int columns = model_->columnCount();
    // The nearest text column in the given direction, or the starting column when none is left.
    const auto step = [&](int from, int direction) {
        for (int c = from + direction; c >= 0 && c < columns; c += direction)
            if (Selectable(c))
                return c;
        return from;
    };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // To the next row, then the top of the next column; control columns
        // are passed over.
        TTableCell next = components::CellAfterEnter(cell, columns, rows);
        // Asking again from the last row of a control column passes over that whole column; at
        // most one try per column bounds the loop.
        for (int tries = 0; tries < columns && !Selectable(next.Column); ++tries)
            next = components::CellAfterEnter({next.Column, rows - 1}, columns, rows);
        MoveTo(next);
        return true;
    }
    case Qt::Key_Up:
        MoveTo({cell.Column, cell.Row - 1});
        return true;
    case Qt::Key_Down:
        MoveTo({cell.Column, cell.Row + 1});
        return true;
    case Qt::Key_PageUp:
        // Pages move by the rows in view and stop at the edges: from row 10 with 4 rows shown,
        // PageUp goes to row 6.
        MoveTo({cell.Column, std::max(0, cell.Row - visibleRows_)});
        return true;
    case Qt::Key_PageDown:
        MoveTo({cell.Column, std::min(rows - 1, cell.Row + visibleRows_)});
        return true;
    case Qt::Key_Left:
        if (editor_->cursorPosition() > 0 || editor_->hasSelectedText())
            return false;
        MoveTo({step(cell.Column, -1), cell.Row});
        return true;
    case Qt::Key_Right:
        if (editor_->cursorPosition() < editor_->text().size() || editor_->hasSelectedText())
            return false;
        MoveTo({step(cell.Column, 1), cell.Row});
        return true;
    case Qt::Key_Escape:
        // Back to the value as stored.
        if (table_ && Selectable(cell.Column)) {
            // The cache gets the stored value back, so the next commit finds nothing changed.
            model_->SetCellText(cell.Row, cell.Column, model_->ColumnAt(cell.Column).GetAsString(cell.Row));
            editor_->setText(Q(model_->CellText(cell.Row, cell.Column)));
            editor_->selectAll();
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Tab leaves the grid for the next control of the window.
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        QWidget* w = editor_;
        // Walks the focus chain from the editor, at most 1000 steps, stopping when it comes back
        // to the editor.
        for (int guard = 0; guard < 1000; ++guard) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == editor_)
                return true;
            // The grid and its internal widgets are passed over, except the combos and buttons of
            // control cells, which Tab may reach.
            if (w == grid_ || (grid_->isAncestorOf(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QPushButton*>(w)))
                continue;
            // Only a visible, enabled, tab-focusable widget in the same EntryWindowOf as the
            // editor takes the focus; with none found the focus stays where it is.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                EntryWindowOf(w) == EntryWindowOf(editor_)) {
                w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// Commits when the editor loses focus for a reason IsLeaving accepts; a refusal calls
// ReturnFocusLater with the editor.
void TTableForm::GridExit(QFocusEvent* event)
{
    // A modal window commits only when it closes.
    if (!table_ || IsModal() || !IsLeaving(editor_, event->reason()))
        return;
    if (!CommitCell())
        ReturnFocusLater(editor_);
}

// Handles the editor's keys and focus loss and the combos' focus gain. For an editor key press it
// returns the key handler's result, so consumed keys stop there; every other event goes on.
bool TTableForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            bool handled = false;
            Guarded([&] { handled = EditorKey(static_cast<QKeyEvent*>(event)); });
            return handled;
        }
        if (event->type() == QEvent::FocusOut)
            Guarded([&] { GridExit(static_cast<QFocusEvent*>(event)); });
    } else if (event->type() == QEvent::FocusIn && table_) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            const int colIndex = combo->property("korvaColumn").toInt();
            const int control = combo->property("korvaControl").toInt();
            Guarded([&] {
                // The stored control index is checked against the column's current ControlCount
                // before ComboEnter is called.
                if (auto* column = dynamic_cast<components::TEnumColumn*>(&table_->GetColumn(colIndex));
                    column && control < column->ControlCount())
                    column->ComboEnter(control);
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Throws an Exception when no cell is current, which Guarded shows as a message for the Insert and
// Delete buttons.
int TTableForm::CurrentDataRowChecked() const
{
    const int row = CurrentCell().Column >= 0 ? CurrentCell().Row : -1;
    components::Check<Exception>(row >= 0 && row < model_->rowCount(), "Grid.Row not in valid range");
    return row;
}

// RowsChangedHook is taken off for the call so AddRowGroup cannot start a Fill halfway. restore
// puts it back and fills once, also when AddRowGroup throws, after which the exception goes on to
// Guarded.
void TTableForm::AddRowClick()
{
    if (!table_ || FocusReturnPending(this))
        return;
    TGridTable& table = *table_;
    // The window refills once, at the end, whatever happens.
    auto hook = std::move(table.RowsChangedHook);
    table.RowsChangedHook = nullptr;
    const auto restore = [&] {
        table.SetChanged(true);
        table.RowsChangedHook = std::move(hook);
        Fill();
    };
    try {
        // While all rows are in view the window grows by one group: 5 rows shown of 5 with a group
        // of 1 gives 6, up to kTableVisibleRowLimit.
        if (visibleRows_ == table.RowCount())
            visibleRows_ = std::min(visibleRows_ + table.RowGroup(), components::kTableVisibleRowLimit);
        table.AddRowGroup();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The new rows are shown at the bottom.
    if (TopDataRow() + visibleRows_ < table.RowCount())
        grid_->verticalScrollBar()->setValue(table.RowCount() - visibleRows_);
}

// Inserts a row group at the current row. Unlike AddRowClick, the table's RowsChangedHook stays in
// place during the call.
void TTableForm::InsertRowClick()
{
    if (!table_ || FocusReturnPending(this))
        return;
    const int row = CurrentDataRowChecked();
    table_->SetChanged(true);
    if (table_->RowCount() == visibleRows_)
        visibleRows_ = std::min(visibleRows_ + table_->RowGroup(), components::kTableVisibleRowLimit);
    table_->InsertRowGroup(row);
}

// Deletes the row group at the current row; with no current cell, CurrentDataRowChecked throws
// before anything changes.
void TTableForm::DeleteRowClick()
{
    if (!table_ || FocusReturnPending(this))
        return;
    const int row = CurrentDataRowChecked();
    table_->SetChanged(true);
    table_->DeleteRowGroup(row);
}

// Commits the current cell when the window loses activation; a refusal queues a call that
// reactivates the window and focuses the editor. It does nothing while closing, after release, for
// a modal window, during a commit, or while ReturnFocusLater is still pending.
void TTableForm::FormDeactivate()
{
    if (closing_ || released_ || !table_ || IsModal() || committing_ || FocusReturnPending(this))
        return;
    if (CommitCell())
        return;
    // The entry is refused: the window takes the activation back.
    QPointer<TTableForm> self(this);
    // Queued so the reactivation runs after the current activation change is handled; the QPointer
    // skips it if the form is gone by then.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        QWidget* frame = self->Frame();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        frame->raise();
        frame->activateWindow();
        self->editor_->setFocus(Qt::OtherFocusReason);
    });
    ReturnFocusLater(editor_);
}

void TTableForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a top-level form reacts here; an MDI child gets FormDeactivate from the factory's
    // windowStateChanged connection.
    if (event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow() && shown_)
        FormDeactivate();
}

// A close is refused while the current cell does not commit, unless the table has released the
// form. An accepted close disconnects the table and drops table_, so later handlers find no table.
void TTableForm::closeEvent(QCloseEvent* event)
{
    if (!released_ && table_ && !CommitCell()) {
        event->ignore();
        ReturnFocusLater(editor_);
        return;
    }
    closing_ = true;
    if (table_ && table_->Form() == this)
        table_->DisconnectWindow();
    table_ = nullptr;
    event->accept();
    // The MDI child window goes with its content.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Closed on the next event-loop turn, and deleted then through WA_DeleteOnClose.
        QTimer::singleShot(0, sub, [sub] { sub->close(); });
    }
}

void TTableForm::Release()
{
    // The table has disconnected the window: close it without the commit.
    released_ = true;
    // released_ makes closeEvent skip the commit.
    table_ = nullptr;
    model_->Forget();
    Frame()->close();
}

// Drops the table, the cached texts and the control maps keyed by the table's columns at once,
// then closes the frame on a later event-loop turn. The QPointer skips the close if the frame is
// gone by then.
void TTableForm::TableGone()
{
    released_ = true;
    table_ = nullptr;
    model_->Forget();
    combos_.clear();
    buttons_.clear();
    QPointer<QWidget> frame(Frame());
    QTimer::singleShot(0, this, [frame] {
        if (frame)
            frame->close();
    });
}

void TTableForm::CaptionChanged()
{
    if (table_)
        setWindowTitle(Q(table_->WindowCaption()));
}

// An empty or unloadable source leaves a null pixmap, which hides the image.
void TTableForm::UpdatePicture()
{
    QPixmap picture;
    if (table_ && !table_->HelpPicture().empty()) {
        const std::string& source = table_->HelpPicture();
        // The picture's bytes, or the path of an image file or resource.
        if (!picture.loadFromData(reinterpret_cast<const uchar*>(source.data()), static_cast<uint>(source.size())))
            picture.load(Q(source));
    }
    imgHelp_->setPixmap(picture);
    imgHelp_->setVisible(!picture.isNull());
}

// The picture's height changes the window's height, so the layout runs again.
void TTableForm::PictureChanged()
{
    UpdatePicture();
    Layout();
}

// Only a resize by the user starts a snap: resizes during Layout, to the laid-out size, or of an
// embedded form are ignored. Each new one restarts the timer.
void TTableForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!shown_ || layingOut_ > 0 || size() == laidOutSize_ || mode_ == TWindowMode::Embedded)
        return;
    snapTimer_.start();
}

// Infers the dragged edges by comparing the frame with its geometry after the last layout or snap.
// A changed left and bottom give BottomLeft; a width change with the left edge fixed gives Right.
void TTableForm::SnapAfterResize()
{
    if (!table_ || size() == laidOutSize_)
        return;
    const QRect now = Frame()->geometry();
    const QRect before = laidOutFrame_;
    const bool left = now.left() != before.left();
    const bool top = now.top() != before.top();
    const bool right = now.right() != before.right();
    const bool bottom = now.bottom() != before.bottom();
    TSizingEdge edge = TSizingEdge::BottomRight;
    if (top)
        edge = left ? TSizingEdge::TopLeft : right ? TSizingEdge::TopRight : TSizingEdge::Top;
    else if (bottom)
        edge = left ? TSizingEdge::BottomLeft : right ? TSizingEdge::BottomRight : TSizingEdge::Bottom;
    else
        edge = left ? TSizingEdge::Left : TSizingEdge::Right;
    SnapToSize(now.width(), now.height(), edge);
}

// Lets SnapTableWindow choose how many whole columns and rows fit the proposed frame size, applies
// that choice through Layout, scrolls to the chosen first row and column, and moves the frame so
// the edges not dragged stay where they were.
void TTableForm::SnapToSize(int width, int height, TSizingEdge edge)
{
    if (!table_ || !shown_)
        return;
    components::Check<Exception>(model_->columnCount() + 1 >= 2, "There must be at least 2 columns in grid");
    QWidget* frame = Frame();
    const QRect proposed(frame->pos(), QSize(width, height));
    components::TTableSnapInput in;
    // The frame's extra size, such as an MDI subwindow's title bar and borders; 0 for a top-level
    // form, whose frame is the form itself.
    in.FrameWidth = frame->width() - this->width();
    in.FrameHeight = frame->height() - this->height();
    in.Margin = Margin();
    in.GridFrame = 2 * grid_->frameWidth();
    in.ButtonRowWidth = btnDel_->geometry().right() + 1 - btnAdd_->geometry().left();
    in.ButtonsVisible = !btnAdd_->isHidden();
    in.ButtonHeight = btnAdd_->height();
    in.LabelHeight = lblComments_->isHidden() ? 0 : lblComments_->height();
    in.ImageHeight = imgHelp_->isHidden() ? 0 : imgHelp_->height();
    // Column 0 of the snap input is the row-number column, marked fixed, so column indices are
    // shifted by one going in and coming back.
    in.ColumnExtents.push_back(grid_->verticalHeader()->width());
    for (int k = 0; k < model_->columnCount(); ++k)
        in.ColumnExtents.push_back(grid_->columnWidth(k));
    in.FixedColumns = 1;
    in.LeftColumn = LeftColumn() + 1;
    in.VisibleColumns = visibleCols_;
    in.RowExtent = RowExtent();
    in.HeaderRows = headerRows_;
    in.DataRows = table_->RowCount();
    in.TopRow = TopDataRow();
    in.VisibleRows = visibleRows_;
    in.VScrollWidth = grid_->verticalScrollBar()->sizeHint().width();
    in.HScrollHeight = grid_->horizontalScrollBar()->sizeHint().height();
    in.Edge = edge;
    in.ProposedWidth = width;
    in.ProposedHeight = height;
    const components::TTableSnap snap = components::SnapTableWindow(in);
    const components::TTableSnapLayout& best = snap.Best();

    visibleCols_ = std::max(1, best.VisibleColumns);
    visibleRows_ = std::max(1, best.VisibleRows);
    Layout();
    // Scrolling comes after Layout, which sets the scroll bar policies for the new visible area.
    grid_->horizontalScrollBar()->setValue(best.LeftColumn - 1);
    grid_->verticalScrollBar()->setValue(best.TopRow);
    // The dragged edges move; the others stay where they were.
    const components::TWindowRect rect = components::SnapRect(
        {proposed.left(), proposed.top(), proposed.left() + width, proposed.top() + height}, edge,
        frame->width(), frame->height());
    // Only dragging a left or top edge moves the frame; for Right, Bottom and BottomRight the
    // top-left corner stays put.
    if (edge == TSizingEdge::Left || edge == TSizingEdge::TopLeft || edge == TSizingEdge::BottomLeft ||
        edge == TSizingEdge::Top || edge == TSizingEdge::TopRight)
        frame->move(rect.Left, rect.Top);
    // The next snap compares against this geometry.
    laidOutFrame_ = frame->geometry();
}

namespace {

// The control of a row among the controls allocated for a column.
template <class Control>
Control* ControlOfRow(const TGridTable* table, const std::map<int, std::vector<Control*>>& controls, int column,
                      int row)
{
    // Maps a visible column to its table index to find its widgets, then returns the widget whose
    // control's Tag is the asked row. It gives null for a column out of range, a column without
    // widgets or a row with no control in view.
    if (!table || column < 0 || column >= table->VisibleColumnCount())
        return nullptr;
    const TColumn& target = table->VisibleColumn(column);
    const auto found = controls.find(table->IndexOfColumn(&target));
    if (found == controls.end())
        return nullptr;
    for (int i = 0; i < target.ControlCount() && i < static_cast<int>(found->second.size()); ++i)
        if (target.Controls(i).Tag == row)
            return found->second[static_cast<std::size_t>(i)];
    return nullptr;
}

} // namespace

// The combo over the cell, or null; column is a visible index and row a data row.
QComboBox* TTableForm::ComboAt(int column, int row) const
{
    return ControlOfRow(table_, combos_, column, row);
}

// The button over the cell, or null; column is a visible index and row a data row.
QPushButton* TTableForm::ButtonAt(int column, int row) const
{
    return ControlOfRow(table_, buttons_, column, row);
}

// ---------------------------------------------------------------------------

void InstallTableForms(components::TGridRegistry& registry, QMdiArea* mdiArea)
{
    // Held in a QPointer, so once the MDI area is deleted the factory creates top-level windows
    // instead of MDI children.
    QPointer<QMdiArea> area(mdiArea);
    // Creates an embedded form when the table names a parent, an MDI child when an area is still
    // there, and otherwise a top-level window.
    registry.WindowFactory = [area](TGridTable& table, TWindowMode mode) -> components::TTableWindow* {
        if (mode == TWindowMode::Embedded && table.FormParent) {
            // FormParent is kept as a const void pointer and taken here as the parent widget.
            auto* parent = static_cast<QWidget*>(const_cast<void*>(table.FormParent));
            auto* form = new TTableForm(table, mode, parent);
            // Qt::Widget makes the form a plain child of its parent, with no frame of its own.
            form->setWindowFlags(Qt::Widget);
            form->move(0, 0);
            return form;
        }
        if (mode == TWindowMode::MdiChild && area) {
            auto* form = new TTableForm(table, mode);
            // The subwindow gets a title, system menu, minimise and close buttons, but no maximise
            // button.
            QMdiSubWindow* sub = area->addSubWindow(
                form, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // changeEvent reacts only for a top-level form, so a subwindow losing the active state
            // calls FormDeactivate instead, queued until the state change is over.
            QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form,
                             [form](Qt::WindowStates before, Qt::WindowStates now) {
                                 if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
                                     QMetaObject::invokeMethod(form, [form] { form->FormDeactivate(); },
                                                               Qt::QueuedConnection);
                             });
            return form;
        }
        // A window of its own; a modal one stays above the active window.
        auto* form = new TTableForm(table, mode, mode == TWindowMode::Modal ? QApplication::activeWindow() : nullptr);
        form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // Application modal, so Show's event loop is the only way the user can go on.
        if (mode == TWindowMode::Modal)
            form->setWindowModality(Qt::ApplicationModal);
        return form;
    };
}

} // namespace korva::widgets
