#pragma once
// What the platform hands the program when it starts: the folder it runs in
// and the user who runs it.
#include <filesystem>
#include <string>

namespace win {

// The game opens its data relative to the working folder, as it does where
// it is installed; here the data is generated next to the program's build.
// When the working folder does not hold the folder `dataFolder`, the program
// changes to the nearest folder that does, from the program file's own
// folder upwards. False, and the working folder unchanged, when none does.
bool EnterDataFolder(const char* dataFolder, const std::filesystem::path& programFile);
// The same for the running program's file.
bool EnterDataFolder(const char* dataFolder);

// The login name of the user running the program (UTF-8); empty when the
// system knows none.
std::string LoginName();

}  // namespace win
