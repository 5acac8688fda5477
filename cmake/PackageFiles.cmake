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
# A .deb's ar members (debian-binary, control, data) carry the umask's modes: 0644. Each
# is a 60-byte header, its mode at 40 and its size at 48, and its data, padded to even.
set(debs ${CPACK_PACKAGE_FILES})
list(FILTER debs INCLUDE REGEX "\\.deb$")
foreach(deb IN LISTS debs)
    execute_process(COMMAND sh -c [[at=8; for member in 1 2 3; do
        size=$(dd if="$0" bs=1 skip=$((at + 48)) count=10 status=none)
        printf '100644  ' | dd of="$0" bs=1 seek=$((at + 40)) conv=notrunc status=none
        at=$((at + 60 + size + size % 2)); done]] "${deb}")
endforeach()
# No archive names its builder: members are root's (0/0), as in the .deb, with the modes
# of the tree (0644, 0755) whatever the umask. GNU tar packs a tar again; in a zip, the
# uid and gid of each Info-ZIP Unix field ("ux", 11 bytes) are set to 0 in place.
if(CMAKE_HOST_UNIX)
    execute_process(COMMAND sh -c [[set -e; for p; do case $p in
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
