/*
 * Builds one instance of each dialog type named in forEveryDialog and passes it to a caller's
 * function, so a test can run the same check over all of them. forEveryDialog names the types,
 * forEachDialog expands them with a comma fold into withDialog calls in the order written, and
 * withDialog constructs the dialog on its stack, runs the function and destroys it before the next
 * one is built. Only one of these dialogs exists at any time.
 */
#pragma once
// One instance of every dialog of the program, for the tests that walk them all.
#include "canvas/HtmlEditorDialogs.h"
#include "canvas/TableSetupDialog.h"
#include "shell/dialogs/AddPagesDialog.h"
#include "shell/dialogs/ApplyMasterDialog.h"
#include "shell/dialogs/BorderDialog.h"
#include "shell/dialogs/CheckSiteWindow.h"
#include "shell/dialogs/ChoiceDialog.h"
#include "shell/dialogs/ColourOptionsDialog.h"
#include "shell/dialogs/DeleteDialogs.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/dialogs/DynamicContentDialog.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/dialogs/FontDialogs.h"
#include "shell/dialogs/FormSetupDialog.h"
#include "shell/dialogs/HyperlinkDialog.h"
#include "shell/dialogs/ImportManagerDialog.h"
#include "shell/dialogs/NameValueDialog.h"
#include "shell/dialogs/PageMarkupDialog.h"
#include "shell/dialogs/PhotoGalleryDialog.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/dialogs/PreviewPropertiesDialog.h"
#include "shell/dialogs/RowMarkupDialog.h"
#include "shell/dialogs/SourceCodeDialog.h"
#include "shell/dialogs/SpellingDialogs.h"
#include "shell/dialogs/StyleSheetDialog.h"
#include "shell/dialogs/TransparentColorDialog.h"
#include "shell/dialogs/UploadDialog.h"

#include <QDialog>
#include <functional>

namespace brevora::test {

// Each type must be default-constructible and derive from QDialog, since it is handed over as
// QDialog&.
template <class Dialog>
inline void withDialog(const std::function<void(QDialog&)>& f)
{
    Dialog d;
    f(d);
}

// Runs f on one instance of every dialog of the program.
template <class... Dialogs>
inline void forEachDialog(const std::function<void(QDialog&)>& f)
{
    (withDialog<Dialogs>(f), ...);
}

// A dialog type added to the program is walked by these tests only once it is named here and its
// header included above.
inline void forEveryDialog(const std::function<void(QDialog&)>& f)
{
    // The order of this list is the order in which the dialogs are built and checked; an empty
    // function still constructs and destroys each one.
    forEachDialog<DynamicContentDialog, TransparentColorDialog, HyperlinkDialog, UploadDialog, BorderDialog, FormSetupDialog,
                  AddPagesDialog, ExtendedAttributesDialog, SpellCheckDialog, SpellingOptionsDialog, ColourOptionsDialog, ImportManagerDialog,
                  NameValueDialog, StyleSheetDialog, FindFontDialog, ReplaceFontsDialog, DocumentSetupDialog, SourceCodeDialog,
                  PreferencesDialog, RowMarkupDialog, DeleteColourDialog, DeleteStyleSheetDialog, ApplyMasterDialog,
                  PageMarkupDialog, PhotoGalleryDialog, ChoiceDialog, PreviewPropertiesDialog, TablePropertiesDialog,
                  CellPropertiesDialog, PicturePropertiesDialog, InsertObjectDialog, TableSetupDialog, CheckSiteWindow>(f);
}

} // namespace brevora::test
