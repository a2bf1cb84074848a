/*
 * Formats a client's name and writes it, with three address lines, to client.dat in the exchange
 * folder. ClientNameBlank trims the joined name parts, so fields holding only blanks count as
 * empty. ClientNameLine puts each non-empty part before the last name with one blank after it, so
 * "Dr", "Ann", "", "Lee" becomes "Dr Ann Lee".
 */
#include "core/files/ClientFile.h"

#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/plan/MoneyText.h"

namespace quenta {

bool ClientNameBlank(const ClientInfo& c) {
    return TrimLeading(c.ClientTitle + c.ClientFirstName + c.ClientMiddleInitial + c.ClientLastName)
        .empty();
}

std::string ClientNameLine(const ClientInfo& c) {
    std::string line;
    for (const std::string* part : {&c.ClientTitle, &c.ClientFirstName, &c.ClientMiddleInitial}) {
        if (!part->empty()) {
            line += *part + " ";
        }
    }
    return line + c.ClientLastName;
}

void WriteClientFile(const std::filesystem::path& exchangeFolder, const ClientInfo& client) {
    EnsureExchangeFolder(exchangeFolder);
    WriteExchangeFile(exchangeFolder / "client.dat", {ClientNameLine(client), client.ClientLine2,
                                                      client.ClientLine3, client.ClientLine4});
}

} // namespace quenta
