# Windows, cross-compiled with mingw-w64: SDL's own driver, the system's message box, settings
# in the registry, the font files shipped beside the program, gettext's own libintl.
set(app ${PROJECT_SOURCE_DIR}/app)
set(windows ${VELMORA_PLATFORM_DIR})
set(VELMORA_PLATFORM_SOURCES
    ${app}/platform/sdl_platform.cpp ${app}/platform/sdl_desktop.cpp
    ${windows}/windows_platform.cpp ${windows}/win32_desktop.cpp)
set(VELMORA_PLATFORM_LIBRARIES)
set(VELMORA_STORE_SOURCES
    ${windows}/win32_registry.cpp ${windows}/win32_settings_store.cpp
    ${windows}/win32_settings_file_path.cpp ${windows}/win32_settings_reset.cpp)
set(VELMORA_CATALOGUE_SOURCES ${PROJECT_SOURCE_DIR}/i18n/windows/catalogue_folder.cpp)
set(VELMORA_INSTALLED_CATALOGUES "Programs/Velmora/velmora.exe=Programs/Velmora/locale")
find_library(VELMORA_INTL_LIBRARY intl REQUIRED)
find_path(VELMORA_INTL_INCLUDE libintl.h REQUIRED)
# The faces Windows installs lack nothing the game's languages need but the game's own look:
# the game draws with DejaVu, shipped beside the program, and takes Chinese, Japanese and
# Korean from the system's faces.
set(VELMORA_FACE_SOURCES shipped_fonts.cpp windows/glyph_fallback.cpp)
set(VELMORA_FACE_PACKAGES)
set(VELMORA_SHIPPED_FONT_FOLDER ${PROJECT_BINARY_DIR}/fonts)
set(VELMORA_INPUT_SOURCES)
set(VELMORA_INPUT_LINK_OPTIONS)
set(VELMORA_FILE_PAGES_SOURCES ${PROJECT_SOURCE_DIR}/media/assets/file_pages_kept.cpp)
set(VELMORA_REPLAY_SOURCES ${PROJECT_SOURCE_DIR}/tools/replay/windows/binary_output.cpp)
set(VELMORA_SDL_MAIN SDL2::SDL2main)
set(VELMORA_DESKTOP_DATA OFF)
# Run through Wine: the suites of the rules, the window shell's policies, the media, the replay
# and the Windows store. The Linux desktop's cases, its file store, its package and valgrind
# stay on Linux.
set(VELMORA_TEST_FOLDERS engine game render replay soak app assets display input sound timer
                         windows)
set(VELMORA_MAIN_WINDOW_TESTS OFF)
set(VELMORA_TEST_ENVIRONMENT_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/windows/set_environment.cpp)
set(VELMORA_HOST_CHECKS OFF)

function(velmora_platform_game target)
    include(${VELMORA_PLATFORM_DIR}/WindowsProgram.cmake)
endfunction()
