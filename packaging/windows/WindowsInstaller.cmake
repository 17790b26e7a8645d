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
# The picture beside the finish page: the program's icon on white, in the size and format NSIS
# takes, 164 × 314 pixels of 24-bit BMP.
find_program(CONVERT convert REQUIRED)
set(side_picture ${CMAKE_CURRENT_BINARY_DIR}/setup-side.bmp)
set(side_icon ${PROJECT_SOURCE_DIR}/packaging/icons/channel-histograms-128.png)
add_custom_command(OUTPUT ${side_picture}
    COMMAND ${CONVERT} -size 164x314 xc:white ${side_icon} -geometry +18+48 -composite -alpha off
            BMP3:${side_picture}
    DEPENDS ${side_icon}
    COMMENT "Drawing the installer's finish page picture setup-side.bmp"
    VERBATIM)

set(installer_script ${CMAKE_CURRENT_BINARY_DIR}/channel-histograms-setup.nsi)
configure_file(${CMAKE_CURRENT_LIST_DIR}/channel-histograms-setup.nsi.in ${installer_script} @ONLY)

set(installer ${PROJECT_BINARY_DIR}/${program}-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${installer}
    COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DOUTFILE=${installer} ${installer_script}
    DEPENDS ${installer_script} channel-histograms ${icon} ${side_picture}
            ${PROJECT_SOURCE_DIR}/LICENSE ${WINDOWS_X64_PROGRAM}
    COMMENT "Making the installer ${program}-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
add_custom_target(installer ALL DEPENDS ${installer})
