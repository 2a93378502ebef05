#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "store/house_details.h"

namespace publishing {

// Where the published files go.

// The folder "ausgabe" of the data directory.
std::filesystem::path OutputFolder(const std::filesystem::path& dataDirectory);

// The folder of the pdf: printer (TAFELINO_PRINTER=pdf:DIRECTORY, the kind
// in any case), where the printouts go as PDF files; nothing for any other
// printer. The start has refused a setting that names no destination.
std::optional<std::filesystem::path> PdfPrinterFolder();

// The web menu's folder of the house's details (a relative one from the
// data directory), or the folder "web" of the data directory.
std::filesystem::path WebFolder(const std::filesystem::path& dataDirectory, const store::HouseDetails& house);

// Makes the folder, mode 0755, unless it is there (its parent must be);
// the cause when it cannot be made.
std::optional<std::string> MakeFolder(const std::filesystem::path& folder);

// The typeset card's file: "tageskarte.pdf" for the daily card (0),
// "karte-07.pdf" for a menu card.
std::string CardFileName(int card);

}  // namespace publishing
