/*
 * Turns plot data into pixel geometry for three targets: the screen, a printed page and a bitmap.
 * ComputeRange rounds the data bounds outward. A layout function places the plot box, the optional
 * soil-layer column and three side-by-side panels. FitTickLabels calls that layout function again
 * and again, with more TLabelRoom each time, until no tick label from PlotAreas, ComputeTicks and
 * TickLabels passes the client edge. ValueToPixel and PixelToValue map between values and pixels
 * inside an area, and the rest places titles, markers, curve runs, the legend and the layer bands.
 * Only TLabelSpacing and TMarkerShapes keep state between calls.
 */
#include "plot_geometry.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <limits>
#include <numbers>

#include "int_utils.h"

namespace korva::components {

namespace {

// Pixel offsets beyond this (a curve far outside a zoomed range) are held
// here: far off every device, safe for the painter's fixed-point arithmetic
// and for adding a rectangle's edge.
constexpr Extended kPixelLimit = 16777216.0L;

// More tick indexes than any device can show: the loops stop here.
constexpr int kMaxTickIndex = 1000000;

// Share of a step by which an accumulated tick value may pass its bound.
constexpr Extended kTickSlack = 1e-6L;

// NaN gives 0. The clamp to ±2^24 also turns an infinite offset into a finite one, so the
// conversion to int is always in range.
int PixelRound(Extended value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(RoundToInt(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

// 10^exponent: exact products for positive exponents, one correctly rounded
// division for negative ones (10^-2 is the literal 0.01).
Extended PowerOfTen(int exponent)
{
    // The loop multiplies |exponent| times. For exponent -2 it builds 100 and returns 1/100.
    Extended power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    return exponent >= 0 ? power : 1 / power;
}

// Rounds min and max of one direction outward to the step of their span.
void RoundRangeOut(Extended& min, Extended& max)
{
    // Equal bounds are widened by 0.01 on each side, so a flat series still has a span: 5 and 5
    // become 4.99 and 5.01.
    if (max == min) {
        max += 0.01L;
        min -= 0.01L;
    }
    const Extended span = max - min;
    if (!std::isfinite(span) || span <= 0)
        return;
    // The step is the decade of the span, or a tenth of it when the span is under three times that
    // decade. A span of 40 (log 1.60) gives a step of 10. A span of 25 (log 1.40, fraction below
    // log 3 = 0.477) gives a step of 1.
    const Extended decade = std::log10(span);
    const Extended whole = std::floor(decade);
    Extended step = PowerOfTen(static_cast<int>(whole));
    if (decade - whole < std::log10(3.0L))
        step /= 10;
    if (!(step > 0) || !std::isfinite(step))
        return;
    // RoundOut moves each bound away from zero to a multiple of the step. With step 1, -1.3
    // becomes -2, 26.3 becomes 27, and a positive min of 1.3 becomes 2.
    min = step * RoundOut(min / step);
    max = step * RoundOut(max / step);
}

// The first and last tick index of one direction (see ComputeTicks).
bool TickIndexes(Extended min, Extended max, Extended step, int& first, int& last)
{
    // Ticks sit at k*step counted from zero, so first is at most 0 and last at least 0, even when
    // zero is outside [min, max]. TickLabels drops the ticks that fall off the area. Example: min
    // -3, max 7, step 2 gives first -1 and last 3.
    const Extended slack = step * kTickSlack;
    first = 0;
    Extended value = 0;
    while (true) {
        const Extended next = value - step;
        if (next < min - slack)
            break;
        // If next equals value, the step is below the precision of value, so stepping would never
        // reach the bound. That case, and passing kMaxTickIndex, reports failure instead of
        // looping.
        if (next == value || first <= -kMaxTickIndex)
            return false;
        value = next;
        --first;
    }
    last = 0;
    value = 0;
    while (true) {
        const Extended next = value + step;
        if (!(next <= max + slack))
            break;
        if (next == value || last >= kMaxTickIndex)
            return false;
        value = next;
        ++last;
    }
    return true;
}

// The fill code a layer point carries in X.
int PatternCode(Extended x)
{
    // Non-finite values and magnitudes of 1000 or more give pattern 0.
    return std::isfinite(x) && std::fabs(x) < 1000 ? static_cast<int>(RoundToInt(x)) : 0;
}

bool FiniteRange(const TPlotRange& range)
{
    return std::isfinite(range.XMin) && std::isfinite(range.XMax) && std::isfinite(range.YMin) &&
           std::isfinite(range.YMax);
}

// Fraction of the way from min to max; 0 for an empty or non-finite span.
Extended Fraction(Extended value, Extended min, Extended max)
{
    // !(span != 0) catches zero. A NaN span passes that test and is stopped by isfinite.
    const Extended span = max - min;
    if (!(span != 0) || !std::isfinite(span))
        return 0;
    return (value - min) / span;
}

// The layer column of a layout whose plot Right is moved in by `inset`.
void CutLayerColumn(TPlotLayout& layout, int inset)
{
    // With PixelsX 96 and an inset of 96, the plot loses one inch. The column starts 19 pixels
    // right of the new plot edge and ends at the old one.
    const int oldRight = layout.Plot.Right;
    layout.Plot.Right -= inset;
    layout.LayerColumn = {layout.Plot.Right + layout.PixelsX / 5, layout.Plot.Top, oldRight, layout.Plot.Bottom};
}

void CutPanels(TPlotLayout& layout)
{
    // The two gaps and the three widths share the plot width. Example: a plot 0..1000 with h 14
    // and PixelsX 96 gives a gap of 52 and a width of 298, so the panels are 0-298, 350-648 and
    // 700-1000. The last panel absorbs the division remainder.
    const int h = layout.FontHeight;
    const TPixelRect& plot = layout.Plot;
    const int gap = 2 * h + layout.PixelsX / 4;
    const int width = (plot.Right - plot.Left - 4 * h - layout.PixelsX / 2) / 3;
    layout.Panels[0] = {plot.Left, plot.Top, plot.Left + width, plot.Bottom};
    layout.Panels[1] = {layout.Panels[0].Right + gap, plot.Top, layout.Panels[0].Right + gap + width, plot.Bottom};
    layout.Panels[2] = {layout.Panels[1].Right + gap, plot.Top, plot.Right, plot.Bottom};
}

// The box drawn in by the room for the tick labels.
void KeepRoom(TPixelRect& box, const TLabelRoom& room)
{
    box.Left += room.Left;
    box.Top += room.Top;
    box.Right -= room.Right;
    box.Bottom -= room.Bottom;
}

// The screen rules up to the graph title (steps 1 and 2).
TPlotLayout ScreenBox(const TGraphPlot& plot, int width, int height, int pixelsX, int pixelsY, int h,
                      const TLabelRoom& room)
{
    // The left edge and the edge that carries the X axis (the top when XOnTop) keep 2h + 1/8 inch
    // + h/8. The opposite edges keep a quarter inch + h/2. Then the tick-label room is taken off.
    TPlotLayout layout;
    layout.Client = {0, 0, width, height};
    layout.PixelsX = pixelsX;
    layout.PixelsY = pixelsY;
    layout.FontHeight = h;
    TPixelRect& box = layout.Plot;
    box.Left = 2 * h + pixelsX / 8 + h / 8;
    box.Right = width - pixelsX / 4 - h / 2;
    if (plot.XOnTop) {
        box.Top = 2 * h + pixelsY / 8 + h / 8;
        box.Bottom = height - pixelsY / 4 - h / 2;
    } else {
        box.Top = h / 2 + pixelsY / 4;
        box.Bottom = height - 2 * h - pixelsY / 8 - h / 8;
    }
    KeepRoom(box, room);
    return layout;
}

bool TitleAbove(const TGraphPlot& plot)
{
    return !plot.GraphTitle.empty() && plot.TitleOnTop;
}

bool TitleBelow(const TGraphPlot& plot)
{
    return !plot.GraphTitle.empty() && !plot.TitleOnTop;
}

} // namespace

std::uint32_t PlotColor(int index)
{
    // The double modulo wraps negative indexes too: with 8 colours, index -1 gives colour 7.
    const int count = static_cast<int>(PlotColors.size());
    return PlotColors[static_cast<std::size_t>((index % count + count) % count)];
}

std::string ColorText(std::uint32_t rgb)
{
    // Only the low 24 bits are written, as six hex digits lower-cased after FormatInteger, so
    // 0xFF8000 gives "#ff8000".
    std::string text = "#" + FormatInteger(rgb & 0xFFFFFF, 16, 6);
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    return text;
}

Extended RoundOut(Extended x)
{
    // Rounds away from zero: -0.2 gives -1, 0.2 gives 1, and 0 stays 0.
    return x > 0 ? std::ceil(x) : std::floor(x);
}

TPlotRange ComputeRange(const TObjectList<TLine>& lines)
{
    // Null lines and points with a non-finite coordinate are skipped. Y and X are then rounded
    // outward independently, Y first.
    TPlotRange range;
    for (int i = 0; i < lines.Count(); ++i) {
        const TLine* line = lines.Items(i);
        if (!line)
            continue;
        for (const TFloatPoint& p : line->Points) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                continue;
            if (p.X < range.XMin)
                range.XMin = p.X;
            else if (p.X > range.XMax)
                range.XMax = p.X;
            if (p.Y < range.YMin)
                range.YMin = p.Y;
            else if (p.Y > range.YMax)
                range.YMax = p.Y;
        }
    }
    RoundRangeOut(range.YMin, range.YMax);
    RoundRangeOut(range.XMin, range.XMax);
    return range;
}

Extended MajorTickStep(Extended rawStep)
{
    // Keeps the leading digit class of the raw step: 1 gives 1, 2-4 give 2, 5-8 give 5 and 9 gives
    // 10, times the decade. A raw step of 37 gives 20, and 0.7 gives 0.5. Zero, negative or
    // non-finite input gives 0.
    if (!(rawStep > 0) || !std::isfinite(rawStep))
        return 0;
    const Extended power = PowerOfTen(static_cast<int>(std::floor(std::log10(rawStep))));
    const Extended digits = std::trunc(rawStep / power);
    if (digits < 2)
        return power;
    if (digits < 5)
        return 2 * power;
    if (digits < 9)
        return 5 * power;
    return 10 * power;
}

std::optional<TTickSet> ComputeTicks(const TPlotRange& range, const TPixelRect& area, int fontHeight,
                                     int labelSpacing)
{
    // Computed in long long, so a large spacing times font height cannot overflow int.
    const long long spacing = static_cast<long long>(labelSpacing) * fontHeight;
    if (spacing <= 0 || !FiniteRange(range))
        return std::nullopt;
    // nx is how many label spacings fit across the area. Example: 600 pixels, font height 14 and
    // label spacing 5 give a spacing of 70 and nx 8. A range of 0..100 then gives a raw step of
    // 12.5, a major step of 10 and a minor step of 2.
    const long long nx = std::llabs(static_cast<long long>(area.Right) - area.Left) / spacing;
    const long long ny = std::llabs(static_cast<long long>(area.Bottom) - area.Top) / spacing;
    if (nx == 0 || ny == 0)
        return std::nullopt;
    const Extended rawX = (range.XMax - range.XMin) / nx;
    const Extended rawY = (range.YMax - range.YMin) / ny;
    // A reversed, empty or non-finite range yields no ticks rather than a zero or negative step.
    if (!(rawX > 0) || !(rawY > 0) || !std::isfinite(rawX) || !std::isfinite(rawY))
        return std::nullopt;

    TTickSet ticks;
    ticks.TickStep.X = MajorTickStep(rawX) / 5;
    ticks.TickStep.Y = MajorTickStep(rawY) / 5;
    if (!(ticks.TickStep.X > 0) || !(ticks.TickStep.Y > 0) || !std::isfinite(ticks.TickStep.X) ||
        !std::isfinite(ticks.TickStep.Y))
        return std::nullopt;
    if (!TickIndexes(range.XMin, range.XMax, ticks.TickStep.X, ticks.FirstX, ticks.LastX) ||
        !TickIndexes(range.YMin, range.YMax, ticks.TickStep.Y, ticks.FirstY, ticks.LastY))
        return std::nullopt;
    return ticks;
}

std::vector<Extended> MajorTickValues(Extended step, int first, int last)
{
    std::vector<Extended> values;
    // Every fifth minor index is a major tick, negative ones included, since -10 % 5 is 0 in C++.
    for (int k = first; k <= last; ++k)
        if (k % 5 == 0)
            values.push_back(k * step);
    return values;
}

std::string TickLabel(Extended value)
{
    // Four significant digits with a two-digit exponent: 2500 stays "2500", 1234567 gives
    // "1.235E06" and 0.00001234 gives "1.234E-05".
    return FormatGeneral(value, 4, 2);
}

int BaseFontHeight(int pixelsPerInch)
{
    // 14 pixels at 96 ppi, scaled and rounded to nearest: 120 ppi gives 17.5, which rounds to 18.
    return (14 * pixelsPerInch + 48) / 96;
}

int ScaledFontHeight(int fontHeight, int factor)
{
    // The factor is in tenths: 14 with factor 12 gives 16. A negative product is made positive.
    return std::abs(fontHeight * factor / 10);
}

TPlotLayout ScreenLayout(const TGraphPlot& plot, int clientWidth, int clientHeight, int pixelsX, int pixelsY,
                         int fontHeight, const TLabelRoom& room)
{
    // The title room comes off the box first, then the layer column takes one inch from the right.
    // The panels are cut from what is left, so the panels never cover the column.
    TPlotLayout layout = ScreenBox(plot, clientWidth, clientHeight, pixelsX, pixelsY, fontHeight, room);
    const int h = fontHeight;
    if (TitleAbove(plot))
        layout.Plot.Top += h + h / 8;
    else if (TitleBelow(plot))
        layout.Plot.Bottom -= h;
    if (plot.ShowLayers)
        CutLayerColumn(layout, pixelsX);
    if (plot.ShowThree)
        CutPanels(layout);
    return layout;
}

TPlotLayout PrintLayout(const TGraphPlot& plot, const TPixelRect& client, int pixelsX, int pixelsY, int fontHeight,
                        const TLabelRoom& room)
{
    TPlotLayout layout;
    layout.Client = client;
    layout.PixelsX = pixelsX;
    layout.PixelsY = pixelsY;
    layout.FontHeight = fontHeight;
    const int h = fontHeight;
    // On paper only the left edge and the X-axis edge keep title space; the opposite edges run to
    // the client rectangle. A title takes a quarter inch above the box or half an inch below it,
    // applied after the label room.
    const int titleSpace = 2 * h + pixelsX / 8 + h / 8;
    TPixelRect& box = layout.Plot;
    box.Left = client.Left + titleSpace;
    box.Right = client.Right;
    if (plot.XOnTop) {
        box.Top = client.Top + titleSpace;
        box.Bottom = client.Bottom;
    } else {
        box.Top = client.Top;
        box.Bottom = client.Bottom - titleSpace;
    }
    KeepRoom(box, room);
    if (TitleAbove(plot))
        box.Top += pixelsY / 4;
    else if (TitleBelow(plot))
        box.Bottom -= pixelsY / 2;
    if (plot.ShowLayers)
        CutLayerColumn(layout, pixelsX);
    if (plot.ShowThree)
        CutPanels(layout);
    return layout;
}

TPlotLayout BitmapLayout(const TGraphPlot& plot, int width, int height, int pixelsX, int pixelsY, int fontHeight,
                         const TLabelRoom& room)
{
    // Unlike ScreenLayout, no room is made for the graph title, and the layer column takes half an
    // inch.
    TPlotLayout layout = ScreenBox(plot, width, height, pixelsX, pixelsY, fontHeight, room);
    if (plot.ShowLayers)
        CutLayerColumn(layout, pixelsX / 2);
    if (plot.ShowThree)
        CutPanels(layout);
    return layout;
}

TPixelRect PrintClientRect(const TPageMargins& margins, int pixelsX, int pixelsY, int offsetX, int offsetY,
                           int pageWidth, int pageHeight)
{
    // Margins are thousandths of an inch and are never less than the printer's offset. Example:
    // 500 at 600 ppi is 300 pixels; with offset 50, the left edge is 250 in printable-area
    // coordinates.
    const auto toPixels = [](int thousandths, int pixelsPerInch, int offset) {
        const Extended pixels = static_cast<Extended>(thousandths) * pixelsPerInch / 1000;
        return std::max(PixelRound(pixels), offset);
    };
    const int left = toPixels(margins.Left, pixelsX, offsetX);
    const int right = toPixels(margins.Right, pixelsX, offsetX);
    const int top = toPixels(margins.Top, pixelsY, offsetY);
    const int bottom = toPixels(margins.Bottom, pixelsY, offsetY);
    return {left - offsetX, top - offsetY, pageWidth + offsetX - right, pageHeight + offsetY - bottom};
}

bool IsPaintable(const TPlotLayout& layout)
{
    // The client must be at least one inch in each direction.
    return layout.Client.Width() >= layout.PixelsX && layout.Client.Height() >= layout.PixelsY &&
           layout.PixelsX > 0 && layout.PixelsY > 0;
}

bool HasArea(const TPixelRect& rect)
{
    return rect.Right > rect.Left && rect.Bottom > rect.Top;
}

TPixelPoint XTitlePosition(const TPlotLayout& layout, const TGraphPlot& plot, TTextSize text)
{
    // Centred across the client. On the X-axis edge the label sits past the graph title when the
    // title shares that edge.
    const TPixelRect& client = layout.Client;
    const int h = layout.FontHeight;
    TPixelPoint at{(client.Left + client.Right - text.Width) / 2, 0};
    if (plot.XOnTop)
        at.Y = client.Top + (TitleAbove(plot) ? h / 8 + h : 0);
    else
        at.Y = client.Bottom - text.Height - (TitleBelow(plot) ? h / 8 + h : 0);
    return at;
}

TPixelPoint GraphTitlePosition(const TPlotLayout& layout, const TGraphPlot& plot, TTextSize text)
{
    const TPixelRect& client = layout.Client;
    return {(client.Left + client.Right - text.Width) / 2,
            plot.TitleOnTop ? client.Top : client.Bottom - text.Height};
}

TPixelPoint YTitlePosition(const TPlotLayout& layout, TTextSize text)
{
    // Vertical text: adding half the text width to the centre places the start of text that runs
    // upward so that it is centred on the client.
    const TPixelRect& client = layout.Client;
    return {client.Left, (client.Top + client.Bottom + text.Width) / 2};
}

TPixelPoint PanelXTitlePosition(const TPlotLayout& layout, const TGraphPlot& plot, int panel, TTextSize text)
{
    // Out-of-range panel numbers are clamped to 0..2. The title sits 1/16 inch in from the client
    // edge, plus a quarter inch when the graph title is on the same edge.
    const TPixelRect& area = layout.Panels[static_cast<std::size_t>(std::clamp(panel, 0, 2))];
    const TPixelRect& client = layout.Client;
    TPixelPoint at{(area.Left + area.Right - text.Width) / 2, 0};
    if (plot.XOnTop)
        at.Y = client.Top + layout.PixelsY / 16 + (TitleAbove(plot) ? layout.PixelsY / 4 : 0);
    else
        at.Y = client.Bottom - layout.PixelsY / 16 - text.Height - (TitleBelow(plot) ? layout.PixelsY / 4 : 0);
    return at;
}

TPixelPoint PanelYTitlePosition(const TPlotLayout& layout, int panel, TTextSize text, bool toBitmap)
{
    const TPixelRect& area = layout.Panels[static_cast<std::size_t>(std::clamp(panel, 0, 2))];
    const int x = area.Left - 2 * layout.FontHeight - layout.PixelsX / 8;
    // Centred along the client, or along the plot box in a bitmap (whose
    // client may be far taller than the window's).
    const int y = toBitmap ? (layout.Plot.Top + layout.Plot.Bottom + text.Width) / 2
                           : (layout.Client.Top + layout.Client.Bottom + text.Width) / 2;
    return {x, y};
}

TPixelPoint XTickLabelPosition(const TPixelRect& area, int pixelsY, bool xOnTop, int px, TTextSize text)
{
    // Centred on the tick. The label sits 1/32 inch above the box when the X axis is on top, else
    // 1/16 inch below.
    return {px - text.Width / 2, xOnTop ? area.Top - text.Height - pixelsY / 32 : area.Bottom + pixelsY / 16};
}

TPixelPoint YTickLabelPosition(const TPixelRect& area, int pixelsX, int py, TTextSize text)
{
    // The rotated label's thickness is text.Height, so it ends 1/32 inch left of the box. Adding
    // half its width centres it on the tick row.
    return {area.Left - text.Height - pixelsX / 32, py + text.Width / 2};
}

bool TLabelSpacing::Keep(int from, int to)
{
    // Only the last kept span is compared, so callers must pass spans in order along the axis.
    // Example with gap 6 and [100,140] kept: [144,180] is refused because 144 < 146, and [146,180]
    // is kept.
    if (from > to)
        std::swap(from, to);
    if (any_ && to + gap_ > from_ && from < to_ + gap_)
        return false;
    any_ = true;
    from_ = from;
    to_ = to;
    return true;
}

int LabelStep(const std::vector<TLabelSpan>& spans, int gap)
{
    // Tries steps 1, 2, 3 and so on, and returns the first for which every label whose major index
    // is a multiple of the step clears its kept neighbour by gap. Fewer than two spans never
    // collide.
    if (spans.size() < 2)
        return 1;
    const auto [low, high] = std::minmax_element(spans.begin(), spans.end(),
                                                 [](const TLabelSpan& a, const TLabelSpan& b) { return a.Major < b.Major; });
    // A step beyond the spread of the indexes labels one tick at most,
    // which always fits.
    const long long spread = static_cast<long long>(high->Major) - low->Major;
    for (int step = 1; step <= spread; ++step) {
        TLabelSpacing spacing(gap);
        bool clear = true;
        for (const TLabelSpan& span : spans)
            if (span.Major % step == 0 && !spacing.Keep(span.From, span.To)) {
                clear = false;
                break;
            }
        if (clear)
            return step;
    }
    // A step of spread + 1 leaves at most one multiple among the indexes, so it needs no test.
    return static_cast<int>(std::min<long long>(spread + 1, std::numeric_limits<int>::max()));
}

std::vector<TPlotArea> PlotAreas(const TGraphPlot& plot, const TPlotLayout& layout,
                                 const std::array<TPlotRange, 3>& ranges)
{
    // One area with ranges[0] and the main lines, or three panels, each with its own range, line
    // list and the panel label spacing.
    if (!plot.ShowThree)
        return {{layout.Plot, ranges[0], &plot.Lines(), kSinglePlotLabelSpacing}};
    const TObjectList<TLine>* lists[] = {&plot.Lines(), &plot.Lines2(), &plot.Lines3()};
    std::vector<TPlotArea> areas;
    for (std::size_t k = 0; k < 3; ++k)
        areas.push_back({layout.Panels[k], ranges[k], lists[k], kPanelLabelSpacing});
    return areas;
}

namespace {

// The labels of one axis kept at the step their spans allow.
void KeepEvenlyStepped(std::vector<TTickLabel>& labels, const std::vector<TLabelSpan>& spans, int gap,
                       std::vector<TTickLabel>& kept)
{
    // labels and spans are parallel: spans[i] belongs to labels[i], and kept labels are moved out
    // of labels.
    const int step = LabelStep(spans, gap);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (spans[i].Major % step == 0)
            kept.push_back(std::move(labels[i]));
}

} // namespace

std::vector<TTickLabel> TickLabels(const TPlotArea& area, const TTickSet& ticks, const TPlotLayout& layout,
                                   bool xOnTop, const TLabelMeasure& measure)
{
    std::vector<TTickLabel> labels;
    const TPixelRect& r = area.Rect;
    // Each axis needs at least two tick indexes to get labels. Each X label's span is its
    // horizontal extent; each Y label's span is its vertical extent.
    if (ticks.LastX > ticks.FirstX) {
        std::vector<TTickLabel> axis;
        std::vector<TLabelSpan> spans;
        for (int k = ticks.FirstX; k <= ticks.LastX; ++k) {
            const Extended x = k * ticks.TickStep.X;
            const int px = ValueToPixel(area.Range, r, xOnTop, x, area.Range.YMin).X;
            // Only major ticks whose pixel lies within the area are labelled. Ticks counted from
            // zero may fall outside the range.
            if (k % 5 != 0 || px < r.Left || px > r.Right)
                continue;
            TTickLabel label{TPlotAxis::X, x, TickLabel(x), {px, xOnTop ? r.Top : r.Bottom}, {}, {}};
            const TTextSize size = measure(label.Text);
            label.At = XTickLabelPosition(r, layout.PixelsY, xOnTop, px, size);
            label.Cell = {label.At.X, label.At.Y, label.At.X + size.Width, label.At.Y + size.Height};
            // The span index is the major index k/5, so LabelStep thins whole major ticks.
            spans.push_back({k / 5, label.Cell.Left, label.Cell.Right});
            axis.push_back(std::move(label));
        }
        KeepEvenlyStepped(axis, spans, layout.PixelsX / 16, labels);
    }
    if (ticks.LastY > ticks.FirstY) {
        std::vector<TTickLabel> axis;
        std::vector<TLabelSpan> spans;
        for (int k = ticks.FirstY; k <= ticks.LastY; ++k) {
            const Extended y = k * ticks.TickStep.Y;
            const int py = ValueToPixel(area.Range, r, xOnTop, area.Range.XMin, y).Y;
            if (k % 5 != 0 || py < r.Top || py > r.Bottom)
                continue;
            TTickLabel label{TPlotAxis::Y, y, TickLabel(y), {r.Left, py}, {}, {}};
            const TTextSize size = measure(label.Text);
            label.At = YTickLabelPosition(r, layout.PixelsX, py, size);
            // It rises from At: its length runs up, its thickness across.
            label.Cell = {label.At.X, label.At.Y - size.Width, label.At.X + size.Height, label.At.Y};
            spans.push_back({k / 5, label.Cell.Top, label.Cell.Bottom});
            axis.push_back(std::move(label));
        }
        KeepEvenlyStepped(axis, spans, layout.PixelsY / 16, labels);
    }
    return labels;
}

TLabelRoom TickLabelOverhang(const TGraphPlot& plot, const TPlotLayout& layout,
                             const std::array<TPlotRange, 3>& ranges, const TLabelMeasure& measure)
{
    // For every area that has ticks, records the furthest distance any label cell passes each
    // client edge.
    TLabelRoom overhang;
    const TPixelRect& client = layout.Client;
    for (const TPlotArea& area : PlotAreas(plot, layout, ranges)) {
        if (!HasArea(area.Rect))
            continue;
        const std::optional<TTickSet> ticks = ComputeTicks(area.Range, area.Rect, layout.FontHeight, area.LabelSpacing);
        if (!ticks)
            continue;
        for (const TTickLabel& label : TickLabels(area, *ticks, layout, plot.XOnTop, measure)) {
            overhang.Left = std::max(overhang.Left, client.Left - label.Cell.Left);
            overhang.Top = std::max(overhang.Top, client.Top - label.Cell.Top);
            overhang.Right = std::max(overhang.Right, label.Cell.Right - client.Right);
            overhang.Bottom = std::max(overhang.Bottom, label.Cell.Bottom - client.Bottom);
        }
    }
    return overhang;
}

TPlotLayout FitTickLabels(const std::function<TPlotLayout(const TLabelRoom&)>& lay, const TGraphPlot& plot,
                          const std::array<TPlotRange, 3>& ranges, const TLabelMeasure& measure)
{
    // Each round only draws the box further in, so the rounds end: at the
    // latest when the box is too small for ticks.
    constexpr int kRounds = 8;
    TLabelRoom room;
    TPlotLayout layout = lay(room);
    // lay must build the layout from the room alone. The room grows by each round's overhang, and
    // the loop stops when a round finds none or after kRounds rounds.
    for (int round = 0; round < kRounds; ++round) {
        const TLabelRoom more = TickLabelOverhang(plot, layout, ranges, measure);
        if (more == TLabelRoom{})
            break;
        room.Left += more.Left;
        room.Top += more.Top;
        room.Right += more.Right;
        room.Bottom += more.Bottom;
        layout = lay(room);
    }
    return layout;
}

TPixelPoint ValueToPixel(const TPlotRange& range, const TPixelRect& area, bool xOnTop, Extended x, Extended y)
{
    // Fractions of the range scale the area's extent. With Y range 0..10 and a box from 0 to 200,
    // y = 2.5 gives dy 50. That is row 150 when Y grows upward, or row 50 when xOnTop makes Y grow
    // downward.
    const int dx = PixelRound(Fraction(x, range.XMin, range.XMax) * (area.Right - area.Left));
    const int dy = PixelRound(Fraction(y, range.YMin, range.YMax) * (area.Bottom - area.Top));
    return {area.Left + dx, xOnTop ? area.Top + dy : area.Bottom - dy};
}

TFloatPoint PixelToValue(const TPlotRange& range, const TPixelRect& area, bool xOnTop, int px, int py)
{
    TFloatPoint value;
    // A column outside the area returns a default-built point. Rows are not checked.
    if (px < area.Left || px > area.Right)
        return value;
    const auto share = [](int offset, int extent) -> Extended {
        return extent != 0 ? static_cast<Extended>(offset) / extent : 0;
    };
    const int height = area.Bottom - area.Top;
    // Inverse of ValueToPixel. A zero extent gives share 0, so the result is the range minimum.
    value.X = range.XMin + share(px - area.Left, area.Right - area.Left) * (range.XMax - range.XMin);
    const Extended f = xOnTop ? share(py - area.Top, height) : share(area.Bottom - py, height);
    value.Y = range.YMin + f * (range.YMax - range.YMin);
    return value;
}

TFloatPoint PixelToValue(const std::array<TPlotRange, 3>& ranges, const std::array<TPixelRect, 3>& panels,
                         bool xOnTop, int px, int py)
{
    // The first panel whose columns hold px decides which range is used.
    for (std::size_t k = 0; k < panels.size(); ++k)
        if (px >= panels[k].Left && px <= panels[k].Right)
            return PixelToValue(ranges[k], panels[k], xOnTop, px, py);
    return {};
}

int CurvePenWidth(int pixelsX, int widthLine)
{
    // Grows by one unit per 300 ppi, rounded: at 96 ppi the width stays widthLine, and at 600 ppi
    // it is 3 * widthLine.
    return (static_cast<int>(RoundToInt(static_cast<Extended>(pixelsX) / 300)) + 1) * widthLine;
}

int MarkerShape(int lineIndex)
{
    // Wraps any index, negatives too, into 1..10: 0 gives 1, 9 gives 10 and -1 gives 10.
    return (lineIndex % 10 + 10) % 10 + 1;
}

std::vector<TPixelPoint> MarkerVertices(int shape, TPixelPoint centre, int pixelsX, int pixelsY)
{
    // Angles are measured from straight up, clockwise on screen, because Y = centre - cos * ry.
    // Shape 1 is a triangle with a vertex downward. Shape 2 is an axis-aligned square (corners at
    // 45°). Shapes 3..10 are regular polygons with that many sides and a vertex on top, so 4 is a
    // diamond. Each outline repeats its first vertex to close it, and the radius is 1/32 inch.
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    int count = 0;
    Extended step = 0;
    Extended start = 0;
    if (shape == 1) {
        count = 4;
        step = 2 * pi / 3;
        start = pi;
    } else if (shape == 2) {
        count = 5;
        step = pi / 2;
        start = pi / 4;
    } else {
        const int sides = std::clamp(shape, 3, 10);
        count = sides + 1;
        step = 2 * pi / sides;
    }
    const Extended rx = static_cast<Extended>(pixelsX) / 32;
    const Extended ry = static_cast<Extended>(pixelsY) / 32;
    std::vector<TPixelPoint> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Extended a = i * step + start;
        vertices.push_back({centre.X + PixelRound(std::sin(a) * rx), centre.Y - PixelRound(std::cos(a) * ry)});
    }
    return vertices;
}

TMarkerShapes::TMarkerShapes(int pixelsX, int pixelsY)
{
    // Builds each shape once around (0, 0), so callers add the marker centre to each offset.
    for (std::size_t k = 0; k < offsets_.size(); ++k)
        offsets_[k] = MarkerVertices(static_cast<int>(k) + 1, {0, 0}, pixelsX, pixelsY);
}

const std::vector<TPixelPoint>& TMarkerShapes::Offsets(int shape) const
{
    // Same shape choice as MarkerVertices: anything other than 1 or 2 is clamped to 3..10.
    const int known = shape == 1 || shape == 2 ? shape : std::clamp(shape, 3, 10);
    return offsets_[static_cast<std::size_t>(known - 1)];
}

std::vector<TCurveStyle> DrawnCurves(const TObjectList<TLine>& lines)
{
    std::vector<TCurveStyle> curves;
    // Nothing is drawn unless the first line exists and has more than one point.
    if (lines.Count() == 0 || !lines.Items(0) || lines.Items(0)->PointCount() <= 1)
        return curves;
    // position counts every active line, hidden ones too, so a curve keeps its position when
    // others are hidden.
    int position = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const TLine* line = lines.Items(i);
        if (!line || !line->Active)
            continue;
        if (line->Visible && line->PointCount() > 0)
            curves.push_back({i, position});
        ++position;
    }
    return curves;
}

TCurvePath CurvePath(const TLine& line, const TPlotRange& range, const TPixelRect& area, bool xOnTop, int markers)
{
    TCurvePath path;
    // A non-finite point ends the current run, so the curve is drawn as separate polylines.
    // Markers go on point indexes that are multiples of markers, counting skipped points: markers
    // 3 gives points 0, 3, 6. Zero or a negative value gives no markers.
    bool inRun = false;
    for (int d = 0; d < line.PointCount(); ++d) {
        const TFloatPoint& p = line.Points[static_cast<std::size_t>(d)];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            inRun = false;
            continue;
        }
        const TPixelPoint pixel = ValueToPixel(range, area, xOnTop, p);
        if (!inRun)
            path.Runs.emplace_back();
        path.Runs.back().push_back(pixel);
        inRun = true;
        if (markers > 0 && d % markers == 0)
            path.Markers.push_back(pixel);
    }
    return path;
}

