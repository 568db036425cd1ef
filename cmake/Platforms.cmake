# The system the program is built for, and what differs in the build for it. Each system has
# one file in platforms/ and a folder of its own in app/platform/; the rest of the build reads
# only the variables and the function below, never the system's name.
#
# What a platform file sets:
#   VELMORA_PLATFORM_SOURCES    the platform's own sources of the application (app/platform/...)
#   VELMORA_PLATFORM_LIBRARIES  what they link
#   VELMORA_STORE_SOURCES       where the settings live: the file store or the registry
#   VELMORA_CATALOGUE_SOURCES   how the translations' folder is found from the program's path
#   VELMORA_INSTALLED_CATALOGUES "program=catalogue folder" pairs of an installation, for tests
#   VELMORA_INTL_LIBRARY        gettext where the C library lacks it (and its include folder in
#   VELMORA_INTL_INCLUDE)
#   VELMORA_FACE_SOURCES        how faces are found (fontconfig, or the shipped fonts)
#   VELMORA_FACE_PACKAGES       pkg-config modules the face lookup needs beyond SDL's
#   VELMORA_SHIPPED_FONT_FOLDER where the font files shipped beside the program are copied, if any
#   VELMORA_INPUT_SOURCES       input sources of this system only
#   VELMORA_INPUT_LINK_OPTIONS  link options every program reading the keyboard needs
#   VELMORA_FILE_PAGES_SOURCES  whether the embedded assets' pages go back to the system once read
#   VELMORA_REPLAY_SOURCES      the replay tool's sources of this system only
#   VELMORA_REPLAY_LINK_OPTIONS how the replay tool links, where it differs from the game
#   VELMORA_SDL_MAIN            the target giving SDL's own entry, where a program needs one
#   VELMORA_DESKTOP_DATA        whether the desktop entry, icons, manual and package are made
#   VELMORA_TEST_FOLDERS        the test folders that build and run for this system
#   VELMORA_TEST_ENVIRONMENT_SOURCES how the suites set the process environment
#   VELMORA_MAIN_WINDOW_TESTS   whether the main window is driven in tests on SDL's dummy drivers
#                               (against the file store)
#   VELMORA_HOST_CHECKS         whether the checks run as shell scripts on this machine apply
#                               (they run the build's own programs)
# and the function velmora_platform_game(target), which finishes the game's executable: how it
# starts, links and installs.
if(EMSCRIPTEN)
    set(VELMORA_PLATFORM web)
elseif(WIN32)
    set(VELMORA_PLATFORM windows)
else()
    set(VELMORA_PLATFORM linux)
endif()
set(VELMORA_PLATFORM_DIR ${PROJECT_SOURCE_DIR}/app/platform/${VELMORA_PLATFORM})
include(${CMAKE_CURRENT_LIST_DIR}/platforms/${VELMORA_PLATFORM}.cmake)
