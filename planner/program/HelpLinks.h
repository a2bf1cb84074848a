#pragma once
#include <QString>

#include <string>

// The program's user guide, installed beside the program.
QString HelpFilePath();
// Opens the user guide in the browser, at the section given by its anchor name when not empty.
bool OpenHelpFile(const QString& section = {});

// Sets the addresses of the web pages the program opens. Section "Web" of paths.ini may give
// them ("OnlineHelp", "FacebookPage"); otherwise the online help is the installed user guide
// and the social page the network's front page.
void LoadWebAddresses(const std::string& pathsIniName);
