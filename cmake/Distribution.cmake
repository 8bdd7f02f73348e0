# What ships beside zarnith.exe, copied next to it in the build so the game
# finds its sounds (by bare name, from its own folder) and its rules; and the
# packages made from that folder: the portable zip, the Windows Installer
# package, the winget and Scoop manifests and SHA256SUMS. The version in
# every name and manifest is the project's version.
set(ZARNITH_SHIPPED_FILES
    "${PROJECT_SOURCE_DIR}/resources/sounds/winner.wav"
    "${PROJECT_SOURCE_DIR}/resources/sounds/loser.wav"
    "${PROJECT_SOURCE_DIR}/docs/rules/zarnith-rules.pdf")

set(shipped_copies)
foreach(file IN LISTS ZARNITH_SHIPPED_FILES)
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${ZARNITH_GAME_DIR}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${ZARNITH_GAME_DIR}/${name}"
        DEPENDS "${file}" VERBATIM)
    list(APPEND shipped_copies "${ZARNITH_GAME_DIR}/${name}")
endforeach()
# Windows users expect a .txt they can open with a double click, with
# Windows line ends.
add_custom_command(OUTPUT "${ZARNITH_GAME_DIR}/LICENSE.txt"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/LICENSE
            -DOUTPUT=${ZARNITH_GAME_DIR}/LICENSE.txt
            -P ${PROJECT_SOURCE_DIR}/packaging/WindowsLineEnds.cmake
    DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/packaging/WindowsLineEnds.cmake"
    VERBATIM)
list(APPEND shipped_copies "${ZARNITH_GAME_DIR}/LICENSE.txt")

add_custom_target(zarnith_shipped_files ALL DEPENDS ${shipped_copies})
add_dependencies(zarnith zarnith_shipped_files)

# The packages: cmake --build --preset windows --target packages
set(ZARNITH_PACKAGE_NAME "zarnith-${PROJECT_VERSION}-win64")
set(ZARNITH_PACKAGE_DIR "${CMAKE_BINARY_DIR}/packages")
set(ZARNITH_PACKAGE_ZIP "${ZARNITH_PACKAGE_DIR}/${ZARNITH_PACKAGE_NAME}.zip")
set(ZARNITH_PACKAGE_MSI "${ZARNITH_PACKAGE_DIR}/${ZARNITH_PACKAGE_NAME}.msi")
set(ZARNITH_DOWNLOAD_URL "https://zarnith.example/download/${PROJECT_VERSION}" CACHE STRING
    "Where the released zip and installer can be downloaded, for the package manifests")
set(ZARNITH_HOMEPAGE_URL "https://zarnith.example/" CACHE STRING
    "The project's home page, for the package manifests")

# A release exe goes without its debug sections and with no link time in
# it, so that one commit always gives the same bytes. (Stripping afterwards
# would write the time of stripping into it.)
if(MINGW)
    target_link_options(zarnith PRIVATE -Wl,--no-insert-timestamp
                        $<$<CONFIG:Release,MinSizeRel>:-s>)
endif()
# The shipped files in one folder, from which both packages are made.
set(stage "${CMAKE_BINARY_DIR}/package/stage")
set(ZARNITH_PACKAGE_STAGE "${stage}")
set(staged_exe "${stage}/zarnith.exe")
add_custom_command(OUTPUT "${staged_exe}"
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zarnith> ${staged_exe}
    DEPENDS zarnith VERBATIM)
set(staged_files "${staged_exe}")
foreach(copy IN LISTS shipped_copies)
    get_filename_component(name "${copy}" NAME)
    add_custom_command(OUTPUT "${stage}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy "${copy}" "${stage}/${name}"
        DEPENDS "${copy}" VERBATIM)
    list(APPEND staged_files "${stage}/${name}")
endforeach()

find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
    message(STATUS "No Python 3: the package targets are not available")
    return()
endif()

add_custom_command(OUTPUT "${ZARNITH_PACKAGE_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZARNITH_PACKAGE_DIR}"
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/make_zip.py
            ${ZARNITH_PACKAGE_ZIP} ${ZARNITH_PACKAGE_NAME} ${staged_files}
    DEPENDS ${staged_files} "${PROJECT_SOURCE_DIR}/packaging/make_zip.py"
    COMMENT "Packing ${ZARNITH_PACKAGE_NAME}.zip"
    VERBATIM)
add_custom_target(package_zip DEPENDS "${ZARNITH_PACKAGE_ZIP}")

find_program(ZARNITH_WIXL wixl)
if(NOT ZARNITH_WIXL)
    message(STATUS "No wixl (Debian's msitools): the installer and the manifests are not made")
    return()
endif()
set(ZARNITH_BUILD_INSTALLER "${PROJECT_SOURCE_DIR}/packaging/BuildInstaller.cmake")
add_custom_command(OUTPUT "${ZARNITH_PACKAGE_MSI}"
    COMMAND ${CMAKE_COMMAND} -DWIXL=${ZARNITH_WIXL} -DVERSION=${PROJECT_VERSION} -DFILES=${stage}
            -DOUTPUT=${ZARNITH_PACKAGE_MSI} -P ${ZARNITH_BUILD_INSTALLER}
    DEPENDS ${staged_files} ${ZARNITH_BUILD_INSTALLER} "${PROJECT_SOURCE_DIR}/packaging/zarnith.wxs"
            "${PROJECT_SOURCE_DIR}/resources/zarnith.ico"
    COMMENT "Building ${ZARNITH_PACKAGE_NAME}.msi"
    VERBATIM)
add_custom_target(package_msi DEPENDS "${ZARNITH_PACKAGE_MSI}")

set(templates "${PROJECT_SOURCE_DIR}/packaging")
set(manifests
    "${ZARNITH_PACKAGE_DIR}/SHA256SUMS"
    "${ZARNITH_PACKAGE_DIR}/scoop/zarnith.json"
    "${ZARNITH_PACKAGE_DIR}/winget/manifests/z/Zarnith/Zarnith/${PROJECT_VERSION}/Zarnith.Zarnith.yaml")
add_custom_command(OUTPUT ${manifests}
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DZIP=${ZARNITH_PACKAGE_ZIP}
            -DMSI=${ZARNITH_PACKAGE_MSI} -DPACKAGE_NAME=${ZARNITH_PACKAGE_NAME}
            -DDOWNLOAD_URL=${ZARNITH_DOWNLOAD_URL} -DHOMEPAGE_URL=${ZARNITH_HOMEPAGE_URL}
            -DTEMPLATES=${templates} -DOUTPUT=${ZARNITH_PACKAGE_DIR}
            -P ${templates}/WriteManifests.cmake
    DEPENDS "${ZARNITH_PACKAGE_ZIP}" "${ZARNITH_PACKAGE_MSI}" ${templates}/WriteManifests.cmake
            ${templates}/winget/Zarnith.Zarnith.yaml.in
            ${templates}/winget/Zarnith.Zarnith.installer.yaml.in
            ${templates}/winget/Zarnith.Zarnith.locale.en-US.yaml.in
            ${templates}/scoop/zarnith.json.in
    COMMENT "Writing the winget and Scoop manifests and SHA256SUMS"
    VERBATIM)
add_custom_target(packages ALL DEPENDS ${manifests})
