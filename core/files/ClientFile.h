#pragma once
#include "core/plan/PlanState.h"

#include <filesystem>
#include <string>

namespace quenta {

// True when title, first name, middle initial and last name are all blank.
bool ClientNameBlank(const ClientInfo& client);
// Each non-empty value of title, first name and middle initial followed by one blank, then
// the last name.
std::string ClientNameLine(const ClientInfo& client);
// Writes client.dat (name line, lines 2..4; Windows-1252, CR LF) into the exchange folder,
// creating the folder first.
void WriteClientFile(const std::filesystem::path& exchangeFolder, const ClientInfo& client);

} // namespace quenta
