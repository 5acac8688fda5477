# The Windows program and its tests compiled as Visual Studio does, STRCRYPT_WINDOWS_ARCH x86
# or x64: clang-cl against Wine's headers (libwine-dev) and libc++'s. Debian has no MSVC
# libraries, so nothing links: `true` stands in for the linker and the manifest tool.
set(CMAKE_SYSTEM_NAME Windows)
if(STRCRYPT_WINDOWS_ARCH STREQUAL "x64")
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
    set(triple x86_64-pc-windows-msvc)
else()
    set(CMAKE_SYSTEM_PROCESSOR x86)
    set(triple i686-pc-windows-msvc)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STRCRYPT_WINDOWS_ARCH)
set(llvm 14)  # Debian 12's LLVM: the version in every tool's name and in libc++'s path
set(CMAKE_CXX_COMPILER clang-cl-${llvm})
set(CMAKE_C_COMPILER clang-cl-${llvm})  # GoogleTest's project names C too
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_AR llvm-lib-${llvm})  # archives the encoder and the front end
set(CMAKE_RC_COMPILER llvm-rc-${llvm})  # compiles the version resource
set(CMAKE_LINKER true)
set(CMAKE_MT true)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)  # CMake's compiler checks link nothing

# System headers in Visual Studio's order, and msvc-compat.h for what Wine's lack.
set(wine /usr/include/wine/wine)
set(headers /usr/lib/llvm-${llvm}/include/c++/v1 ${wine}/msvcrt ${wine}/windows)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH cmake_dir)
# As Visual Studio 2022; Wine's WCHAR as wchar_t and its SEH names; libc++ without vcruntime
# headers (Debian has none) or threads (which need a timespec Wine's time.h lacks).
set(flags "-fms-compatibility-version=19.30 -DWINE_UNICODE_NATIVE -DUSE_COMPILER_EXCEPTIONS -D_LIBCPP_NO_VCRUNTIME \
-D_LIBCPP_HAS_NO_THREADS /FI\"${cmake_dir}/msvc-compat.h\"")
# Wine's winnt.h defines functions under clang-cl's intrinsics' names: renamed.
foreach(name And64 CompareExchange128 CompareExchangePointer Decrement64 ExchangeAdd64 ExchangePointer
             Increment64 Or64 Xor64)
    string(APPEND flags " -D_Interlocked${name}=strcrypt_wine_Interlocked${name}")
endforeach()
foreach(dir IN LISTS headers)
    string(APPEND flags " /imsvc ${dir}")
endforeach()
set(CMAKE_CXX_FLAGS_INIT "${flags}")
set(CMAKE_C_FLAGS_INIT "${flags}")
# The version resource is preprocessed by clang-cl and needs winver.h.
set(CMAKE_RC_STANDARD_INCLUDE_DIRECTORIES ${wine}/windows)
