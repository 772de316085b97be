/*
 * Draws a side view of the pile geometry and prints it. TDlgSideView builds a profile from the
 * session's project and tables when it is made and on each Reload. Its canvas lays that profile
 * out for the canvas's current size on every paint, and passes the pointer's row to PointerAt,
 * which shows the depth there in the window title. Reload runs when the window is activated, and
 * inside the main window when its child window becomes the active one. Print lays out a landscape
 * page from the same profile and draws it on the chosen printer.
 */
#include "elevation_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "document_rules.h"
#include "main_window/main_form.h"
#include "print_job.h"
#include "project_session.h"
#include "ui_services.h"

namespace korva::app_widgets {

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QLine LineOf(const app::TPixelLine& line)
{
    return QLine(line.X1, line.Y1, line.X2, line.Y2);
}

// A label at its top row, or one text height lower.
void DrawLabel(QPainter& painter, const app::TPlacedLabel& label)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText takes a baseline, so ascent is added to put the text's top at top; with Top 10,
    // height 16 and ascent 12, a BelowTop label has its baseline at 38.
    const int top = label.Top + (label.BelowTop ? metrics.height() : 0);
    painter.drawText(QPoint(label.X, top + metrics.ascent()), Text(label.Text));
}

} // namespace

// The drawing area: paints the scene for its own size and reports the
// pointer's depth.
class TElevationCanvas : public QWidget {
public:
    explicit TElevationCanvas(TDlgSideView& view) : QWidget(&view), view_(view)
    {
        // Move events come without a pressed button too, so the depth in the title follows the
        // pointer.
        setMouseTracking(true);
        // paintEvent fills its whole rectangle itself, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The window opens at 648 x 460 with the Print button's row above.
    QSize sizeHint() const override { return QSize(648, 427); }
    QSize minimumSizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        // The scene is laid out anew on each paint from the profile and the canvas's present size.
        const app::TElevationScene scene = view_.Scene();
        painter.setPen(palette().color(QPalette::Text));
        for (const app::TPixelLine& line : scene.Lines)
            painter.drawLine(LineOf(line));
        for (const app::TPlacedLabel& label : scene.Labels)
            DrawLabel(painter, label);
        if (!scene.Pile.empty()) {
            QPolygon polygon;
            for (const app::TPixelPoint& point : scene.Pile)
                polygon << QPoint(point.X, point.Y);
            painter.setBrush(palette().color(QPalette::Text));
            painter.drawPolygon(polygon);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The row is in canvas coordinates, which is what the mapping built from the canvas's size
        // expects.
        view_.PointerAt(event->position().toPoint().y());
        QWidget::mouseMoveEvent(event);
    }

private:
    TDlgSideView& view_;
};

TDlgSideView::TDlgSideView(app::TProjectSession& session, QWidget* parent)
    : QWidget(parent), session_(&session)
{
    setWindowTitle(QStringLiteral("Elevation View"));
    label1_ = new QLabel(QStringLiteral("Pile Geometry"), this);
    button1_ = new QPushButton(QStringLiteral("Print"), this);
    button1_->setMinimumSize(57, 33);
    canvas_ = new TElevationCanvas(*this);
    auto* top = new QHBoxLayout;
    top->addWidget(label1_);
    top->addStretch();
    top->addWidget(button1_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(canvas_, 1);
    // 460 is the canvas's 427 plus the row with the Print button.
    resize(648, 460);
    connect(button1_, &QPushButton::clicked, this, [this] { Print(); });
    // Reload comes last because it calls update on canvas_, which must exist by then.
    Reload();
}

TDlgSideView::TDlgSideView(TMainForm& main) : TDlgSideView(main.Session())
{
    // In the main window the child window, not this widget, is activated.
    connect(main.MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // Activations of other child windows are ignored.
        if (window && window->widget() == this)
            Reload();
    });
}

QWidget* TDlgSideView::Canvas() const
{
    return canvas_;
}

bool TDlgSideView::event(QEvent* event)
{
    // A window activation reloads the profile, so it shows the project as it stands.
    if (event->type() == QEvent::WindowActivate)
        Reload();
    return QWidget::event(event);
}

void TDlgSideView::Reload()
{
    profile_ = app::BuildElevationProfile(session_->Project(), session_->Tables().D);
    canvas_->update();
}

app::TElevationMapping TDlgSideView::Mapping() const
{
    // Made for the present size every time: a window that once had no area
    // draws again as soon as it has one.
    return app::TElevationMapping(profile_.Bounds, canvas_->width(), canvas_->height());
}

app::TElevationScene TDlgSideView::Scene() const
{
    return app::LayoutElevationScene(profile_, Mapping());
}

void TDlgSideView::PointerAt(int yPixel)
{
    const app::TElevationMapping mapping = Mapping();
    // Without a depth mapping the title keeps its last text.
    if (mapping.MapsDepths())
        setWindowTitle(Text(app::DepthReadout(mapping.DepthAt(yPixel))));
}

TProfilePrint TDlgSideView::Print()
{
    TProfilePrint result;
    std::unique_ptr<QPrinter> printer = widgets::Ui().Printers->ChoosePrinter(
        app::kProfileJobTitle, app::ProjectFolder(session_->Project().FileName));
    // With no printer chosen nothing is printed and no message is shown.
    if (!printer)
        return result;
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(QString::fromLatin1(app::kProfileJobTitle));
    widgets::TPrintJob job(*printer);
    QPagedPaintDevice& device = job.Device();
    QPainter painter;
    if (!painter.begin(&device)) {
        widgets::Ui().Messages->Information("The profile could not be printed.");
        return result;
    }
    // The page is laid out in the device's own pixels for the size of its page.
    result.Page = app::LayoutProfilePage(profile_, device.width(), device.height());
    const app::TPixelRect& frame = result.Page.Frame;
    const QColor paper = palette().color(QPalette::Base);
    painter.fillRect(QRect(QPoint(frame.Left, frame.Top), QPoint(frame.Right, frame.Bottom)), paper);
    painter.setBackground(paper);
    painter.setPen(QPen(Qt::black, 12, Qt::SolidLine));
    // The label's font is remade for the device, so its size on paper follows the device's
    // resolution, not the screen's.
    painter.setFont(QFont(label1_->font(), &device));
    for (const app::TPixelLine& line : result.Page.Lines)
        painter.drawLine(LineOf(line));
    for (const app::TPlacedLabel& label : result.Page.Labels)
        DrawLabel(painter, label);
    if (result.Page.Pile) {
        const app::TPixelRect& pile = *result.Page.Pile;
        // On paper the pile is a filled black rectangle, where the screen draws a polygon.
        painter.fillRect(QRect(QPoint(pile.Left, pile.Top), QPoint(pile.Right, pile.Bottom)), Qt::black);
    }
    // The page is complete when the painter ends; a PDF file is written
    // then, and a failure there (a full disk) is no printed page.
    const std::string failure = painter.end() ? job.Finish() : std::string("The profile could not be printed.");
    result.Printed = failure.empty();
    // A page counts only when the painter ended and the job finished without a failure text.
    result.Pages = result.Printed ? 1 : 0;
    if (!result.Printed)
        widgets::Ui().Messages->Information(failure);
    return result;
}

} // namespace korva::app_widgets
