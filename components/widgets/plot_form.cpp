/*
 * An MDI child window that shows one graph plot. A canvas draws it, a legend list floats on the
 * canvas, and a Plot menu changes how it is drawn, prints it or saves it as a bitmap. The form
 * keeps a pointer to the plot and a view state, view_, holding the legend entries, the current
 * range, the layout and the legend's place. Every handler checks plot_ first, because ReleasePlot
 * clears it when the window closes. Relayout recomputes the screen layout and keeps the legend
 * inside the canvas; painting, printing and bitmap saving all go through PaintPlot, the last two
 * on a copy of view_ with a layout of their own.
 */
#include "plot_form.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QActionGroup>
#include <QBuffer>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "atomic_file.h"
#include "exceptions.h"
#include "plot_dialog_models.h"
#include "plot_dialogs.h"
#include "print_job.h"
#include "ui_services.h"

namespace korva::widgets {

using namespace components;

namespace {

// Printing with margins that leave the paper less than an inch each way.
constexpr const char* kNoPrintableArea =
    "The margins leave less than 1 inch each way to print on this paper: the plot was not printed.\r"
    "Please make the margins smaller in Page Setup.";

// The legend list's font at 96 pixels per inch.
constexpr int kLegendFontPixels = 15;
// The legend list's font size in points, which the plot takes on.
constexpr int kLegendFontPoints = 11;

TPixelPoint PixelOf(const QMouseEvent* event)
{
    // The mouse position in canvas pixels, rounded from Qt's floating-point position.
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}

TMouseButton ButtonOf(const QMouseEvent* event)
{
    // The middle button and any extra buttons map to Other, which the zoom logic receives as
    // neither left nor right.
    switch (event->button()) {
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    default: return TMouseButton::Other;
    }
}

class PlotCanvas : public QWidget {
public:
    PlotCanvas(TPlotForm& form, QWidget* parent) : QWidget(parent), form_(form)
    {
        // Qt does not erase the background before a paint, so the painting has to cover the whole
        // area itself, as the white fill does once the plot is released.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Moves arrive with no button held, so the title readout follows the pointer at all times.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        form_.PaintCanvas(painter);
    }
    // A canvas resize keeps the legend where it stands. Only the first layout and some menu
    // changes anchor it to the plot anew.
    void resizeEvent(QResizeEvent*) override { form_.Relayout(false); }
    void mousePressEvent(QMouseEvent* event) override { form_.CanvasMousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { form_.CanvasMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { form_.CanvasMouseRelease(event); }

private:
    TPlotForm& form_;
};

// Draws an entry white-filled in the colour of its curve, 4 pixels in.
class LegendDelegate : public QStyledItemDelegate {
public:
    // Parented to the legend, so Qt deletes the delegate together with it.
    explicit LegendDelegate(TPlotLegend& legend) : QStyledItemDelegate(&legend), legend_(legend) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        // The colour is chosen by row, so entry n always takes plot colour n.
        const std::uint32_t rgb = PlotColor(index.row());
        painter->setPen(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        painter->setFont(legend_.font());
        // Drawn 4 pixels in from the left and centred vertically; EntryText supplies the
        // visibility star.
        painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          legend_.EntryText(index.row()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Qt's width, but the legend's own item height, so the rows match the height that
        // SizeLegend sized the box for.
        return {QStyledItemDelegate::sizeHint(option, index).width(), legend_.ItemHeight()};
    }

private:
    TPlotLegend& legend_;
};

} // namespace

TPlotLegend::TPlotLegend(TPlotForm& form, QWidget* parent) : QListWidget(parent), form_(form)
{
    // A 15-pixel font at weight 400; SetupLegend later resizes it for the chosen font factor.
    setFont(RotatedFont(kLegendFontPixels, 400, 10));
    setItemDelegate(new LegendDelegate(*this));
    setUniformItemSizes(true);
    // The scrollbars never show, and updateGeometries also pins their ranges to 0, so the entries
    // cannot be scrolled out of the fixed-size box.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain one-pixel box, so that the entries' height plus 3 holds them
    // (a sunken box takes two pixels a side and cut off the last pixel row).
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void TPlotLegend::updateGeometries()
{
    QListWidget::updateGeometries();
    // Run after the base class, which sets the ranges again on every layout.
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
}

QString TPlotLegend::EntryText(int row) const
{
    const auto& legend = form_.View().Legend;
    // Rows outside the entries, such as -1, give empty text.
    if (row < 0 || row >= static_cast<int>(legend.size()))
        return {};
    QString text = QString::fromStdString(legend[static_cast<std::size_t>(row)].Text);
    const TGraphPlot* plot = form_.Plot();
    const TLine* line = plot ? plot->FindLine(legend[static_cast<std::size_t>(row)].LineIndex) : nullptr;
    // A trailing " *" marks a line that is drawn. SizeLegend measures every entry with the star,
    // so the box is wide enough either way.
    if (line && line->Visible)
        text += QStringLiteral(" *");
    return text;
}

QPoint TPlotLegend::InLegend(const QMouseEvent* event) const
{
    // Event positions are in viewport coordinates. The drag arithmetic needs them relative to the
    // list's frame, which the border shifts.
    return viewport()->mapTo(this, event->position().toPoint());
}

void TPlotLegend::mousePressEvent(QMouseEvent* event)
{
    // Only the left button drags. Other presses are dropped, and since the base class never sees a
    // press, no item is ever selected.
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    // The grab point stays fixed through the drag, so the legend keeps the same spot under the
    // pointer.
    grab_ = InLegend(event);
}

void TPlotLegend::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint mouse = InLegend(event);
    const QWidget* canvas = parentWidget();
    // DraggedLegend takes the current top-left, the pointer, the grab point and the sizes of
    // legend and canvas. The result goes through MoveLegend, so view_ records the new place too.
    form_.MoveLegend(DraggedLegend({x(), y()}, {mouse.x(), mouse.y()}, {grab_.x(), grab_.y()}, width(), height(),
                                   canvas->width(), canvas->height()));
}

void TPlotLegend::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void TPlotLegend::mouseDoubleClickEvent(QMouseEvent* event)
{
    TGraphPlot* plot = form_.Plot();
    const int row = indexAt(event->position().toPoint()).row();
    // indexAt gives row -1 away from the items. ToggleEntryLine reports whether a line changed,
    // and only then is anything redrawn.
    if (plot && ToggleEntryLine(*plot, form_.View(), row))
        form_.LinesChanged();
}

TPlotForm::TPlotForm(TGraphPlot& plot, QWidget* parent) : QMdiSubWindow(parent), plot_(&plot)
{
    // Qt deletes the form once a close is accepted. closeEvent releases the plot first, so the
    // ReleasePlot in the destructor then finds nothing to do.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PlotForm"));

    view_ = OpenPlotView(plot);
    // The plot's legend font is set to 11 points each time a window opens on it.
    plot.LegendFont = kLegendFontPoints;
    // One inch each side until the page setup says otherwise.
    pageSetup_.Setup().SetOptions({poDefaultMinMargins, poThousandthsOfInches});
    pageSetup_.Setup().SetMargins({1000, 1000, 1000, 1000});

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    menuBar_ = new QMenuBar(body);
    canvas_ = new PlotCanvas(*this, body);
    canvas_->setFont(RotatedFont(BaseFontHeight(96), 400, 10));
    column->addWidget(menuBar_);
    column->addWidget(canvas_, 1);
    setWidget(body);
    // The rubber band is a child of the canvas, so its rectangle uses the same canvas pixels that
    // PixelOf gives.
    band_ = new QRubberBand(QRubberBand::Rectangle, canvas_);
    // The menu is built before the legend is made, and SetLegendEntries runs after both, since it
    // fills the line items of plotMenu_ and sizes the legend.
    BuildMenu();

    legend_ = new TPlotLegend(*this, canvas_);
    SetLegendEntries(view_.Legend);
    // Hidden when the plot has no lines, even when ShowLegend is set.
    legend_->setVisible(plot.LineCount() > 0 && plot.ShowLegend);
    // true anchors the legend to the plot area on the first layout.
    Relayout(true);
}

TPlotForm::~TPlotForm()
{
    ReleasePlot();
}

void TPlotForm::ReleasePlot()
{
    if (TGraphPlot* plot = plot_) {
        // Cleared before WindowClosed, so the plot is told only once: a later call, from the
        // destructor for example, sees null and returns.
        plot_ = nullptr;
        plot->WindowClosed(this);
    }
}

void TPlotForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // The base class decides. A refused close leaves the plot attached and the window open.
    if (event->isAccepted())
        ReleasePlot(); // frees itself (delete on close); the plot builds a new window next time
}

void TPlotForm::ShowWindow()
{
    // The first show sets a normal geometry of three quarters of the MDI viewport, at least 320 by
    // 240, before maximizing. A viewport of 1200 by 800 gives 900 by 600, the size the window
    // returns to when restored.
    if (!shown_) {
        shown_ = true;
        // The window opens maximized; restored (by its button, or when the
        // area maximizes another child) it keeps a size a plot can be read at.
        if (QMdiArea* area = mdiArea()) {
            const QSize room = area->viewport()->size();
            setGeometry(0, 0, std::max(room.width() * 3 / 4, 320), std::max(room.height() * 3 / 4, 240));
        }
        showMaximized();
    } else if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    // Every call ends with the window active and on top, whichever branch ran.
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    raise();
}

void TPlotForm::SetLegendEntries(std::vector<TLegendEntry> entries)
{
    view_.Legend = std::move(entries);
    // The list items only supply rows. The delegate paints each row's text from view_.Legend
    // through EntryText.
    legend_->clear();
    for (const TLegendEntry& entry : view_.Legend)
        legend_->addItem(QString::fromStdString(entry.Text));
    // The menu's line items and the legend's size follow the entries, so all three change
    // together.
    RebuildLineItems();
    SizeLegend();
    canvas_->update();
}

void TPlotForm::SizeLegend()
{
    const QFontMetrics metrics(legend_->font());
    int widest = 0;
    for (const TLegendEntry& entry : view_.Legend)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(entry.Text) + QStringLiteral(" *")));
    // LegendListSize turns the entry count, item height, widest text and horizontal DPI into the
    // size of the box.
    const TPixelSize size = LegendListSize(legend_->count(), legend_->ItemHeight(), widest, canvas_->logicalDpiX());
    legend_->resize(size.Width, size.Height);
}

void TPlotForm::Relayout(bool anchorLegend)
{
    // It can run from a canvas resize after the plot has been released.
    if (!plot_)
        return;
    const int pixelsX = canvas_->logicalDpiX();
    const int pixelsY = canvas_->logicalDpiY();
    // The screen layout uses neither bitmap mode nor the legend box; only printing and saving set
    // them.
    view_.ToBitmap = false;
    view_.WithLegendBox = false;
    // The label font height: the base height for the vertical DPI, scaled by the plot's font
    // factor.
    const int h = ScaledFontHeight(BaseFontHeight(pixelsY), plot_->SizeFont);
    // FittedLayout gets the range, the canvas as the measuring device and a lambda that makes a
    // screen layout for a given label room.
    view_.Layout = FittedLayout(*plot_, view_.CurrentRange, canvas_, [&](const TLabelRoom& room) {
        return ScreenLayout(*plot_, canvas_->width(), canvas_->height(), pixelsX, pixelsY, h, room);
    });
    // The legend is anchored anew when the caller asks or while anchorLegend_ is set, and
    // PaintCanvas clears that flag at the first paint.
    if (anchorLegend || anchorLegend_) {
        const TPixelPoint at = AnchoredLegend(view_.Layout.Plot, legend_->width(), legend_->height());
        legend_->move(at.X, at.Y);
    }
    // Applied after any anchoring, so even an anchored legend ends inside the canvas, and through
    // MoveLegend view_ records its final place.
    KeepLegendInside();
    canvas_->update();
}

void TPlotForm::KeepLegendInside()
{
    MoveLegend(LegendInside({legend_->x(), legend_->y()}, legend_->width(), legend_->height(), canvas_->width(),
                            canvas_->height()));
}

void TPlotForm::MoveLegend(TPixelPoint at)
{
    legend_->move(at.X, at.Y);
    view_.LegendLeft = at.X;
    view_.LegendTop = at.Y;
    // The legend's place is stored together with the window size it was set at.
    view_.WindowWidth = width();
    view_.WindowHeight = height();
}

void TPlotForm::SetClientSize(int width, int height)
{
    // Restored first, since the size asked for is that of a normal window.
    if (isMaximized() || isMinimized())
        showNormal();
    // The window changes by the difference, so frame, menu bar and borders keep their sizes: a
    // window of 800 by 600 with a canvas of 780 by 550, asked for 640 by 480, becomes 660 by 530.
    resize(size() - canvas_->size() + QSize(width, height));
    // Activating the layout at once gives the canvas its new size before the call returns.
    if (layout())
        layout()->activate();
}

void TPlotForm::PaintCanvas(QPainter& painter)
{
    if (!plot_) {
        // After release there is nothing to draw, and white covers the opaque canvas.
        painter.fillRect(canvas_->rect(), Qt::white);
        return;
    }
    // The first paint ends the anchoring, so later resizes keep the legend where it stands.
    anchorLegend_ = false;
    lastPaint_ = PaintPlot(painter, *plot_, view_);
}

void TPlotForm::CanvasMousePress(QMouseEvent* event)
{
    if (!plot_)
        return;
    // Press reports whether it changed the view, and a changed view needs a new layout.
    if (zoom_.Press(ButtonOf(event), PixelOf(event), *plot_, view_))
        Relayout(false); // the labels of the new range may need other room
    // A press that starts a zoom shows the band at the pointer with zero size, and moves then
    // stretch it.
    if (zoom_.Zooming()) {
        band_->setGeometry(QRect(event->position().toPoint(), QSize()));
        band_->show();
    }
}

void TPlotForm::CanvasMouseMove(QMouseEvent* event)
{
    if (!plot_)
        return;
    // The window title serves as the readout of the point under the pointer.
    setWindowTitle(QString::fromStdString(ReadoutCaption(*plot_, view_, PixelOf(event))));
    // Move returns a rectangle only while a zoom is in progress.
    if (const auto band = zoom_.Move(PixelOf(event), view_))
        band_->setGeometry(QRect(QPoint(band->Left, band->Top), QPoint(band->Right, band->Bottom)));
}

void TPlotForm::CanvasMouseRelease(QMouseEvent* event)
{
    if (!plot_)
        return;
    const bool zoomed = zoom_.Release(ButtonOf(event), PixelOf(event), *plot_, view_);
    // The band hides as soon as no zoom is in progress, whether or not the range changed.
    if (!zoom_.Zooming())
        band_->hide();
    if (zoomed)
        Relayout(false);
}

void TPlotForm::LinesChanged()
{
    canvas_->update();
    legend_->viewport()->update();
}

namespace {

// A submenu of choices by Tag; a click calls `click` with the Tag.
QMenu* AddChoices(QMenu* menu, const char* caption, const auto& choices, TPlotForm* form, void (TPlotForm::*click)(int),
                  std::vector<QAction*>* items = nullptr)
{
    QMenu* sub = menu->addMenu(QString::fromLatin1(caption));
    for (const TMenuChoice& choice : choices) {
        // An entry captioned "-" becomes a separator with no action. Every other entry's Tag goes
        // both into the lambda and into the action's data, which UpdatePlotMenu compares with the
        // checked marker count.
        if (std::string_view(choice.Caption) == "-") {
            sub->addSeparator();
            continue;
        }
        QAction* action = sub->addAction(QString::fromLatin1(choice.Caption));
        const int tag = choice.Tag;
        action->setData(tag);
        // form is the context object, so the connection ends together with the form.
        QObject::connect(action, &QAction::triggered, form, [form, click, tag] { (form->*click)(tag); });
        if (items)
            items->push_back(action);
    }
    return sub;
}

} // namespace

void TPlotForm::BuildMenu()
{
    plotMenu_ = menuBar_->addMenu(QString::fromLatin1(kPlotMenuCaption));
    // fixedItems_ and the captions table are both indexed by the pm constants, so the two must
    // list the items in the same order.
    for (int item = 0; item < kPlotMenuFixedItems; ++item) {
        const char* caption = kPlotMenuCaptions[static_cast<std::size_t>(item)];
        QAction* action = nullptr;
        switch (item) {
        case pmShowMarkers:
            action = AddChoices(plotMenu_, caption, kMarkerChoices, this, &TPlotForm::MarkersClick, &markerItems_)
                         ->menuAction();
            break;
        case pmFontSize:
            action = AddChoices(plotMenu_, caption, kFontSizeChoices, this, &TPlotForm::FontSizeClick)->menuAction();
            break;
        case pmLineWidth:
            action = AddChoices(plotMenu_, caption, kLineWidthChoices, this, &TPlotForm::LineWidthClick)->menuAction();
            break;
        case pmSeparator1:
        case pmSeparator2: action = plotMenu_->addSeparator(); break;
        default: action = plotMenu_->addAction(QString::fromLatin1(caption)); break;
        }
        fixedItems_[static_cast<std::size_t>(item)] = action;
    }
    // Only these three are checkable toggles; the other fixed items run commands or open submenus.
    for (const TPlotMenuItem item : {pmShowLegend, pmShowSoilLayer, pmShowWallGeometry})
        fixedItems_[item]->setCheckable(true);
    // The markers are radio items; none is checked for a count the menu lacks.
    auto* markers = new QActionGroup(this);
    markers->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* action : markerItems_) {
        action->setCheckable(true);
        markers->addAction(action);
    }
    // Connects a fixed item to a member function that takes no argument.
    const auto on = [this](TPlotMenuItem item, auto handler) {
        connect(fixedItems_[item], &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(pmShowLegend, &TPlotForm::ShowLegendClick);
    on(pmShowSoilLayer, &TPlotForm::ShowLayersClick);
    on(pmShowWallGeometry, &TPlotForm::ShowWallClick);
    on(pmGraphTitle, &TPlotForm::GraphTitleClick);
    on(pmEditLegend, &TPlotForm::EditLegendClick);
    on(pmActiveCurves, &TPlotForm::ActiveCurvesClick);
    on(pmPrint, &TPlotForm::PrintClick);
    on(pmPageSetup, &TPlotForm::PageSetupClick);
    on(pmSaveToDisk, &TPlotForm::SaveToDiskClick);
    // Visibility and check marks are refreshed each time the menu opens, not when the plot
    // changes.
    connect(plotMenu_, &QMenu::aboutToShow, this, &TPlotForm::UpdatePlotMenu);

    // Ctrl+Z opens the Plot menu below its title in the menu bar, and the context keeps the
    // shortcut to this window and its children.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        const QRect title = menuBar_->actionGeometry(plotMenu_->menuAction());
        plotMenu_->popup(menuBar_->mapToGlobal(title.bottomLeft()));
    });
}

