#pragma once
// DocumentSetupDialog, "Document Setup": the default page size of a new or open document, its
// site folder and where its resources go.
#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brevora {

class Messenger;

// True for a document page size of at least 10 x 10 pixels; otherwise says so ("Could not
// create new document. Minimum width and height is 10 pixels", caption "Setup").
bool documentSizeAccepted(int width, int height, Messenger& ui);

class DocumentSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit DocumentSetupDialog(QWidget* parent = nullptr);

    // Presets the controls from the preferred page size.
    void preset(int width, int height);
    // Shows an open document's setup: its default page size, site folder ("none" when
    // empty) and resources mode.
    void load(int width, int height, const QString& siteFolder, int resourcesMode);
    // "...": a folder chooser titled "Site Folder"; the folder chosen shows in place of
    // the site folder.
    void chooseSiteFolder();

    // The width or height typed, or -1 when it is not a number.
    int pageWidth() const;
    int pageHeight() const;
    // The site folder chosen, empty for "none".
    QString siteFolder() const;
    int resourceMode() const;
    // The site's address and the pages' language, kept beside the document file.
    void loadAddressAndLanguage(const std::string& siteAddress, const std::string& language);
    std::string siteAddress() const;
    std::string language() const; // empty: the user's own


    QComboBox* cbPageSize = nullptr;
    QLineEdit* edWidth = nullptr;
    QLineEdit* edHeight = nullptr;
    QLineEdit* edSiteFolder = nullptr;
    QPushButton* btBrowse = nullptr;
    QComboBox* cbResources = nullptr;
    QLineEdit* edSiteAddress = nullptr;
    QLineEdit* edLanguage = nullptr;

    struct SizePreset {
        const char* caption;
        int width, height;
    };
    static const SizePreset kPresets[4];
};

} // namespace brevora
