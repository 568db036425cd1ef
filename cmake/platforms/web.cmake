# The browser, built with Emscripten: SDL's canvas, Web Audio and browser events; the settings
# file kept in the page's storage by the page; DejaVu and the catalogues in the page's data;
# gettext from the C library. The game becomes velmora.js with its .wasm and .data, which
# scripts/package-web.sh puts into a page; the replay tool becomes a script for node.
set(app ${PROJECT_SOURCE_DIR}/app)
set(web ${VELMORA_PLATFORM_DIR})
set(VELMORA_PLATFORM_SOURCES
    ${app}/platform/sdl_platform.cpp ${app}/platform/sdl_desktop.cpp ${web}/web_platform.cpp)
set(VELMORA_PLATFORM_LIBRARIES)
set(VELMORA_STORE_SOURCES
    ${app}/store/locked_file.cpp ${app}/store/system_reason.cpp ${app}/store/file_registry.cpp
    ${app}/store/settings_file_path.cpp ${app}/store/settings_reset.cpp
    ${app}/store/file_settings_store.cpp ${web}/error_name.cpp)
set(VELMORA_CATALOGUE_SOURCES ${PROJECT_SOURCE_DIR}/i18n/web/catalogue_folder.cpp
                              ${PROJECT_SOURCE_DIR}/i18n/web/map_file.cpp)
set(VELMORA_INSTALLED_CATALOGUES)
set(VELMORA_INTL_LIBRARY)
set(VELMORA_FACE_SOURCES web/faces.cpp)
set(VELMORA_FACE_PACKAGES)
set(VELMORA_SHIPPED_FONT_FOLDER ${PROJECT_BINARY_DIR}/fonts)
set(VELMORA_INPUT_SOURCES)
set(VELMORA_INPUT_LINK_OPTIONS)
set(VELMORA_FILE_PAGES_SOURCES ${PROJECT_SOURCE_DIR}/media/assets/file_pages_kept.cpp)
set(VELMORA_REPLAY_SOURCES)
set(VELMORA_SDL_MAIN)
set(VELMORA_DESKTOP_DATA OFF)
# The suites run on the desktops; the browser build is checked by the replay's identity and
# by driving the page (scripts/web/).
set(VELMORA_TEST_FOLDERS)
set(VELMORA_MAIN_WINDOW_TESTS OFF)
set(VELMORA_TEST_COMPILE_OPTIONS)
set(VELMORA_HOST_CHECKS OFF)

# The store's errors, a wrong value among them, are exceptions the game catches and shows:
# Emscripten's default turns every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The replay tool under node: the real file system (scripts name their dump files as on
# Linux), the exit status, its fonts and catalogues beside it, and the .wasm read at once
# from the file (node's own fetch cannot take a file path).
set(VELMORA_REPLAY_LINK_OPTIONS
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    "SHELL:--pre-js ${web}/replay_start.js")

function(velmora_platform_game target)
    # The store names unexpected errors with GNU's strerrorname_np, which the browser's C
    # library lacks: the page's own, declared for the store's files.
    target_compile_options(velmora_store PRIVATE "SHELL:-include ${web}/error_name.h")
    # The page: one canvas, SDL's audio resumed at the first input (the browsers' rule; SDL
    # calls the functions of audio_functions.json without asking Emscripten to include them,
    # and they are named in a file since a shell would take their '$' for its own), the
    # fonts and catalogues as preloaded data, the page's own start (storage, language, box).
    add_dependencies(${target} velmora_catalogues)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/audio_functions.json
        "SHELL:--pre-js ${web}/page_start.js"
        "SHELL:--preload-file ${VELMORA_SHIPPED_FONT_FOLDER}@/fonts"
        "SHELL:--preload-file ${PROJECT_BINARY_DIR}/po/locale@/locale")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/page_start.js)
endfunction()
