/*
 * Maps a box kind to the markup the dialog shows around the editable text, and edits that text. It
 * converts between the document's CR LF line ends and the editor's plain newlines. setup fills the
 * dialog before it is shown, and markup reads the result afterwards.
 */
#include "shell/dialogs/DynamicContentDialog.h"

#include "canvas/DialogButtons.h"

#include "model/PageObjectBase.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brevora {

std::optional<DynamicContentTags> dynamicContentTags(std::int32_t kind)
{
    switch (kind) {
    case kGraphicTextBox: return DynamicContentTags{"<DIV>", "</DIV>"};
    case kPictureBox: return DynamicContentTags{"<IMG src=", ">"};
    case kFormButton:
    case kFormCheckBox: return DynamicContentTags{"<INPUT value=", ">"};
    case kFormTextField: return DynamicContentTags{"<INPUT value=>", ">"};
    case kFormTextArea: return DynamicContentTags{"<TEXTAREA>", "</TEXTAREA>"};
    case kFormList: return DynamicContentTags{"<SELECT>", "</SELECT>"};
    case kDynamicCellKind: return DynamicContentTags{"<TD>", "</TD>"};
    case kHotSpot:
    case kLineBox:
    // These kinds are edited with empty labels, so nothing is shown around the markup.
    case kHtmlTextBox: return DynamicContentTags{"", ""};
    default: return std::nullopt;
    }
}

DynamicContentDialog::DynamicContentDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDynamicContent");
    setWindowTitle("Dynamic Content Markup");
    auto* col = new QVBoxLayout(this);
    lbTag = new QLabel;
    lbTag->setObjectName("lbTag");
    // Plain text, so tags such as "<DIV>" show literally instead of being read as rich text.
    lbTag->setTextFormat(Qt::PlainText);
    edMarkup = new QPlainTextEdit;
    edMarkup->setObjectName("edMarkup");
    edMarkup->setAccessibleName("Dynamic Content Markup");
    // Tab moves focus on to the buttons instead of inserting a tab character.
    edMarkup->setTabChangesFocus(true);
    lbEndTag = new QLabel;
    lbEndTag->setObjectName("lbEndTag");
    lbEndTag->setTextFormat(Qt::PlainText);
    lbTag->setBuddy(edMarkup);
    col->addWidget(lbTag);
    col->addWidget(edMarkup, 1);
    col->addWidget(lbEndTag);
    col->addWidget(dialogButtons(this));
    resize(420, 260);
}

void DynamicContentDialog::setup(const DynamicContentTags& tags, const QString& markup)
{
    lbTag->setText(QString::fromLatin1(tags.before));
    lbEndTag->setText(QString::fromLatin1(tags.after));
    QString shown = markup;
    // The editor works with "\n". Converting first keeps a stored "a\r\nb" from showing a stray
    // carriage return.
    edMarkup->setPlainText(shown.replace("\r\n", "\n"));
    edMarkup->setFocus();
}

QString DynamicContentDialog::markup() const
{
    // Lines are kept with CR LF, as every text of a document.
    return edMarkup->toPlainText().replace("\n", "\r\n");
}

} // namespace brevora
