# cmake -DVERSION=X.Y.Z -DZIP=PATH -DMSI=PATH -DPACKAGE_NAME=NAME
#       -DDOWNLOAD_URL=URL -DHOMEPAGE_URL=URL -DTEMPLATES=DIR -DOUTPUT=DIR
#       -P WriteManifests.cmake
# Writes the winget manifest set and the Scoop manifest of the built zip and
# installer, with their SHA-256, and SHA256SUMS beside the packages.
foreach(variable VERSION ZIP MSI PACKAGE_NAME DOWNLOAD_URL HOMEPAGE_URL TEMPLATES OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "WriteManifests.cmake needs -D${variable}=...")
    endif()
endforeach()

file(SHA256 "${ZIP}" ZIP_SHA256)
file(SHA256 "${MSI}" MSI_SHA256)
string(TOUPPER "${ZIP_SHA256}" ZIP_SHA256_UPPER)
string(TOUPPER "${MSI_SHA256}" MSI_SHA256_UPPER)
get_filename_component(ZIP_NAME "${ZIP}" NAME)
get_filename_component(MSI_NAME "${MSI}" NAME)

# The folder layout of the community winget repository.
set(winget_dir "${OUTPUT}/winget/manifests/z/Zarnith/Zarnith/${VERSION}")
file(REMOVE_RECURSE "${OUTPUT}/winget")
foreach(manifest Zarnith.Zarnith.yaml Zarnith.Zarnith.installer.yaml
                 Zarnith.Zarnith.locale.en-US.yaml)
    configure_file("${TEMPLATES}/winget/${manifest}.in" "${winget_dir}/${manifest}" @ONLY
                   NEWLINE_STYLE UNIX)
endforeach()
configure_file("${TEMPLATES}/scoop/zarnith.json.in" "${OUTPUT}/scoop/zarnith.json" @ONLY
               NEWLINE_STYLE UNIX)

# The format of sha256sum, so that "sha256sum -c SHA256SUMS" checks them.
file(WRITE "${OUTPUT}/SHA256SUMS" "${MSI_SHA256}  ${MSI_NAME}\n${ZIP_SHA256}  ${ZIP_NAME}\n")
