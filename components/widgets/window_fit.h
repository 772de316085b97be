#pragma once
// Whether a window holds its controls: every control shown lies wholly inside
// the window's client area (a child window's contents without its frame and
// title bar, a dialog's own area). A control cut by the window's edge cannot
// be read or reached whole. And where a child window of the main window's
// area goes: in view.
#include <functional>
#include <string>
#include <vector>

class QMdiSubWindow;
class QWidget;

namespace korva::widgets {

// The name of a control for a report: by default its object name, else its
// class and its text ("QPushButton \"Close\""), else its class.
using TControlNamer = std::function<std::string(const QWidget* control)>;
std::string DefaultControlName(const QWidget* control);

// The names of the controls shown in `window` (a QMdiSubWindow or a top-level
// window) that do not lie wholly inside its client area, in the order of the
// window's children. What a scroll area shows inside its viewport is its own
// business and not looked at; the scroll area itself is. A name the namer
// leaves empty falls back to DefaultControlName.
std::vector<std::string> ControlsOutside(const QWidget* window, const TControlNamer& namer = {});

// Puts a child window of an MDI area where the whole of it is in view when it
// fits, and with its title bar and left part in view when it does not (the
// area's own placement puts a new child partly beyond its edges when the
// room beside the others is used up, and a child wider or taller than the
// area always). Every child window the program opens goes through it, and an
// input dialog again whenever it takes a new size. Nothing for a window
// outside an area.
void KeepInView(QMdiSubWindow* window);

} // namespace korva::widgets
