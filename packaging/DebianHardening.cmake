# Debian's hardening flags, as dpkg-buildflags gives them to every Debian
# package (fortify, stack protector, format checks, relro, bindnow): included
# before any target exists, so that the programs and the package carry them.
#
# Only the hardening part is taken. The optimisation and debug flags stay the
# build type's (-O2 -g for RelWithDebInfo), and the file-prefix maps name the
# folder dpkg-buildflags runs in, which says nothing about our sources.
# Sanitizer builds and unoptimised builds go without: _FORTIFY_SOURCE needs
# optimisation, and AddressSanitizer does its own checks of the same calls.
option(TASQUELO_HARDENING "Build with Debian's hardening flags (from dpkg-buildflags)" ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
if(TASQUELO_HARDENING AND NOT TASQUELO_SANITIZE AND NOT build_type STREQUAL "DEBUG")
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(area IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${area}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${area} failed")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-g|^-O|prefix-map=")
      if(area STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
      list(APPEND TASQUELO_HARDENING_FLAGS ${flags})
    endforeach()
    message(STATUS "Debian hardening flags: ${TASQUELO_HARDENING_FLAGS}")
  else()
    message(STATUS "Debian hardening flags: none (no dpkg-buildflags)")
  endif()
endif()
unset(build_type)
