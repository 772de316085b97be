/*
 * Maps depths to pile segments and rows. SegmentWalker keeps a current segment and its running
 * bottom, moving down while depths do not decrease and starting again from the surface otherwise.
 * LocateSegment uses a fresh walker for each call, so both ways find the same segment. The row
 * helpers clamp row indices to the last segment.
 */
#include "segment_rows.h"

#include <algorithm>
#include <cmath>

#include "constants.h"

namespace korva::engine {

SegmentWalker::SegmentWalker(const PileSegments& segments)
    : segments_(segments), last_(std::max(segments.SegmentCount, 1) - 1)
{
    Restart();
}

void SegmentWalker::Restart()
{
    segment_ = 0;
    bottom_ = segments_.SegmentLength[0];
}

SegmentPosition SegmentWalker::Locate(double depth)
{
    // The segments above the one of a shallower depth are above this one
    // too: depth - bottom only grows with the depth, also as rounded.
    if (!started_ || !(depth >= previous_))
        Restart();
    // The first call always restarts, and so does a NaN depth, which fails depth >= previous_.
    started_ = true;
    previous_ = depth;
    // With segments 5 and 5 long, a depth of 5.0000005 is within the tolerance of bottom 5, so
    // segment 0 holds it.
    while (depth - bottom_ > DepthTolerance && segment_ < last_) {
        ++segment_;
        bottom_ += segments_.SegmentLength[segment_];
    }
    SegmentPosition at;
    at.segment = segment_;
    at.top = bottom_ - segments_.SegmentLength[segment_];
    at.offset = std::min(depth - at.top, segments_.SegmentLength[segment_]);
    return at;
}

SegmentPosition LocateSegment(const PileSegments& segments, double depth)
{
    return SegmentWalker(segments).Locate(depth);
}

double PointValueAtDepth(const PileSegments& segments, const PointArray& values, double depth)
{
    return PointValueAt(segments, values, LocateSegment(segments, depth));
}

double PointValueAt(const PileSegments& segments, const PointArray& values, const SegmentPosition& at)
{
    const double top = values[TopPoint(at.segment)];
    const double bottom = values[BottomPoint(at.segment)];
    const double length = segments.SegmentLength[at.segment];
    // A zero-length segment gives its bottom value instead of dividing by zero.
    if (!(length > 0.0))
        return bottom;
    return top + (bottom - top) / length * at.offset;
}

int SegmentStartingAtRow(const PileSegments& segments, int row)
{
    return std::clamp(row, 0, std::max(segments.SegmentCount, 1) - 1);
}

int LimitSegmentOfRow(const PileSegments& segments, int row)
{
    const int starting = SegmentStartingAtRow(segments, row);
    if (row >= 1 && starting == row && segments.SegmentLayer[row - 1] != segments.SegmentLayer[row])
        return row - 1;
    return starting;
}

int LastRow(const AnalysisInput& input)
{
    // PileLength 30 and IncrementLength 0.5 give 60, even when the division lands just under 60.
    const double n = std::trunc(input.PileLength / input.IncrementLength + DepthTolerance);
    if (!(n > 0.0))
        return 0;
    return n < RowSlots - 1 ? static_cast<int>(n) : RowSlots - 1;
}

} // namespace korva::engine
