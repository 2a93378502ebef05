#include "settings/backup_on_drive.h"

#include <memory>

#include "store/data_file_names.h"
#include "store/header_file.h"
#include "store/run_time_error.h"

namespace settings {

std::optional<BackupOnDrive> FindBackupOnDrive(screen_base::ProgramContext& context, char drive) {
  const std::optional<pc::CommandProcessor::DriveFile> header =
      context.machine.commandProcessor.ReadFromDrive(drive, store::kHeaderFileName);
  if (!header) return std::nullopt;
  // The whole header is read, as the restore's LoadData would read it, so
  // that a damaged one counts as no backup.
  const auto tables = std::make_unique<store::Tables>();
  store::SetDefaults(*tables, context.machine.clock.Today());
  try {
    if (!store::ParseHeaderFile(header->bytes, *tables)) return std::nullopt;
  } catch (const store::RunTimeError&) {
    return std::nullopt;
  }
  return BackupOnDrive{tables->itemCount, header->changed};
}

}  // namespace settings