void TPlotForm::RebuildLineItems()
{
    // The old line items are removed and deleted before new ones are added, so repeated calls do
    // not pile up actions.
    for (QAction* action : lineItems_) {
        plotMenu_->removeAction(action);
        delete action;
    }
    lineItems_.clear();
    for (const TLegendEntry& entry : view_.Legend) {
        QAction* action = plotMenu_->addAction(QString::fromStdString(entry.Text));
        action->setCheckable(true);
        // The check mark shows whether the line is visible; a missing plot or line leaves it
        // unchecked.
        const TLine* line = plot_ ? plot_->FindLine(entry.LineIndex) : nullptr;
        action->setChecked(line && line->Visible);
        const int lineIndex = entry.LineIndex;
        action->setData(lineIndex);
        // The lambda carries the line index, not the row, so a click reaches its own line whatever
        // order the entries are in.
        connect(action, &QAction::triggered, this, [this, lineIndex] { LineMenuClick(lineIndex); });
        lineItems_.push_back(action);
    }
}

void TPlotForm::UpdatePlotMenu()
{
    if (!plot_)
        return;
    const TPlotMenuState state = PlotMenuState(*plot_, view_);
    fixedItems_[pmShowLegend]->setVisible(state.LegendVisible);
    fixedItems_[pmShowLegend]->setChecked(state.LegendChecked);
    fixedItems_[pmShowSoilLayer]->setVisible(state.LayersVisible);
    fixedItems_[pmShowSoilLayer]->setChecked(state.LayersChecked);
    fixedItems_[pmShowWallGeometry]->setVisible(state.WallVisible);
    fixedItems_[pmShowWallGeometry]->setEnabled(state.WallEnabled);
    fixedItems_[pmShowWallGeometry]->setChecked(state.WallChecked);
    fixedItems_[pmFontSize]->setVisible(state.FontWidthVisible);
    fixedItems_[pmLineWidth]->setVisible(state.FontWidthVisible);
    for (QAction* action : markerItems_)
        action->setChecked(action->data().toInt() == state.MarkersChecked);
    // Matched by position, and extra entries on either side are left alone.
    for (std::size_t i = 0; i < lineItems_.size() && i < state.LineChecked.size(); ++i)
        lineItems_[i]->setChecked(state.LineChecked[i]);
}

