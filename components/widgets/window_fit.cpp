/*
 * Finds the shown controls of a window that stick out of its client area and names them, and moves
 * an MDI child back into view. ControlsOutside takes the contents widget and all its descendants,
 * skips hidden ones and those under another window or inside a scroll area, maps each into the
 * window's coordinates and tests it against the client rectangle. KeepInView works alone, clamping
 * a child's position to the area's viewport.
 */
#include "window_fit.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

namespace korva::widgets {

namespace {

// Not a control of this window's area: a window of its own (a dialog the
// window opened), a part of one, or what a scroll area shows inside its
// viewport, in view or not as the area scrolls.
bool ElsewhereShown(const QWidget* control, const QWidget* window)
{
    // The walk stops at the window itself. A scroll area counts only as an ancestor (w !=
    // control), so the scroll area is still checked while what it shows is not.
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        if (w->isWindow() || (w != control && qobject_cast<const QAbstractScrollArea*>(w)))
            return true;
    return false;
}

QString ShownText(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

} // namespace

std::string DefaultControlName(const QWidget* control)
{
    if (!control->objectName().isEmpty())
        return control->objectName().toStdString();
    const std::string type = control->metaObject()->className();
    const QString text = ShownText(control);
    return text.isEmpty() ? type : type + " \"" + text.toStdString() + "\"";
}

std::vector<std::string> ControlsOutside(const QWidget* window, const TControlNamer& namer)
{
    std::vector<std::string> outside;
    if (!window)
        return outside;
    const auto* child = qobject_cast<const QMdiSubWindow*>(window);
    const QWidget* contents = child ? child->widget() : window;
    if (!contents)
        return outside;
    // For a child window, contentsRect leaves out the frame and title bar. It is in the child's
    // own coordinates, the same ones mapTo(window) gives below.
    const QRect client = child ? child->contentsRect() : window->rect();
    QList<const QWidget*> controls{contents};
    for (const QWidget* control : contents->findChildren<const QWidget*>())
        controls.append(control);
    for (const QWidget* control : controls) {
        if (!control->isVisible() || ElsewhereShown(control, window))
            continue;
        const QRect placed(control->mapTo(window, QPoint(0, 0)), control->size());
        if (client.contains(placed))
            continue;
        // A namer that returns an empty name, or no namer, falls back to the default name.
        std::string name = namer ? namer(control) : std::string();
        outside.push_back(name.empty() ? DefaultControlName(control) : name);
    }
    return outside;
}

void KeepInView(QMdiSubWindow* window)
{
    QMdiArea* mdiArea = window ? window->mdiArea() : nullptr;
    if (!mdiArea)
        return;
    // The area's scroll bars take their room once a child sticks out.
    QSize area = mdiArea->viewport()->size();
    const int bar = mdiArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdiArea);
    // A child too wide brings a horizontal bar, which costs height; one too tall brings a vertical
    // bar, which costs width.
    if (window->width() > area.width() && !mdiArea->horizontalScrollBar()->isVisible())
        area.rheight() -= bar;
    if (window->height() > area.height() && !mdiArea->verticalScrollBar()->isVisible())
        area.rwidth() -= bar;
    // For an area 800 wide, a 300-wide window at x 600 moves to 500. A 900-wide window gives -100,
    // which max clamps to 0, so its left part shows.
    const int x = std::min(window->x(), area.width() - window->width());
    const int y = std::min(window->y(), area.height() - window->height());
    window->move(std::max(0, x), std::max(0, y));
}

} // namespace korva::widgets
