# The Windows program: a windowed executable (no console of its own) with SDL's WinMain, the
# icon drawn for the Linux desktop, a version resource and a manifest (per-monitor DPI
# awareness, UTF-8 as the code page of every narrow file name and text).
enable_language(RC)
find_program(VELMORA_CONVERT convert REQUIRED)
set(win32_dir ${VELMORA_PLATFORM_DIR})
set(icon_dir ${PROJECT_SOURCE_DIR}/assets/desktop/icons)
set(VELMORA_ICON ${CMAKE_CURRENT_BINARY_DIR}/velmora.ico)
set(icon_sizes 16 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
    if(EXISTS ${icon_dir}/${size}x${size}/org.korvelt.Velmora.png)
        list(APPEND icon_pngs ${icon_dir}/${size}x${size}/org.korvelt.Velmora.png)
    endif()
endforeach()
add_custom_command(OUTPUT ${VELMORA_ICON}
                   COMMAND ${VELMORA_CONVERT} ${icon_pngs} ${VELMORA_ICON}
                   DEPENDS ${icon_pngs}
                   COMMENT "Making the program icon"
                   VERBATIM)

set(VELMORA_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(VELMORA_FILE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
set(VELMORA_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/velmora.manifest)
configure_file(${win32_dir}/velmora.manifest ${VELMORA_MANIFEST} @ONLY)
configure_file(${win32_dir}/velmora.rc.in ${CMAKE_CURRENT_BINARY_DIR}/velmora.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velmora.rc PROPERTIES
                            OBJECT_DEPENDS "${VELMORA_ICON};${VELMORA_MANIFEST}")
# Started from a console, --help and --version print there: a static initializer of the
# program itself attaches the parent's console.
target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velmora.rc
                                 ${win32_dir}/console_output_win32.cpp)
set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
target_link_libraries(${target} PRIVATE SDL2::SDL2main)