void TPlotForm::ShowLegendClick()
{
    if (!plot_)
        return;
    plot_->ShowLegend = !plot_->ShowLegend;
    // Only visibility changes: the legend is neither anchored anew nor laid out again.
    legend_->setVisible(plot_->ShowLegend);
}

void TPlotForm::ShowLayersClick()
{
    if (!plot_)
        return;
    plot_->ShowLayers = !plot_->ShowLayers;
    // Soil layers change the plot area, so the legend is anchored to it anew.
    Relayout(true);
}

void TPlotForm::ShowWallClick()
{
    if (!plot_)
        return;
    plot_->ShowWall = !plot_->ShowWall;
    Relayout(true);
}

void TPlotForm::MarkersClick(int tag)
{
    if (!plot_)
        return;
    plot_->Markers = tag;
    canvas_->update();
}

void TPlotForm::FontSizeClick(int tag)
{
    if (!plot_)
        return;
    plot_->SizeFont = tag;
    // The legend font follows the font factor, and the layout then anchors the legend at its new
    // size.
    SetupLegend(tag);
    Relayout(true);
}

void TPlotForm::LineWidthClick(int tag)
{
    if (!plot_)
        return;
    plot_->WidthLine = tag;
    canvas_->update();
}

void TPlotForm::SetupLegend(int factor)
{
    if (!plot_)
        return;
    // LegendFontFor gives the points and the item height for the factor and the plot's legend
    // font. The points are turned into pixels at the canvas's vertical DPI, at least 1.
    const TLegendFont font = LegendFontFor(factor, plot_->LegendFont);
    QFont legendFont = legend_->font();
    legendFont.setPixelSize(std::max(1, PointsToPixels(font.Points, canvas_->logicalDpiY())));
    legend_->setFont(legendFont);
    legend_->SetItemHeight(std::max(1, font.ItemHeight));
    // The items are laid out again at the new height before SizeLegend measures them.
    legend_->doItemsLayout();
    SizeLegend();
}

