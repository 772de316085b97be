/*
 * Draws a whole plot with QPainter: PaintPlot builds a Renderer over the painter, plot and view,
 * and Paint clears the client rectangle, then draws the titles, each area's grid and labels, the
 * curves, the optional legend box and layer column, and last the area frames. It reports what it
 * drew in a TPlotPaint. Every position comes from the geometry functions it calls; the helpers
 * here only convert pixel types to Qt's, pick fonts, pens and brushes, and lay text flat or
 * upward. Layer fills are Qt hatch styles or small images drawn once and cached per code and
 * target. TickLabelMeasure and FittedLayout give the layout code a text measure in the very font
 * the renderer draws with.
 */
#include "plot_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace korva::widgets {

using namespace components;

namespace {

// Font weights on the 400/700 scale; RotatedFont maps anything at or above kBold to bold and
// everything else to normal.
constexpr int kNormal = 400;
constexpr int kBold = 700;

QRect ToQRect(const TPixelRect& r)
{
    // TPixelRect excludes Right and Bottom while QRect's corner form includes them, so one is
    // taken off; e.g. Left 10, Right 20 gives a QRect over x 10..19, width 10.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

QColor ToQColor(std::uint32_t rgb)
{
    // Reads the low 24 bits as red, green, blue bytes and drops the top byte; e.g. 0x336699 gives
    // red 0x33, green 0x66, blue 0x99.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// A rectangle outlined in the pen and filled with the brush, covering Left
// up to Right - 1 and Top up to Bottom - 1 (the window system's rectangle).
void DrawBox(QPainter& painter, const TPixelRect& r)
{
    // An empty or inverted rectangle draws nothing.
    if (r.Right - r.Left < 1 || r.Bottom - r.Top < 1)
        return;
    // A stroked QRect covers one pixel more than its width and height, so each is cut by one to
    // end on Right - 1 and Bottom - 1; e.g. Left 0, Right 10 gives width 9 and an outline on x 0
    // and x 9.
    painter.drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

TTextSize Measure(const QFontMetrics& metrics, const QString& text)
{
    // The width is the text's advance; the height is the font's full line height (ascent plus
    // descent), not the ink of these glyphs.
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Text whose cell has its top-left corner at `at`, reading along the
// painter's x axis.
void DrawTextAt(QPainter& painter, TPixelPoint at, const QString& text)
{
    // drawText takes the baseline, so the ascent is added to go from the cell's top down to its
    // baseline.
    painter.drawText(QPoint(at.X, at.Y + painter.fontMetrics().ascent()), text);
}

// Text reading upward from `at` (the cell's top on its left side).
void DrawUpwardTextAt(QPainter& painter, TPixelPoint at, const QString& text)
{
    // save and restore keep the translation and the turn from reaching later drawing.
    painter.save();
    painter.translate(at.X, at.Y);
    // After the turn the text's x axis points up the device and its y axis points right, so the
    // ascent below moves the baseline rightward from at.X and the text grows upward from at.Y.
    painter.rotate(-90);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    painter.restore();
}

// True when the painter draws aliased into pixels moved by whole pixels at
// most: a widget is drawn moved to its place in its window, while a scaled
// screen would scale a picture put on it.
bool DrawsAlignedPixels(const QPainter& painter)
{
    // All of these must hold: a raster engine, no antialiasing, and a device transform that is at
    // most a shift by whole pixels; any scale, rotation, fractional offset or missing engine gives
    // false.
    const QTransform toDevice = painter.deviceTransform();
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
           !painter.testRenderHint(QPainter::Antialiasing) && toDevice.type() <= QTransform::TxTranslate &&
           toDevice.dx() == std::round(toDevice.dx()) && toDevice.dy() == std::round(toDevice.dy());
}

// ---------------------------------------------------------------------------
// The picture tiles of the layer column. Their drawings are ours; their
// sizes follow the screen and the printer.

struct TileSizes {
    // Tile size in pixels on the screen and when printing.
    int ScreenWidth, ScreenHeight, PrintWidth, PrintHeight;
};

// Only the codes with a drawn motif have sizes; any other code gives nullopt, and LayerTile then
// returns null.
std::optional<TileSizes> TileSize(int code)
{
    switch (code) {
    case 1:
    case 7: return TileSizes{80, 80, 96, 96};
    case 8:
    case 9:
    case 10: return TileSizes{30, 42, 96, 69};
    case 11:
    case 12: return TileSizes{80, 80, 96, 192};
    default: return std::nullopt;
    }
}

// Draws the motif of a tile in a unit square scaled to the tile.
void DrawTileMotif(QPainter& p, int code, int width, int height)
{
    // Maps unit-square fractions to tile pixels; e.g. (0.5, 0.25) in an 80 x 80 tile is (40, 20).
    const auto at = [&](double fx, double fy) { return QPointF(fx * width, fy * height); };
    // The dot radius grows with the width and is one pixel at least: 80 gives 2, 96 gives 2.4, 30
    // gives 1.
    const double dot = std::max(1.0, width / 40.0);
    // Fills black discs, then clears the brush so that the motif's later ellipses stay outlines.
    const auto dots = [&](std::initializer_list<std::pair<double, double>> points) {
        p.setBrush(Qt::black);
        for (const auto& [x, y] : points)
            p.drawEllipse(at(x, y), dot, dot);
        p.setBrush(Qt::NoBrush);
    };
    const auto dashes = [&](double length) {
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 2; ++col) {
                // Two dashes a row, odd rows shifted a quarter tile; e.g. row 1, column 1 starts
                // at 0.5 + 0.25 + 0.05 = 0.8, and with length 0.3 it runs past the tile's edge,
                // where the image clips it.
                const double x = col * 0.5 + (row % 2) * 0.25 + 0.05;
                // The rows sit at 0.125, 0.375, 0.625 and 0.875 of the height.
                const double y = row * 0.25 + 0.125;
                p.drawLine(at(x, y), at(x + length, y));
            }
    };
    switch (code) {
    case 1: dashes(0.3); break;                                        // clay: staggered dashes
    case 7: dots({{0.1, 0.15}, {0.45, 0.1}, {0.8, 0.3}, {0.25, 0.5}, {0.6, 0.55}, {0.9, 0.75},
                  {0.15, 0.85}, {0.5, 0.9}, {0.35, 0.3}, {0.7, 0.85}});
        break;                                                         // sand: dots
    case 8:
        p.drawEllipse(at(0.2, 0.15), width * 0.15, height * 0.1);
        p.drawEllipse(at(0.7, 0.6), width * 0.18, height * 0.12);
        break;                                                         // gravel
    case 9:
        p.drawLine(at(0.2, 0.2), at(0.5, 0.2));
        p.drawLine(at(0.35, 0.05), at(0.35, 0.35));
        p.drawLine(at(0.5, 0.7), at(0.8, 0.7));
        p.drawLine(at(0.65, 0.55), at(0.65, 0.85));
        break;                                                         // crosses
    case 10:
        p.drawLine(at(0.1, 0.3), at(0.4, 0.1));
        p.drawLine(at(0.55, 0.85), at(0.85, 0.65));
        break;                                                         // strokes
    case 11:
        dashes(0.2);
        dots({{0.3, 0.25}, {0.8, 0.5}, {0.3, 0.75}, {0.8, 0.0}});
        break;                                                         // silty sand
    case 12:
        dashes(0.2);
        p.drawEllipse(at(0.7, 0.25), width * 0.06, height * 0.05);
        p.drawEllipse(at(0.2, 0.75), width * 0.06, height * 0.05);
        break;                                                         // clayey gravel
    default: break;
    }
}

const QImage* LayerTile(int code, bool printing)
{
    // One tile per (code, printing) pair, drawn on its first request and kept for the process; the
    // pointers handed out stay valid because std::map does not move its elements.
    static std::map<std::pair<int, bool>, QImage> tiles;
    const auto size = TileSize(code);
    if (!size)
        return nullptr;
    // operator[] inserts a null image the first time, which the isNull test then draws.
    auto& tile = tiles[{code, printing}];
    if (tile.isNull()) {
        const int width = printing ? size->PrintWidth : size->ScreenWidth;
        const int height = printing ? size->PrintHeight : size->ScreenHeight;
        // RGB32 has no alpha, so the tile is opaque: a white ground with black strokes.
        tile = QImage(width, height, QImage::Format_RGB32);
        tile.fill(Qt::white);
        QPainter p(&tile);
        // The pen is one pixel up to width 95 and two at 96, so printed tiles get heavier strokes;
        // 30 / 48 rounds to 0 and is raised to 1.
        p.setPen(QPen(Qt::black, std::max(1, width / 48)));
        DrawTileMotif(p, code, width, height);
    }
    return &tile;
}

QBrush LayerBrush(int code, bool printing)
{
    switch (code) {
    // Codes 2 to 6 use Qt's built-in hatch brushes and need no tile.
    case 2: return QBrush(Qt::black, Qt::FDiagPattern);
    case 3: return QBrush(Qt::black, Qt::CrossPattern);
    case 4: return QBrush(Qt::black, Qt::DiagCrossPattern);
    case 5: return QBrush(Qt::black, Qt::HorPattern);
    case 6: return QBrush(Qt::black, Qt::VerPattern);
    default: break;
    }
    // Any other code uses its cached tile as a texture brush, or no brush when it has none.
    if (const QImage* tile = LayerTile(code, printing))
        return QBrush(*tile);
    return Qt::NoBrush;
}

// ---------------------------------------------------------------------------

class Renderer {
public:
    // Keeps references to the painter, plot and view, so all three must outlive Paint. The base
    // font height follows the vertical resolution and the curve pen the horizontal one, never
    // below one pixel.
    Renderer(QPainter& painter, const TGraphPlot& plot, const TPlotView& view)
        : p_(painter), plot_(plot), view_(view), layout_(view.Layout),
          baseFont_(BaseFontHeight(view.Layout.PixelsY)),
          penWidth_(std::max(1, CurvePenWidth(view.Layout.PixelsX, plot.WidthLine))),
          markers_(view.Layout.PixelsX, view.Layout.PixelsY)
    {
    }

    TPlotPaint Paint()
    {
        TPlotPaint result;
        p_.save();
        // Aliased drawing keeps lines on whole pixels, which DrawMarkers needs to use its stamp.
        p_.setRenderHint(QPainter::Antialiasing, false);
        // The background is filled before the size test, so a surface too small for a plot is
        // still cleared to white.
        p_.fillRect(ToQRect(layout_.Client), Qt::white);
        if (!IsPaintable(layout_)) {
            p_.restore();
            return result;
        }
        result.Painted = true;

        const std::vector<TPlotArea> areas = PlotAreas(plot_, layout_, view_.CurrentRange);
        DrawTitles();
        for (const TPlotArea& area : areas) {
            // Every area gets an entry, even one without room, so result.Areas stays index-aligned
            // with areas; the curve pass below relies on that through result.Areas[k].
            TAreaPaint& painted = result.Areas.emplace_back();
            painted.Rect = area.Rect;
            painted.Range = area.Range;
            if (!HasArea(area.Rect))
                continue;
            painted.Ticks = ComputeTicks(area.Range, area.Rect, layout_.FontHeight, area.LabelSpacing);
            // Without a tick set the area gets neither grid nor labels.
            if (painted.Ticks)
                DrawGrid(area, *painted.Ticks, painted);
        }
        // Curves go in a second pass, after every grid and label, so they lie on top of them.
        for (std::size_t k = 0; k < areas.size(); ++k)
            if (HasArea(areas[k].Rect))
                result.Areas[k].Curves = DrawCurves(areas[k]);
        if (view_.WithLegendBox)
            DrawLegendBox();
        if (plot_.ShowLayers)
            result.Layers = DrawLayers();
        // Frames come last so that the area borders lie above the curves.
        DrawFrames(areas);
        p_.restore();
        return result;
    }

private:
    // The weight chooses normal or bold, and the factor scales the base height in RotatedFont.
    void SetFont(int weight, int factor) { p_.setFont(RotatedFont(baseFont_, weight, factor)); }

    void SetPen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine)
    {
        // Round caps and joins smooth the ends and corners of wide curve pens.
        QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
        p_.setPen(pen);
    }

    void DrawTitles()
    {
        // All titles share one bold font and black pen; the metrics are read after the font is set
        // so that measuring matches drawing.
        SetFont(kBold, plot_.SizeFont);
        p_.setPen(Qt::black);
        const QFontMetrics metrics = p_.fontMetrics();
        const int units = plot_.Units();
        if (!plot_.GraphTitle.empty()) {
            const QString title = ToQString(plot_.GraphTitle);
            DrawTextAt(p_, GraphTitlePosition(layout_, plot_, Measure(metrics, title)), title);
        }
        // Without ShowThree there is one x and one y title; with it each of the three panels gets
        // its own pair, taken from the three sets of captions and units below.
        if (!plot_.ShowThree) {
            const QString x = ToQString(AxisTitle(plot_.XCaption, plot_.XUnits, units));
            DrawTextAt(p_, XTitlePosition(layout_, plot_, Measure(metrics, x)), x);
            const QString y = ToQString(AxisTitle(plot_.YCaption, plot_.YUnits, units));
            DrawUpwardTextAt(p_, YTitlePosition(layout_, Measure(metrics, y)), y);
            return;
        }
        const std::string* captions[3][4] = {
            {&plot_.XCaption, &plot_.XUnits, &plot_.YCaption, &plot_.YUnits},
            {&plot_.XCaption2, &plot_.XUnits2, &plot_.YCaption2, &plot_.YUnits2},
            {&plot_.XCaption3, &plot_.XUnits3, &plot_.YCaption3, &plot_.YUnits3},
        };
        for (int k = 0; k < 3; ++k) {
            const QString x = ToQString(AxisTitle(*captions[k][0], *captions[k][1], units));
            DrawTextAt(p_, PanelXTitlePosition(layout_, plot_, k, Measure(metrics, x)), x);
            const QString y = ToQString(AxisTitle(*captions[k][2], *captions[k][3], units));
            // Only the panel y titles take ToBitmap into their position.
            DrawUpwardTextAt(p_, PanelYTitlePosition(layout_, k, Measure(metrics, y), view_.ToBitmap), y);
        }
    }

    void DrawGrid(const TPlotArea& area, const TTickSet& ticks, TAreaPaint& painted)
    {
        const TPixelRect& r = area.Rect;
        // XOnTop goes to ValueToPixel as `down` and also moves the x ticks to the area's top edge.
        const bool down = plot_.XOnTop;
        // Tick lengths are a sixteenth of the resolutions: x ticks use PixelsY, y ticks PixelsX;
        // e.g. 96 gives 6 pixels.
        const int tickX = layout_.PixelsY / 16;
        const int tickY = layout_.PixelsX / 16;
        const QPen solid(Qt::black, 1, Qt::SolidLine);
        const QPen dotted(Qt::black, 1, Qt::DotLine);
        // The x grid needs at least two ticks, LastX above FirstX.
        if (ticks.LastX > ticks.FirstX) {
            for (int k = ticks.FirstX; k <= ticks.LastX; ++k) {
                // Tick k lies at k times the step; only the pixel's X is used.
                const int px = ValueToPixel(area.Range, r, down, k * ticks.TickStep.X, area.Range.YMin).X;
                // Ticks whose pixel falls outside the area are skipped.
                if (px < r.Left || px > r.Right)
                    continue;
                // Every tick whose k is a multiple of 5, zero and negatives included, also gets a
                // dotted line across the area.
                if (k % 5 == 0) {
                    p_.setPen(dotted);
                    p_.drawLine(px, r.Top, px, r.Bottom);
                }
                p_.setPen(solid);
                if (down)
                    p_.drawLine(px, r.Top, px, r.Top + tickX);
                else
                    p_.drawLine(px, r.Bottom, px, r.Bottom - tickX);
            }
        }
        if (ticks.LastY > ticks.FirstY) {
            for (int k = ticks.FirstY; k <= ticks.LastY; ++k) {
                const int py = ValueToPixel(area.Range, r, down, area.Range.XMin, k * ticks.TickStep.Y).Y;
                if (py < r.Top || py > r.Bottom)
                    continue;
                if (k % 5 == 0) {
                    p_.setPen(dotted);
                    p_.drawLine(r.Left, py, r.Right, py);
                }
                p_.setPen(solid);
                // y ticks are drawn from the left edge only, whatever XOnTop says.
                p_.drawLine(r.Left, py, r.Left + tickY, py);
            }
        }
        // The labels, each centred on its own tick.
        SetFont(kNormal, plot_.SizeFont);
        p_.setPen(solid);
        // The label measure uses the same font as set just above, on the painter's own device, so
        // the placed labels fit as drawn.
        painted.Labels = TickLabels(area, ticks, layout_, down, TickLabelMeasure(plot_, layout_.PixelsY, p_.device()));
        for (const TTickLabel& label : painted.Labels) {
            const QString text = ToQString(label.Text);
            if (label.Axis == TPlotAxis::X) {
                DrawTextAt(p_, label.At, text);
                // XLabels and YLabels record the value of each label in the order drawn.
                painted.XLabels.push_back(label.Value);
            } else {
                DrawUpwardTextAt(p_, label.At, text);
                painted.YLabels.push_back(label.Value);
            }
        }
    }

    // A marker in the painter's pen, a closed polyline around the pixel.
    void DrawMarker(QPainter& painter, int shape, TPixelPoint at)
    {
        // Each offset is added to the centre; e.g. offset (-2, 3) at (100, 50) gives the vertex
        // (98, 53).
        const std::vector<TPixelPoint>& offsets = markers_.Offsets(shape);
        marker_.resize(static_cast<qsizetype>(offsets.size()));
        for (std::size_t i = 0; i < offsets.size(); ++i)
            marker_[static_cast<qsizetype>(i)] = QPoint(at.X + offsets[i].X, at.Y + offsets[i].Y);
        painter.drawPolyline(marker_);
    }

    // The markers of a curve. On a picture of pixels (the window, a bitmap)
    // the marker is drawn once into a stamp that is then put at every
    // point: aliased drawing moved by whole pixels covers the same pixels,
    // so the plot is the same as with each marker drawn, in a fraction of
    // the time (a curve of 500 points has 500 markers). Elsewhere (paper)
    // each marker is drawn.
    void DrawMarkers(int shape, const std::vector<TPixelPoint>& centres)
    {
        // A device that scales or antialiases would not reproduce the stamp's pixels, and fewer
        // than two markers gain nothing from one, so these draw each marker directly.
        if (!DrawsAlignedPixels(p_) || centres.size() < 2) {
            for (const TPixelPoint& at : centres)
                DrawMarker(p_, shape, at);
            return;
        }
        // As far as the vertices reach, and half the pen and a pixel beyond.
        int reach = 0;
        for (const TPixelPoint& offset : markers_.Offsets(shape))
            reach = std::max({reach, std::abs(offset.X), std::abs(offset.Y)});
        // Half the pen and a pixel cover the stroke's spread; e.g. offsets up to 3 with a pen of 3
        // give reach 3 + 1 + 1 = 5 and an 11 x 11 stamp.
        reach += p_.pen().width() / 2 + 1;
        QImage stamp(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
        // A transparent ground puts only the marker's own pixels on the plot.
        stamp.fill(Qt::transparent);
        {
            // This painter must end before the stamp is drawn, which the closing brace does.
            QPainter painter(&stamp);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(p_.pen());
            // (reach, reach) is the stamp's middle pixel.
            DrawMarker(painter, shape, {reach, reach});
        }
        for (const TPixelPoint& at : centres)
            p_.drawImage(QPoint(at.X - reach, at.Y - reach), stamp);
    }

    std::vector<TCurveStyle> DrawCurves(const TPlotArea& area)
    {
        const std::vector<TCurveStyle> curves = DrawnCurves(*area.Lines);
        p_.save();
        // The clip takes (Right, Bottom) as an inclusive corner, one pixel beyond ToQRect, so that
        // points on the right and bottom edges still show.
        p_.setClipRect(QRect(QPoint(area.Rect.Left, area.Rect.Top), QPoint(area.Rect.Right, area.Rect.Bottom)));
        for (const TCurveStyle& curve : curves) {
            const QColor colour = ToQColor(PlotColor(curve.ColorIndex));
            // Both pen and brush take the curve's colour; the brush is cleared before the markers,
            // so markers are drawn in the pen alone.
            SetPen(colour, penWidth_);
            p_.setBrush(colour);
            const TCurvePath path =
                CurvePath(*area.Lines->Items(curve.LineIndex), area.Range, area.Rect, plot_.XOnTop, plot_.Markers);
            for (const auto& run : path.Runs) {
                if (run.size() < 2)
                    continue;
                QPolygon polyline;
                for (const TPixelPoint& point : run)
                    polyline << QPoint(point.X, point.Y);
                p_.drawPolyline(polyline);
            }
            p_.setBrush(Qt::NoBrush);
            // Markers keep the curve's pen, so they match its colour and width.
            DrawMarkers(MarkerShape(curve.LineIndex), path.Markers);
        }
        p_.restore();
        return curves;
    }

    void DrawLegendBox()
    {
        const std::vector<TVisibleLegendEntry> entries = VisibleLegendEntries(plot_, view_);
        SetFont(kNormal, plot_.SizeFont);
        const QFontMetrics metrics = p_.fontMetrics();
        int widest = 0;
        // The widest entry text sets the box width passed to LegendBoxGeometry.
        for (const auto& entry : entries)
            widest = std::max(widest, metrics.horizontalAdvance(ToQString(*entry.Text)));
        const TLegendBox box =
            LegendBoxGeometry(layout_, view_.LegendLeft, view_.LegendTop, view_.WindowWidth, view_.WindowHeight,
                              static_cast<int>(entries.size()), widest, metrics.height());
        SetPen(Qt::black, penWidth_);
        // The white fill hides the curves under the box.
        p_.setBrush(Qt::white);
        DrawBox(p_, box.Frame);
        p_.setBrush(Qt::NoBrush);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The pen is set again for each entry because the previous entry's text left its own
            // colour in it.
            SetPen(Qt::black, penWidth_);
            // The marker of the entry's own line, as its curve shows it.
            DrawMarker(p_, MarkerShape(entries[i].LineIndex), box.Items[i].Marker);
            // The text colour follows the entry's Position, while the marker shape follows its
            // LineIndex.
            p_.setPen(ToQColor(PlotColor(entries[i].Position)));
            DrawTextAt(p_, box.Items[i].Text, ToQString(*entries[i].Text));
        }
    }

    std::vector<TLayerBand> DrawLayers()
    {
        const TPixelRect& column = layout_.LayerColumn;
        // Without a column there are no bands to draw or report.
        if (!HasArea(column))
            return {};
        p_.save();
        p_.setClipRect(ToQRect(column));
        // WithLegendBox is set for printing and bitmaps, so leaving out ToBitmap leaves printing,
        // which takes the larger tiles.
        const bool printing = view_.WithLegendBox && !view_.ToBitmap;
        // Layer names use a fixed factor of 10, not the plot's SizeFont.
        SetFont(kNormal, 10);
        const QFontMetrics metrics = p_.fontMetrics();
        std::vector<TLayerBand> bands = LayerBands(plot_, layout_, view_.CurrentRange[0]);
        for (const TLayerBand& band : bands) {
            SetPen(Qt::black, penWidth_);
            // Wall bands are filled solid mid-grey; the others take the brush of their pattern
            // code.
            p_.setBrush(band.Wall ? QBrush(QColor(128, 128, 128)) : LayerBrush(band.Pattern, printing));
            // One brush origin for every band keeps the patterns continuous from band to band.
            p_.setBrushOrigin(0, 0);
            DrawBox(p_, band.Rect);
            if (band.Name.empty())
                continue;
            const QString name = ToQString(band.Name);
            const TTextSize size = Measure(metrics, name);
            // The name is centred across the column and between the band's pixels; e.g. column
            // 0..100 and text width 40 give X 30.
            const TPixelPoint at{(column.Left + column.Right - size.Width) / 2,
                                 (band.TopPixel + band.BottomPixel - size.Height) / 2};
            // A white patch under the text keeps the hatching off the letters.
            p_.fillRect(QRect(at.X, at.Y, size.Width, size.Height), Qt::white);
            p_.setPen(Qt::black);
            DrawTextAt(p_, at, name);
        }
        p_.restore();
        return bands;
    }

    void DrawFrames(const std::vector<TPlotArea>& areas)
    {
        p_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        p_.setBrush(Qt::NoBrush);
        for (const TPlotArea& area : areas)
            if (HasArea(area.Rect))
                p_.drawRect(QRect(area.Rect.Left, area.Rect.Top, area.Rect.Right - area.Rect.Left,
                                  area.Rect.Bottom - area.Rect.Top));
    }

    QPainter& p_;
    const TGraphPlot& plot_;
    const TPlotView& view_;
    const TPlotLayout& layout_;
    // Pixel height before any size factor.
    const int baseFont_;
    const int penWidth_;
    // Marker vertex offsets, built for the device's resolutions.
    const TMarkerShapes markers_;
    QPolygon marker_; // the marker being drawn, its storage kept from one to the next
};

} // namespace

QFont RotatedFont(int baseHeight, int weight, int factor)
{
    QFont font(QStringLiteral("Times New Roman"));
    // The serif hint lets Qt choose a serif face when the named family is missing.
    font.setStyleHint(QFont::Serif);
    // At least one pixel, even when the scaled height comes out at zero.
    font.setPixelSize(std::max(1, ScaledFontHeight(baseHeight, factor)));
    font.setWeight(weight >= kBold ? QFont::Bold : QFont::Normal);
    return font;
}

TLabelMeasure TickLabelMeasure(const TGraphPlot& plot, int pixelsY, QPaintDevice* device)
{
    // A shared_ptr lets the returned function be copied and keep the metrics alive; the metrics
    // are bound to the device, so sizes match its resolution.
    auto metrics = std::make_shared<QFontMetrics>(RotatedFont(BaseFontHeight(pixelsY), kNormal, plot.SizeFont), device);
    return [metrics](const std::string& text) { return Measure(*metrics, ToQString(text)); };
}

TPlotLayout FittedLayout(const TGraphPlot& plot, const std::array<TPlotRange, 3>& ranges, QPaintDevice* device,
                         const std::function<TPlotLayout(const TLabelRoom&)>& lay)
{
    // lay is called once with an empty room only to read its PixelsY; FitTickLabels then receives
    // lay itself.
    return FitTickLabels(lay, plot, ranges, TickLabelMeasure(plot, lay({}).PixelsY, device));
}

TPlotPaint PaintPlot(QPainter& painter, const TGraphPlot& plot, const TPlotView& view)
{
    // The renderer lives only for this call; only the layer tiles outlast it, in LayerTile's
    // cache.
    return Renderer(painter, plot, view).Paint();
}

} // namespace korva::widgets
