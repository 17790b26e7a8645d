# The installer, channel-histograms-<version>-setup.exe at the top of the build, made with NSIS
# from channel-histograms-setup.nsi.in with every build. Included where the program is defined,
# after its icon and version information.
find_program(MAKENSIS makensis REQUIRED)
set(WINDOWS_X64_PROGRAM "" CACHE FILEPATH
    "The 64-bit program, built with cmake/mingw-x86_64.cmake, for the installer to carry")

set(program_32 ${CMAKE_CURRENT_BINARY_DIR}/${program_file})
# Windows links to the project's home page from the installed programs, unless the domain is one
# reserved for examples and tests.
set(about_url ${PROJECT_HOMEPAGE_URL})
if(PROJECT_DOMAIN MATCHES "(^|\\.)(example\\.(com|net|org)|example|test|invalid|localhost)$")
    set(about_url "")
endif()
# The picture beside the welcome and finish pages, drawn for each scale of the screen: the program's
# icon on white, in the size and format NSIS takes, 164 × 314 pixels of 24-bit BMP at 96 dots per
# inch and as many more as the scale gives, so that it is shown as it is, never stretched.
find_program(CONVERT convert REQUIRED)
set(side_pictures "")
foreach(scale_entry "96 164x314 128 +18+48" "144 246x471 192 +27+72" "192 328x628 256 +36+96")
    separate_arguments(scale_entry)
    list(GET scale_entry 0 dpi)
    list(GET scale_entry 1 picture_size)
    list(GET scale_entry 2 icon_size)
    list(GET scale_entry 3 icon_place)
    set(side_picture_${dpi} ${CMAKE_CURRENT_BINARY_DIR}/setup-side-${dpi}.bmp)
    # The icon's drawing of that size, or its largest scaled down where it has none (192).
    set(side_icon ${PROJECT_SOURCE_DIR}/packaging/icons/channel-histograms-${icon_size}.png)
    if(NOT EXISTS ${side_icon})
        set(side_icon ${PROJECT_SOURCE_DIR}/packaging/icons/channel-histograms-256.png)
    endif()
    add_custom_command(OUTPUT ${side_picture_${dpi}}
        COMMAND ${CONVERT} -size ${picture_size} xc:white
                ( ${side_icon} -resize ${icon_size}x${icon_size} ) -geometry ${icon_place}
                -composite -alpha off BMP3:${side_picture_${dpi}}
        DEPENDS ${side_icon}
        COMMENT "Drawing the installer's side picture setup-side-${dpi}.bmp"
        VERBATIM)
    list(APPEND side_pictures ${side_picture_${dpi}})
endforeach()

# NSIS copies the installer's version information into the uninstaller, which this corrects.
find_program(PERL perl REQUIRED)
set(uninstaller_version_info ${CMAKE_CURRENT_LIST_DIR}/uninstaller-version-info.pl)

set(installer_script ${CMAKE_CURRENT_BINARY_DIR}/channel-histograms-setup.nsi)
configure_file(${CMAKE_CURRENT_LIST_DIR}/channel-histograms-setup.nsi.in ${installer_script} @ONLY)

set(installer ${PROJECT_BINARY_DIR}/${program}-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${installer}
    COMMAND ${MAKENSIS} -V2 -WX -DVERSION=${PROJECT_VERSION} -DOUTFILE=${installer} ${installer_script}
    DEPENDS ${installer_script} channel-histograms ${icon} ${side_pictures}
            ${uninstaller_version_info}
            ${PROJECT_SOURCE_DIR}/LICENSE ${WINDOWS_X64_PROGRAM}
    COMMENT "Making the installer ${program}-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
add_custom_target(installer ALL DEPENDS ${installer})