void TPlotForm::GraphTitleClick()
{
    if (!plot_)
        return;
    TfrmGraphCaption dialog(this, *plot_);
    RunDialog(dialog);
    // However the dialog was closed.
    ApplyGraphCaption(*plot_, dialog.Text(), dialog.OnTop());
    Relayout(false);
}

void TPlotForm::EditLegendClick()
{
    if (!plot_)
        return;
    TfrmLineNames dialog(this, *plot_);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // Only an accepted dialog changes the plot. ApplyLegendNames updates view_.Legend, and the
    // legend and the menu are rebuilt from it.
    ApplyLegendNames(*plot_, view_, dialog.Names().Names());
    SetLegendEntries(view_.Legend);
}

void TPlotForm::ActiveCurvesClick()
{
    if (!plot_)
        return;
    TfrmActiveLines dialog(this, *plot_);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // As with the legend names, only an accepted dialog applies the rows, and the entries are
    // rebuilt from view_.Legend.
    ApplyActiveCurves(*plot_, view_, dialog.Rows());
    SetLegendEntries(view_.Legend);
}

void TPlotForm::LineMenuClick(int lineIndex)
{
    TLine* line = plot_ ? plot_->FindLine(lineIndex) : nullptr;
    if (!line)
        return;
    // Only this one line flips; LinesChanged redraws the canvas and the legend's star.
    line->Visible = !line->Visible;
    LinesChanged();
}

