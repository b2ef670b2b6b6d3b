#pragma once

class QDialog;

namespace dovrel {

// The height a dialog may take: what its screen and the window it stands over leave, less a
// margin.
int dialogRoom(const QDialog* dialog);

// Keeps `dialog` at least as wide as its fields, limits it to that room and, unless it was sized
// by hand, makes it as tall as its content asks up to it (a window first shown is at most two
// thirds of its screen).
void fitDialogToWindow(QDialog* dialog);

// Fits `dialog` each time it shows: for a dialog whose content scrolls by itself (a list, a
// page preview). A dialog with a scroll body is fitted by the body.
void keepDialogInWindow(QDialog* dialog);

}  // namespace dovrel
