// RELOAD: the panel's file read again, without asking, and its record redrawn.
#include "app/form1.h"
#include "app/panel_children.h"
#include "widgets/open_dialog.h"
#include "widgets/status_line.h"

namespace tessary {

void TForm1::Button1_RELOADClick(QWidget* Sender) {
    OpenDialog1->setFileName(Child<StatusLine>(PanelOf(Sender), kStatusBar)->text());
    MAPLoad(Sender);
    ShowData(Sender);
}

}  // namespace tessary