bool TPlotForm::PageSetupClick()
{
    return pageSetup_.Execute(this);
}

TPlotPrint TPlotForm::PrintClick()
{
    TPlotPrint result;
    if (!plot_)
        return result;
    const std::unique_ptr<QPrinter> printer =
        Ui().Printers->ChoosePrinter(plot_->Caption, DocumentFolder ? DocumentFolder() : std::string());
    if (!printer)
        return result;
    printer->setDocName(QString::fromStdString(plot_->Caption));
    TPrintJob job(*printer);
    QPagedPaintDevice& device = job.Device();
    const int pixelsX = device.logicalDpiX();
    const int pixelsY = device.logicalDpiY();
    // The printable area's offsets from the paper's edges: the painter's
    // origin lies there.
    const QPageLayout page = device.pageLayout();
    const QRect printable = page.paintRectPixels(job.Resolution());
    const QRect paper = page.fullRectPixels(job.Resolution());
    // With an unprintable edge of a quarter inch at 600 DPI, both offsets are 150.
    const int offsetX = printable.left() - paper.left();
    const int offsetY = printable.top() - paper.top();

    // The window's own view stays as it is: the page is drawn from a copy.
    TPlotView printed = view_;
    printed.ToBitmap = false;
    printed.WithLegendBox = true;
    // The margins are in thousandths of an inch, and PrintClientRect turns them into device pixels
    // measured from the painter's origin at the printable area.
    const TPixelRect client = PrintClientRect(pageSetup_.Setup().MarginsInThousandthsOfInch(), pixelsX, pixelsY,
                                              offsetX, offsetY, device.width(), device.height());
    // Margins that leave less than an inch each way on the paper chosen: no
    // blank page, but a message.
    if (client.Width() < pixelsX || client.Height() < pixelsY) {
        Ui().Messages->Information(kNoPrintableArea);
        return result;
    }
    QPainter painter;
    // A painter that cannot start draws nothing, so the user is told and nothing else happens.
    if (!painter.begin(&device)) {
        Ui().Messages->Information("The plot could not be printed.");
        return result;
    }
    const int h = ScaledFontHeight(BaseFontHeight(pixelsY), plot_->SizeFont);
    printed.Layout = FittedLayout(*plot_, printed.CurrentRange, &device, [&](const TLabelRoom& room) {
        return PrintLayout(*plot_, client, pixelsX, pixelsY, h, room);
    });
    result.Paint = PaintPlot(painter, *plot_, printed);
    // The page is complete when the painter ends; a PDF file is written then.
    const std::string failure = painter.end() ? job.Finish() : std::string("The plot could not be printed.");
    result.Printed = failure.empty();
    // A printed plot is always one page.
    result.Pages = result.Printed ? 1 : 0;
    result.Layout = printed.Layout;
    result.PrintableOrigin = {offsetX, offsetY};
    if (!result.Printed)
        Ui().Messages->Information(failure);
    canvas_->update();
    return result;
}

