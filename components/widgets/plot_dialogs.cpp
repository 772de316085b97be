/*
 * Qt dialogs of a plot window: Save Attributes for a bitmap's size, Graph Caption, Legend names
 * and Active Curves. Each builds its own widgets and leaves the decisions to model objects.
 * TdlgFormat turns its entries into a bitmap size through BitmapSize, TfrmLineNames routes
 * selection and commits through names_, and TfrmActiveLines toggles rows through rows_ and redraws
 * the list texts from it. The legend and curve dialogs place their controls by hand on each
 * resize, from rectangles that layout functions compute out of the dialog's size and the controls'
 * preferred sizes. The results stay in each dialog, to be read after it closes.
 */
#include "plot_dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data_edit.h"
#include "dialog_buttons.h"
#include "entry_focus.h"
#include "ui_services.h"

namespace korva::widgets {

using namespace components;

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QColor ColorOf(std::uint32_t rgb)
{
    // Unpacks a 0xRRGGBB value: 0x1F8040 gives red 0x1F, green 0x80 and blue 0x40, and any bits
    // above the lowest 24 are dropped.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QRect ToQRect(const TPixelRect& r)
{
    // QRect takes the top-left corner plus a width and a height, which come from the rectangle's
    // Width and Height.
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

TPixelSize SizeOf(const QWidget* widget)
{
    // The preferred size, not the current one: the hand-made layouts below size controls by what
    // they need, whatever geometry they have now.
    const QSize hint = widget->sizeHint();
    return {hint.width(), hint.height()};
}

// A numeric entry of Save Attributes with its label, in a row of the grid.
TDataEdit* AddEntry(QGridLayout* grid, int row, const char* caption, const char* units, Extended min,
                    Extended initial, QWidget* owner)
{
    // Both widgets are owned by owner from the start. The grid only positions them, the label in
    // column 0 and the entry in column 1 of the row, and the grid itself is adopted when it is
    // added to the dialog's layout.
    auto* label = new QLabel(owner);
    auto* edit = new TDataEdit(owner);
    edit->SetUnits(kUnitsPlaceholders);
    edit->SetUnitsString(units);
    edit->SetCaption(caption);
    edit->SetEditLabel(label);
    edit->SetMinVal(min);
    edit->SetNumber(initial);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

// ---------------------------------------------------------------------------

TdlgFormat::TdlgFormat(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Save Attributes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons

    auto* grid = new QGridLayout;
    height_ = AddEntry(grid, 0, "&Height", "in", 2.0L, 4.0L, this);
    width_ = AddEntry(grid, 1, "&Width", "in", 2.0L, 6.0L, this);
    pixels_ = AddEntry(grid, 2, "&Pixels Per Inch", "", 10.0L, 72.0L, this);
    // Pixels per inch must be a whole number from 10 up to 2147483647, the largest 32-bit int.
    pixels_->SetIntegerOnly(true);
    pixels_->SetMaxVal(2147483647.0L);
    pixels_->SetMinVal(10.0L);
    pixels_->SetNumber(72.0L);

    // The colour depth is not offered to the file: a 24-bit bitmap is written
    // whatever is chosen here.
    auto* colors = new QGroupBox(QStringLiteral("Colors"), this);
    auto* colorsLayout = new QVBoxLayout(colors);
    for (const char* text : {"Black and White", "16 Colors", "256 Colors", "High Color (16 bit)", "True Color (24 bit)"}) {
        auto* button = new QRadioButton(QString::fromLatin1(text), colors);
        // The five buttons share the group box as their parent, so Qt makes them mutually
        // exclusive; 16 Colors starts checked.
        button->setChecked(QLatin1String(text) == QLatin1String("16 Colors"));
        colorsLayout->addWidget(button);
    }

    // OK runs OkClick instead of accepting at once, and OkClick closes the dialog only when all
    // three entries pass.
    const TOkCancelRow buttons = MakeOkCancelRow(this, [this] { OkClick(); });
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(colors);
    layout->addLayout(buttons.Row);
}

void TdlgFormat::OkClick()
{
    // Checked in the order height, width, pixels. The first entry that fails ends the click, and
    // the dialog stays open.
    for (TDataEdit* edit : {height_, width_, pixels_})
        if (!ValidateDataEdit(edit))
            return;
    TBitmapAttributes attributes;
    attributes.HeightInches = height_->Number();
    attributes.WidthInches = width_->Number();
    attributes.PixelsPerInch = pixels_->Number();
    size_ = BitmapSize(attributes);
    // An empty size_ ends the dialog with kDialogAbort rather than Accepted, and SaveToDiskClick
    // in plot_form.cpp reports that as not enough memory.
    done(size_ ? QDialog::Accepted : kDialogAbort);
}

// ---------------------------------------------------------------------------

TfrmGraphCaption::TfrmGraphCaption(QWidget* owner, const TGraphPlot& plot) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Graph Caption"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("Enter Graph Caption"), this);
    // The field and the radio buttons start from the plot's current title and placement.
    field_ = new QLineEdit(Q(plot.GraphTitle), this);
    label->setBuddy(field_);
    auto* location = new QGroupBox(QStringLiteral("Caption Location"), this);
    top_ = new QRadioButton(QStringLiteral("Top"), location);
    bottom_ = new QRadioButton(QStringLiteral("Bottom"), location);
    (plot.TitleOnTop ? top_ : bottom_)->setChecked(true);
    auto* locationLayout = new QHBoxLayout(location);
    locationLayout->addWidget(top_);
    locationLayout->addWidget(bottom_);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setDefault(true);
    // There is no Cancel button. The caller reads Text and OnTop back and applies them however the
    // dialog was closed, by OK or by the close box.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field_);
    layout->addWidget(location);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
}

std::string TfrmGraphCaption::Text() const
{
    return field_->text().toStdString();
}

bool TfrmGraphCaption::OnTop() const
{
    return top_->isChecked();
}

// ---------------------------------------------------------------------------

TfrmLineNames::TfrmLineNames(QWidget* owner, const TGraphPlot& plot) : QDialog(owner), names_(plot)
{
    setWindowTitle(QStringLiteral("Legend"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    label_ = new QLabel(QStringLiteral("Select line to modify:"), this);
    list_ = new QListWidget(this);
    fieldLabel_ = new QLabel(QStringLiteral("Type new legend below:"), this);
    field_ = new QLineEdit(this);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    // A white base, so that the text colour of the selected line, which SelectRow sets, shows
    // against it.
    field_->setPalette(palette);
    fieldLabel_->setBuddy(field_);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter belongs to the field (it commits the name), not to a default button.
    ok_->setAutoDefault(false);
    // Neither button takes Enter as a default, so Enter in the field only runs CommitField through
    // returnPressed.
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    for (const std::string& name : names_.Names())
        list_->addItem(Q(name));
    // Both signals are watched. Clicking the row that is already current emits no
    // currentRowChanged, and itemClicked then reloads the field from the model, dropping any text
    // that was not committed.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { SelectRow(row); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { SelectRow(list_->row(item)); });
    // Enter commits the typed name to the model; the event filter does the same when the focus
    // leaves the field.
    connect(field_, &QLineEdit::returnPressed, this, [this] { CommitField(); });
    field_->installEventFilter(this);
    // Row 0 is selected after the connections exist, so currentRowChanged fires and the field
    // opens with the first name and its colour already loaded.
    if (list_->count() > 0)
        list_->setCurrentRow(0);

    setMinimumSize(kLegendDialogMinimum.Width, kLegendDialogMinimum.Height);
    // Only the initial size. No layout is installed: resizeEvent places every control by hand.
    resize(260, 300);
}

void TfrmLineNames::SelectRow(int row)
{
    // The model is told first, so that SelectedName and SelectedColor describe the new row.
    names_.Select(row);
    field_->setText(Q(names_.SelectedName()));
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, ColorOf(names_.SelectedColor()));
    field_->setPalette(palette);
}

void TfrmLineNames::CommitField()
{
    // The model decides whether the name is taken. A refused name comes back with a message to
    // show, and in both cases it gives the text the field should hold afterwards.
    const TLegendNamesList::TCommit commit = names_.Commit(field_->text().toStdString());
    if (!commit.Message.empty())
        Ui().Messages->Information(commit.Message);
    field_->setText(Q(commit.FieldText));
    // When Selected() is outside the list, item() returns null and the list texts stay as they
    // are.
    if (QListWidgetItem* item = list_->item(names_.Selected()))
        item->setText(Q(names_.SelectedName()));
}

bool TfrmLineNames::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the field for another control stores its text as Enter does.
    // The message box of a refused name takes the focus too, which is no
    // leaving: it would say the same thing a second time.
    if (watched == field_ && event->type() == QEvent::FocusOut &&
        IsLeaving(field_, static_cast<QFocusEvent*>(event)->reason()))
        CommitField();
    // The event is always passed on, so the field still gets its own focus-out handling after the
    // commit.
    return QDialog::eventFilter(watched, event);
}

void TfrmLineNames::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen the dialog is shown on, using the frame so that the title bar counts:
    // a frame of 280 by 330 on a 1920 by 1080 screen at the origin goes to (820, 375).
    if (const QScreen* shown = screen()) {
        const QRect area = shown->geometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
}

void TfrmLineNames::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    TLegendDialogControls controls;
    // The controls' preferred sizes and the dialog's size go to LegendDialogLayout, which returns
    // one rectangle per control.
    controls.LabelHeight = label_->sizeHint().height();
    controls.FieldLabelHeight = fieldLabel_->sizeHint().height();
    controls.FieldHeight = field_->sizeHint().height();
    controls.Button = SizeOf(ok_);
    const TLegendDialogLayout layout = LegendDialogLayout({width(), height()}, controls);
    label_->setGeometry(ToQRect(layout.Label));
    list_->setGeometry(ToQRect(layout.List));
    fieldLabel_->setGeometry(ToQRect(layout.FieldLabel));
    field_->setGeometry(ToQRect(layout.Field));
    ok_->setGeometry(ToQRect(layout.Ok));
    cancel_->setGeometry(ToQRect(layout.Cancel));
}

// ---------------------------------------------------------------------------

TfrmActiveLines::TfrmActiveLines(QWidget* owner, const TGraphPlot& plot) : QDialog(owner), rows_(plot)
{
    setWindowTitle(QStringLiteral("Active Curves"));
    label_ = new QLabel(QStringLiteral("Select Curve to Active/Desactive"), this);
    active_ = new QLabel(QStringLiteral("Active :"), this);
    curve_ = new QLabel(QStringLiteral("Curve"), this);
    list_ = new QListWidget(this);
    // Extended selection: Ctrl and Shift build the set that Activate/Deactivate Selected acts on.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    toggle_ = new QPushButton(QStringLiteral("Activate/Deactivate Selected"), this);
    all_ = new QPushButton(QStringLiteral("Activate All"), this);
    none_ = new QPushButton(QStringLiteral("Deactivate All"), this);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    // No button takes Enter as a default, so Enter in the list does not close the dialog.
    for (QPushButton* button : {toggle_, all_, none_, ok_, cancel_})
        button->setAutoDefault(false);

    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        // A double-click toggles the current row, which the click has just made current.
        rows_.Toggle(list_->currentRow());
        ShowRows();
    });
    connect(toggle_, &QPushButton::clicked, this, [this] { ToggleSelected(); });
    connect(all_, &QPushButton::clicked, this, [this] {
        // The model changes first, and ShowRows then redraws every item's text from it.
        rows_.SetAll(true);
        ShowRows();
    });
    connect(none_, &QPushButton::clicked, this, [this] {
        rows_.SetAll(false);
        ShowRows();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    for (int row = 0; row < rows_.Count(); ++row)
        list_->addItem(Q(rows_.RowText(row)));
    if (list_->count() > 0)
        list_->setCurrentRow(0, QItemSelectionModel::NoUpdate); // focused, not selected

    setMinimumSize(kActiveCurvesMinimum.Width, kActiveCurvesMinimum.Height);
    resize(300, 340);
}

void TfrmActiveLines::ShowRows()
{
    // Bounded by both counts, so a list and a model of different lengths are never indexed past
    // either end.
    for (int row = 0; row < list_->count() && row < rows_.Count(); ++row)
        list_->item(row)->setText(Q(rows_.RowText(row)));
}

void TfrmActiveLines::ToggleSelected()
{
    std::vector<int> selected;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            selected.push_back(row);
    // The model gets the selected rows in list order together with the current row, and decides
    // from both what to toggle.
    rows_.ToggleSelected(selected, list_->currentRow());
    ShowRows();
}

void TfrmActiveLines::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    TActiveCurvesControls controls;
    controls.LabelHeight = label_->sizeHint().height();
    controls.Active = SizeOf(active_);
    controls.Curve = SizeOf(curve_);
    controls.ToggleSelected = SizeOf(toggle_);
    controls.ActivateAll = SizeOf(all_);
    controls.DeactivateAll = SizeOf(none_);
    controls.Button = SizeOf(ok_);
    // The same scheme as the legend dialog: preferred sizes go in, and one rectangle per control
    // comes out.
    const TActiveCurvesLayout layout = ActiveCurvesLayout({width(), height()}, controls);
    label_->setGeometry(ToQRect(layout.Label));
    active_->setGeometry(ToQRect(layout.Active));
    curve_->setGeometry(ToQRect(layout.Curve));
    list_->setGeometry(ToQRect(layout.List));
    toggle_->setGeometry(ToQRect(layout.ToggleSelected));
    all_->setGeometry(ToQRect(layout.ActivateAll));
    none_->setGeometry(ToQRect(layout.DeactivateAll));
    ok_->setGeometry(ToQRect(layout.Ok));
    cancel_->setGeometry(ToQRect(layout.Cancel));
}

} // namespace korva::widgets
