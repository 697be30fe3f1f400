#pragma once

class QDialog;
class QMessageBox;

namespace quillarbor {

// Dialogs that belong to one window (a connection's details, a question before a change) are
// shown as sheets of that window: window-modal, without the window manager's title bar, drawn
// with a hairline frame, attached at the top centre of the window and moved with it. A title
// bar would add minimise and maximise buttons no sheet can use, and some window managers add
// them to any dialog whatever it asks for; their titles also get cut to the width of a small
// dialog. The dialog keeps its window title for assistive technology; its content says what it
// asks. Call before open(); the dialog's own buttons and Escape close it.
void presentAsSheet(QDialog& dialog);

// A question as a sheet: its first line in bold and the whole at least `minimumWidth` wide, so
// the question stands whole and its message reads on a few lines. Call once its texts and icon
// are set (a message box lays itself out anew when they change).
void presentAlertAsSheet(QMessageBox& alert, int minimumWidth = 420);

} // namespace quillarbor