void TPlotForm::ShowBitmapFailure(const std::string& text)
{
    Ui().Messages->Information(text);
}

TPlotBitmap TPlotForm::SaveToDiskClick()
{
    TPlotBitmap result;
    if (!plot_)
        return result;
    TFileDialogOptions options;
    options.Filters = {"Bitmap (*.bmp)"};
    if (DocumentFolder)
        options.InitialDir = DocumentFolder();
    options.DefaultExtension = "bmp";
    // The chooser asks before overwriting, so ReplaceFile below replaces an existing file without
    // asking again.
    options.OverwritePrompt = true;
    const auto chosen = Ui().Files->Save(options);
    if (!chosen)
        return result;

    std::optional<TBitmapSize> size;
    {
        TdlgFormat dialog(this);
        const int answer = RunDialog(dialog);
        // kDialogAbort means Save Attributes produced no size. It is reported as not enough
        // memory, like an image that could not be made.
        if (answer == kDialogAbort) {
            ShowBitmapFailure(kNotEnoughMemory);
            return result;
        }
        if (answer != QDialog::Accepted || !dialog.Size())
            return result;
        size = dialog.Size();
    }
    // Large sizes may fail here: 20 by 20 inches at 600 pixels per inch is 12000 by 12000 pixels,
    // 576 million bytes at four bytes each.
    QImage image(size->Width, size->Height, QImage::Format_RGB32);
    if (image.isNull()) {
        ShowBitmapFailure(kNotEnoughMemory);
        return result;
    }
    // Drawn at the screen's resolution on a copy of the window's view.
    TPlotView bitmap = view_;
    bitmap.ToBitmap = true;
    bitmap.WithLegendBox = true;
    const int pixelsX = canvas_->logicalDpiX();
    const int pixelsY = canvas_->logicalDpiY();
    // The label height uses the screen's DPI, not the bitmap's, so the fonts come out as they do
    // on screen.
    const int h = ScaledFontHeight(BaseFontHeight(pixelsY), plot_->SizeFont);
    bitmap.Layout = FittedLayout(*plot_, bitmap.CurrentRange, &image, [&](const TLabelRoom& room) {
        return BitmapLayout(*plot_, size->Width, size->Height, pixelsX, pixelsY, h, room);
    });
    TPlotPaint painted;
    {
        // The painter ends with its scope, before the image is encoded.
        QPainter painter(&image);
        painted = PaintPlot(painter, *plot_, bitmap);
    }
    // The file carries the resolution chosen, so that it prints at its size.
    const int dotsPerMeter =
        static_cast<int>(std::min<long long>(std::llround(size->PixelsPerInch / 0.0254), INT_MAX));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    // Made whole in memory, then saved as every file of the program is.
    QByteArray bytes;
    // The BMP is encoded in memory first, so an encoding failure leaves any existing file
    // untouched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image)) {
        ShowBitmapFailure("Cannot write file \"" + chosen->FileName + "\". " + writer.errorString().toStdString());
        return result;
    }
    try {
        // ReplaceFile reports a failure by throwing EInOutError, whose text is shown as it is.
        components::ReplaceFile(chosen->FileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const components::EInOutError& e) {
        ShowBitmapFailure(e.what());
        return result;
    }
    // The result is filled only here; every early return gives it as default-constructed.
    result.Saved = true;
    result.FileName = chosen->FileName;
    result.Width = size->Width;
    result.Height = size->Height;
    result.Layout = bitmap.Layout;
    result.Paint = std::move(painted);
    canvas_->update();
    return result;
}

std::unique_ptr<TPlotWindow> TMdiPlotHost::CreatePlotWindow(TGraphPlot& plot)
{
    auto form = std::make_unique<TPlotForm>(plot);
    // Each window gets the host's folder function, which it calls when printing or saving.
    form->DocumentFolder = documentFolder_;
    // Without an MDI area the form is made but added to no area.
    if (area_)
        area_->addSubWindow(form.get());
    return form;
}

} // namespace korva::widgets
