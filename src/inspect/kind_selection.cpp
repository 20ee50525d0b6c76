// Choosing the kind a panel shows.
#include "app/form1.h"
#include "app/panel_children.h"
#include "inspect/hex_text.h"
#include "widgets/caption_label.h"
#include "widgets/spin_edit.h"

namespace tessary {

void TForm1::RadioButton_Click(QWidget* Sender) {
    const Panel* panel = PanelOfKindButton(Sender);
    PanelStore& store = state_->Store(panel->tag());
    store.SelectedKind = static_cast<KindButton*>(Sender)->tag();
    const KindTable& table = store.Table(static_cast<ObjectKind>(store.SelectedKind));

    Child<CaptionLabel>(panel, kBaseLabel)
        ->setCaption(QString::fromStdString(SizeLabel("Base", table.BaseSize)));
    Child<CaptionLabel>(panel, kExtraLabel)
        ->setCaption(QString::fromStdString(SizeLabel("Extra", table.ExtraSize)));

    auto* spin = Child<SpinEdit>(panel, kIndexSpinEdit);
    spin->setMaxValue(table.Count - 1);
    // When this changes the text, the index change runs now, with the new kind stored.
    spin->setValue(table.CurrentIndex);
    spin->setEnabled(spin->maxValue() != 0);
    ShowData(Sender->parentWidget());
}

}  // namespace tessary
