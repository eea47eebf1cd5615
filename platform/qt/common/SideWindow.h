// What the side windows share: their frames against the main window's, the
// move that places them, the focus handed back to the main window, and the
// font of their text boxes.
#pragma once

#include <QFont>
#include <QString>

#include "core/WindowPlacement.h"
#include "text/Text.h"

class QPlainTextEdit;
class QWidget;

namespace zerelda {

SideWindowGeometry GeometryAgainst(const QWidget& mainWindow, const QWidget& own);
// Moves the window so that its frame's top left is the frame's, and makes
// its frame that wide.
void PlaceFrame(QWidget& own, const QWidget& mainWindow, const WindowRect& frame);
// Activates the main window and puts the keyboard focus in its input box.
void FocusBack(QWidget& mainWindow, QWidget& inputBox);
// The side windows' boxes: the named font where installed, else the
// desktop's sans serif at the same size.
QFont BoxFont();
// A text with CR LF line ends in the box, with the caret after its last
// character and that character in view.
void SetBoxText(QPlainTextEdit& box, TextView text);

}  // namespace zerelda