TLegendBox LegendBoxGeometry(const TPlotLayout& layout, int legendLeft, int legendTop, int windowWidth,
                             int windowHeight, int itemCount, int textWidth, int textHeight)
{
    const TPixelRect& plot = layout.Plot;
    const auto place = [](int from, int extent, int offset, int whole) {
        // The stored position is scaled from the window size to the plot: legendLeft 200 of an
        // 800-pixel window, on a plot 100..900, gives x 300.
        return whole > 0 ? from + static_cast<int>(static_cast<long long>(extent) * offset / whole) : from;
    };
    const int gap = layout.PixelsY / 32;
    const int width = textWidth + (3 * layout.PixelsX) / 16;
    const int height = std::max(itemCount, 0) * (textHeight + gap) + gap;
    // Texts on paper are larger against the plot than on the screen: a box
    // that would stick out past the plot (under the soil-layer column, or off
    // the page or the bitmap) is moved back inside it.
    const int x0 = std::max(plot.Left, std::min(place(plot.Left, plot.Right - plot.Left, legendLeft, windowWidth),
                                                 plot.Right - width));
    const int y0 = std::max(plot.Top, std::min(place(plot.Top, plot.Bottom - plot.Top, legendTop, windowHeight),
                                               plot.Bottom - height));
    TLegendBox box;
    box.Frame = {x0, y0, x0 + width, y0 + height};
    const int x = x0 + layout.PixelsX / 16;
    int y = y0 + gap;
    for (int i = 0; i < itemCount; ++i) {
        // Each item gets two points: one at its row's middle and one 1/16 inch to the right at the
        // row's top. Rows advance by textHeight plus the gap.
        box.Items.push_back({{x, y + textHeight / 2}, {x + layout.PixelsX / 16, y}});
        y += gap + textHeight;
    }
    return box;
}

