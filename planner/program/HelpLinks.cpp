/*
 * Finds the HTML user guide, opens it at an optional section, and sets the addresses behind the
 * online help and social page menu items, which an ini file may override.
 */
#include "planner/program/HelpLinks.h"

#include "core/files/IniFile.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "platform/WebPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The social page address used when the ini file names none.
const QString kSocialPage = QStringLiteral("https://www.facebook.com/");

} // namespace

QString HelpFilePath() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QStringLiteral("tavixpro.html"));
#ifdef QUENTA_HELP_FROM_BIN
    // An installed program finds the guide in the installation's data folder, reached from
    // its own folder so that the tree works wherever it was unpacked.
    const QString installed = QDir::cleanPath(
        programFolder.filePath(QStringLiteral(QUENTA_HELP_FROM_BIN "/tavixpro.html")));
    // The guide beside the program wins; the installed one is used only when that is missing and
    // it exists. Otherwise the path beside the program is returned even if absent, and
    // OpenHelpFile reports it.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed)) {
        return installed;
    }
#endif
    return beside;
}

bool OpenHelpFile(const QString& section) {
    const QString path = HelpFilePath();
    if (!QFileInfo::exists(path)) {
        platform::Dialogs().messageBox(platform::MessageKind::Error,
                                       QStringLiteral("The help file %1 was not found.").arg(path),
                                       platform::ButtonOk);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // The section becomes the URL fragment, the anchor the guide is opened at.
    if (!section.isEmpty()) {
        url.setFragment(section);
    }
    // false means the file was missing or OpenAddress failed.
    return platform::OpenAddress(url);
}

void LoadWebAddresses(const std::string& pathsIniName) {
    QUrl help = QUrl::fromLocalFile(HelpFilePath());
    QUrl social(kSocialPage);
    try {
        const quenta::IniFile ini = quenta::IniFile::Load(pathsIniName);
        // Each value overrides its default only when present and non-empty; fromUserInput accepts
        // an address written without a scheme.
        if (const auto v = ini.value("Web", "OnlineHelp"); v && !v->empty()) {
            help = QUrl::fromUserInput(Q(*v));
        }
        if (const auto v = ini.value("Web", "FacebookPage"); v && !v->empty()) {
            social = QUrl::fromUserInput(Q(*v));
        }
    } catch (const std::exception&) {
        // No paths.ini to read: the built-in addresses stand.
    }
    // Both addresses are set in every case, from the defaults when the file could not be read.
    platform::SetWebPageAddress(platform::WebPage::OnlineHelp, help);
    platform::SetWebPageAddress(platform::WebPage::SocialPage, social);
}
