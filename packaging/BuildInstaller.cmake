# Builds the Windows Installer package of one version with wixl:
#
#   cmake -DWIXL=wixl -DVERSION=X.Y.Z -DFILES=DIR -DOUTPUT=OUT.msi -P BuildInstaller.cmake
#
# DIR holds the shipped files; zarnith.wxs and zarnith.ico are copied into
# it, since wixl reads the files a .wxs names from beside it.
#
# Windows Installer knows a product by its product code: two packages with
# one code are one product, installed once. So the code is not a new one
# for every build but derived from the version (a name-based UUID in the
# namespace of the upgrade code): a rebuild of an installed version can
# only repair it, never install beside it, and each version has a code of
# its own, which the major upgrade of a later version removes.

foreach(variable WIXL VERSION FILES OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "BuildInstaller.cmake needs -D${variable}=...")
    endif()
endforeach()

# The upgrade code names Zarnith across all its versions: never change it.
set(upgrade_code "6EED474B-53D1-4B6F-9F3D-83A162218A2C")
string(UUID product_code NAMESPACE ${upgrade_code} NAME "${VERSION}" TYPE SHA1 UPPER)

get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(COPY "${source}/packaging/zarnith.wxs" "${source}/resources/zarnith.ico"
     DESTINATION "${FILES}")
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
# From the files' folder: wixl looks there for sources named without one.
execute_process(
    COMMAND "${WIXL}" -a x64 -D "Version=${VERSION}" -D "ProductCode=${product_code}"
            -D "UpgradeCode=${upgrade_code}" -o "${OUTPUT}" "${FILES}/zarnith.wxs"
    WORKING_DIRECTORY "${FILES}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl failed (${status}) on ${FILES}/zarnith.wxs")
endif()
