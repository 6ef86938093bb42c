#pragma once
// The user's application-wide defaults, kept in ~/.config/Brevora/Brevora.conf, group
// [Preferences], under the value names the program has always used.
#include <QString>
#include <array>
#include <cstdint>
#include <string>

class QSettings;

namespace brevora {

struct Preferences {
    std::int32_t defPageW = 640;
    std::int32_t defPageH = 480;
    bool backups = true;
    std::int32_t nudge = 1;
    bool tooltips = true;
    std::int32_t pasteboardW = 100;
    std::int32_t afterDrawPic = 0; // 0 "Activate Content Tool", 1 "Activate Move Tool"
    std::int32_t defTxtPublish = 0;
    std::string defFont = "Arial";
    std::int32_t defFontStyle = 0;
    std::int32_t defFontColor = 0;
    std::int32_t defGiffColors = 256;
    std::int32_t defGifPal = 0;
    std::int32_t defGifDither = 1;
    std::int32_t defGiCompress = 0;
    std::int32_t defJPGQuality = 75;
    bool defJPGProgressive = true;
    bool biLinear = false;
    std::int32_t defFontSize = 12;
    std::int32_t defFontSizeUnit = 0; // 0 "Points", 1 "Pixels"
    std::array<std::string, 4> browsers{"default browser", "", "", ""};
    std::array<std::string, 5> docs; // recent documents, most recent first
    bool welcome = true;
    std::int32_t defEncoding = 0; // also written as "defHTMLEncode"
    std::int32_t autoAltText = 0;
    std::string defExt = ".html";
    bool showProperties = true;
    bool showStyles = true;
    bool showPageManager = true;
    bool ASPXcontrols = true;
    std::int32_t cssWriteMode = 0; // 0 "Inline", 1 "in Header", 2 "in External CSS file"
    std::string mediaDirectory;
    std::int32_t buildJobs = 0; // pages a build composes at once; 0: one per processor core

    // Defaults only, nothing read.
    Preferences() = default;

    // The user's settings file (~/.config/Brevora/Brevora.conf).
    static QString defaultSettingsPath();

    // Reads every value from the file (defaults for missing or unreadable ones).
    static Preferences load(const QString& settingsPath = defaultSettingsPath());
    void load(QSettings& settings);

    // Writes every value.
    bool save(const QString& settingsPath = defaultSettingsPath()) const;
    void save(QSettings& settings) const;

    // Sets one value by its stored name from its text form, as a command-line override
    // does; false when the name is unknown or the text does not fit the value's type.
    bool set(const std::string& name, const std::string& value);
};

} // namespace brevora
