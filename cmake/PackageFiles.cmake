cmake_minimum_required(VERSION 3.25)  # find_program asks for a program one may run
# Run by CPack around each package. Before it is packed: its folders 0755 as every system
# lays them out, whatever the umask. After: every package of this version in the package
# directory, whichever cpack run made it, listed in SHA256SUMS as `sha256sum -c` reads it.
if(NOT DEFINED CPACK_PACKAGE_FILES)
    # A package is the same bytes for the same commit, and a .deb says what it depends on.
    if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
        message(FATAL_ERROR "strcrypt: no commit time for the packages: build from a git checkout git answers for or a source package, or set SOURCE_DATE_EPOCH")
    endif()
    find_program(STRCRYPT_SHLIBDEPS dpkg-shlibdeps)
    if(CPACK_GENERATOR STREQUAL "DEB" AND NOT STRCRYPT_SHLIBDEPS)
        message(FATAL_ERROR "strcrypt: a .deb needs dpkg-shlibdeps for its Depends: install Debian's dpkg-dev")
    endif()
    file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    return()
endif()
# No archive names its builder or follows the umask. A .deb's three ar members get mode
# 0644 (each a 60-byte header, mode at 40, size at 48, then its data padded to even); GNU
# tar packs a tar again, members 0/0 with the tree's modes; a zip's Info-ZIP Unix fields
# ("ux", 11 bytes) get uid and gid 0 in place.
if(CMAKE_HOST_UNIX)
    execute_process(COMMAND sh -c [[set -e; for p; do case $p in
        *.deb) at=8; for member in 1 2 3; do
            size=$(dd if="$p" bs=1 skip=$((at + 48)) count=10 status=none)
            printf '100644  ' | dd of="$p" bs=1 seek=$((at + 40)) conv=notrunc status=none
            at=$((at + 60 + size + size % 2)); done;;
        *.tar.*) d=$(mktemp -d); tar -xf "$p" -C "$d"; tar -C "$d" --sort=name --owner=0 --group=0 \
            --numeric-owner --mode=u+w,go-w,a+rX --mtime=@"$SOURCE_DATE_EPOCH" --clamp-mtime --format=gnu \
            -caf "$p" $(ls "$d"); rm -rf "$d";;
        *.zip) for at in $(LC_ALL=C grep -obUaP 'ux\x0b\x00\x01\x04' "$p" | cut -d: -f1); do
            for field in 6 11; do dd if=/dev/zero of="$p" bs=1 seek=$((at + field)) count=4 conv=notrunc status=none; done
        done;; esac; done]] sh ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(GLOB packages "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}[-_]${CPACK_PACKAGE_VERSION}[-_]*")
set(lines "")
foreach(package IN LISTS packages CPACK_PACKAGE_FILES)  # this run's are not copied out yet
    get_filename_component(name "${package}" NAME)
    file(SHA256 "${package}" hash)
    list(FILTER lines EXCLUDE REGEX "  ${name}$")
    list(APPEND lines "${hash}  ${name}")
endforeach()
list(SORT lines)
list(JOIN lines "\n" text)
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${text}\n")
