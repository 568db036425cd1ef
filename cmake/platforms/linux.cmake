# Linux: X11 and Wayland through SDL, Xlib for the X resources and a lost display, the desktop's
# dialog tools, settings in a file under XDG_CONFIG_HOME, fontconfig, glibc's gettext.
find_package(X11 REQUIRED)
set(app ${PROJECT_SOURCE_DIR}/app)
set(linux ${VELMORA_PLATFORM_DIR})
set(VELMORA_PLATFORM_SOURCES
    ${app}/platform/sdl_platform.cpp ${app}/platform/sdl_desktop.cpp
    ${linux}/linux_platform.cpp ${linux}/x11/x11_desktop.cpp ${linux}/wayland/wayland_desktop.cpp
    ${linux}/session_end.cpp ${linux}/signal_handling.cpp ${linux}/dialog_process.cpp
    ${linux}/error_box.cpp ${linux}/sdl_start_environment.cpp ${linux}/video_driver_check.cpp)
set(VELMORA_PLATFORM_LIBRARIES X11::X11)
set(VELMORA_STORE_SOURCES
    ${app}/store/locked_file.cpp ${app}/store/system_reason.cpp ${app}/store/file_registry.cpp
    ${app}/store/settings_file_path.cpp
    ${app}/store/settings_reset.cpp ${app}/store/file_settings_store.cpp)
set(VELMORA_CATALOGUE_SOURCES ${PROJECT_SOURCE_DIR}/i18n/linux/catalogue_folder.cpp)
set(VELMORA_INSTALLED_CATALOGUES "usr/games/velmora=usr/share/locale,usr/bin/velmora=usr/share/locale")
set(VELMORA_INTL_LIBRARY)
set(VELMORA_FACE_SOURCES linux/font_config.cpp linux/glyph_fallback.cpp linux/face_match.cpp)
set(VELMORA_FACE_PACKAGES fontconfig)
set(VELMORA_SHIPPED_FONT_FOLDER)
# The layout guard stands before libxkbcommon, which only native Wayland uses. Nothing in the
# program calls it, SDL does: the linker takes it from the archive all the same, so that every
# program reading the keyboard carries it.
set(VELMORA_INPUT_SOURCES linux/xkb_layout_guard.cpp)
set(VELMORA_INPUT_LINK_OPTIONS "LINKER:--undefined=xkb_keymap_key_get_syms_by_level")
set(VELMORA_FILE_PAGES_SOURCES ${PROJECT_SOURCE_DIR}/media/assets/linux/file_pages.cpp)
set(VELMORA_REPLAY_SOURCES)
set(VELMORA_SDL_MAIN)
set(VELMORA_DESKTOP_DATA ON)
set(VELMORA_TEST_FOLDERS app assets display e2e engine game input package platform/linux render
                         replay soak sound store timer valgrind)
set(VELMORA_MAIN_WINDOW_TESTS ON)
set(VELMORA_TEST_ENVIRONMENT_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/posix/set_environment.cpp)
set(VELMORA_HOST_CHECKS ON)

function(velmora_platform_game target)
    # The C++ runtime linked in: the game uses a small part of it, and the shared library's
    # loading and relocation cost pages and start-up time in every run. A sanitizer build keeps
    # the shared one its runtime expects. The linker drops the runtime's sections nothing calls
    # (a third of the program's code).
    if(NOT VELMORA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
    endif()
    # Debian keeps games in <prefix>/games; the data are installed by assets/desktop and doc.
    install(TARGETS ${target} RUNTIME DESTINATION games)
endfunction()
