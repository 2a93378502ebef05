/*
 * Turns an errno value into text by searching a small constant table in order, with the standard
 * library's generic message as the fallback.
 */
#include "base/failure_cause.h"

#include <array>
#include <cerrno>
#include <system_error>

#include "base/cp437.h"

namespace base {

namespace {

struct KnownCause {
  int error;
  std::string_view text;
};

// The size is written out: an eleventh row does not compile until it is raised, and a removed row
// leaves a zero entry whose empty text error 0 would match.
constexpr std::array<KnownCause, 10> kKnownCauses = {{
    {ENOSPC, "Datenträger voll"_cp},
    {EDQUOT, "Speicherkontingent erschöpft"_cp},
    {EFBIG, "Datei zu groß für den Datenträger"_cp},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"_cp},
    {EROFS, "Datenträger ist schreibgeschützt"_cp},
    {EACCES, "keine Schreibberechtigung"_cp},
    {EPERM, "keine Schreibberechtigung"_cp},
    {EISDIR, "ein Verzeichnis dieses Namens ist im Weg"_cp},
    {ENODEV, "Datenträger nicht mehr vorhanden"_cp},
    {ENOENT, "Verzeichnis nicht mehr vorhanden"_cp},
}};

}  // namespace

std::optional<std::string_view> KnownFailureCause(int error) {
  for (const KnownCause& known : kKnownCauses) {
    if (known.error == error) return known.text;
  }
  return std::nullopt;
}

std::string FailureCause(int error) {
  const std::optional<std::string_view> known = KnownFailureCause(error);
  return known ? std::string(*known) : std::generic_category().message(error);
}

}  // namespace base
