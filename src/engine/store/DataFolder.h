#pragma once
// Where the game keeps what it writes (the preference store).

#include <filesystem>
#include <string_view>

// The data folder: COMMANDLINE (the --data-dir value) when not empty, else $BACKHOE_DATA_DIR,
// else $XDG_DATA_HOME/backhoe, else ~/.local/share/backhoe. Empty variables count as unset and
// a relative $XDG_DATA_HOME is ignored, as the XDG rules ask. The folder is not created here.
std::filesystem::path resolveDataFolder(std::string_view commandLine);