std::vector<TLayerBand> LayerBands(const TGraphPlot& plot, const TPlotLayout& layout, const TPlotRange& range)
{
    std::vector<TLayerBand> bands;
    if (plot.LayerCount() == 0 || plot.LayerPointCount() == 0)
        return bands;
    const TPixelRect& column = layout.LayerColumn;
    const int bottom = layout.Plot.Bottom;
    const auto depthPixel = [&](Extended depth) {
        // Layer depths are plot Y values mapped at x 0, so the bands follow the plot's vertical
        // scale.
        return ValueToPixel(range, layout.Plot, plot.XOnTop, 0, depth).Y;
    };
    // A band from depth `top` to `depth` (pixel rows topPixel and py),
    // filled down to rectBottom.
    const auto addBand = [&](int left, int right, Extended top, int topPixel, Extended depth, int py, int rectBottom,
                             int pattern, bool wall) {
        // A band whose bottom is above its top is not added, and the caller gets null.
        if (rectBottom < topPixel)
            return static_cast<TLayerBand*>(nullptr);
        TLayerBand band;
        band.Rect = {left, topPixel, right, rectBottom};
        band.Pattern = pattern;
        band.Wall = wall;
        band.Top = top;
        band.Bottom = depth;
        band.TopPixel = topPixel;
        band.BottomPixel = py;
        bands.push_back(band);
        return &bands.back();
    };

    const int wallIndex = plot.WallLineCount;
    int drawn = plot.LayerCount();
    // With a wall line, the last layer count leaves out one line when the wall is shown and two
    // when it is hidden.
    if (wallIndex > 0)
        drawn -= plot.ShowWall ? 1 : 2;

    // Without a wall, the bands stack: each point of each line closes a band from the previous
    // depth, starting at LayerTop, down to its own depth.
    if (!plot.ShowWall || wallIndex <= 0) {
        Extended top = plot.LayerTop;
        int y0 = depthPixel(top);
        for (int i = 0; i < drawn; ++i) {
            const TLine* line = plot.Layer(i);
            for (const TFloatPoint& p : line->Points) {
                if (!std::isfinite(p.Y))
                    continue;
                const int py = depthPixel(p.Y);
                // Bands reach one row past their depth so that they abut the next band. The last
                // layer's bands stop at their depth, and every band stops at the plot bottom.
                const int bandBottom = i == drawn - 1 ? std::min(bottom, py) : std::min(bottom, py + 1);
                const int pattern = PatternCode(p.X);
                if (TLayerBand* band = addBand(column.Left, column.Right - 1, top, y0, p.Y, py, bandBottom, pattern, false))
                    band->Name = line->GetName();
                top = p.Y;
                y0 = py;
            }
        }
        return bands;
    }

    // The wall: soil lines before it, the wall line, and the excavation
    // line right after it holding the excavation depth of each point. The
    // retained side of the first line and the wall start at the column's
    // top.
    const TLine* excavation = wallIndex + 1 < plot.LayerCount() ? plot.Layer(wallIndex + 1) : nullptr;
    // The column is split into fifths: the left two fifths (up to c2), the wall strip c2..c3-1,
    // and the right two fifths from c3.
    const int c2 = column.Left + 2 * (column.Right - column.Left) / 5;
    const int c3 = column.Left + 3 * (column.Right - column.Left) / 5;
    const Extended columnTop = plot.XOnTop ? range.YMin : range.YMax;
    for (int i = 0; i < std::min(drawn, wallIndex + 1); ++i) {
        const TLine* line = plot.Layer(i);
        for (int j = 0; j < line->PointCount(); ++j) {
            const TFloatPoint& p = line->Points[static_cast<std::size_t>(j)];
            if (!std::isfinite(p.Y))
                continue;
            const int py = depthPixel(p.Y);
            // The wall line gives one band per point from the column's top down to that point's
            // depth, with pattern 0 and Wall set.
            if (i == wallIndex) {
                addBand(c2, c3 - 1, columnTop, column.Top, p.Y, py, py, 0, true);
                continue;
            }
            Extended e = std::numeric_limits<Extended>::infinity(); // no excavation line: nothing dug out
            if (excavation && j < excavation->PointCount() && std::isfinite(excavation->Points[static_cast<std::size_t>(j)].Y))
                e = excavation->Points[static_cast<std::size_t>(j)].Y;
            const int pattern = PatternCode(p.X);
            const int end = i == wallIndex - 1 ? py : py + 1;
            const TLine* previous = i > 0 ? plot.Layer(i - 1) : nullptr;
            const bool hasPrevious = previous && j < previous->PointCount() && std::isfinite(previous->Points[static_cast<std::size_t>(j)].Y);
            const Extended previousDepth = hasPrevious ? previous->Points[static_cast<std::size_t>(j)].Y : plot.LayerTop;
            const Extended top = i == 0 ? columnTop : previousDepth;
            const int topPixel = i == 0 ? column.Top : depthPixel(previousDepth);
            const int ePixel = std::isfinite(e) ? depthPixel(e) : bottom;
            // Point by point, with the excavation depth e of the same index. A layer ending above
            // e is drawn on the left only. The first layer, or one reaching below e that starts
            // above it, is drawn on the left from its top and on the right from e. A layer below e
            // is drawn full width. Example with e = 5: layers 0-3, 3-8 and 8-12 give left only,
            // left plus right from 5, and full width.
            if (p.Y < e) {
                addBand(column.Left, c2, top, topPixel, p.Y, py, end, pattern, false);
            } else if (i == 0) {
                addBand(column.Left, c2, columnTop, column.Top, p.Y, py, end, pattern, false);
                addBand(c3, column.Right, e, ePixel, p.Y, py, end, pattern, false);
            } else if (e <= previousDepth) {
                addBand(column.Left, column.Right, top, topPixel, p.Y, py, end, pattern, false);
            } else {
                addBand(column.Left, c2, top, topPixel, p.Y, py, end, pattern, false);
                addBand(c3, column.Right, e, ePixel, p.Y, py, end, pattern, false);
            }
        }
    }
    return bands;
}

} // namespace korva::components
