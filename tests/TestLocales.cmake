# Locales compiled into the build tree from the definitions in Debian's
# `locales` package, for the tests that read separators through the C library:
# they run with LOCPATH=${QUENDAL_TEST_LOCPATH} and LC_ALL set to one of these.
# Nothing outside the build tree is needed, and no root.
find_program(QUENDAL_LOCALEDEF localedef REQUIRED)
if(NOT EXISTS /usr/share/i18n/locales/de_DE)
  message(FATAL_ERROR "The locale tests need the locale definitions: install Debian's locales package")
endif()
set(QUENDAL_TEST_LOCPATH ${CMAKE_BINARY_DIR}/locales)
set(test_locales)
foreach(name IN ITEMS de_DE fr_FR de_CH fi_FI ar_EG fa_IR ja_JP en_US)
  set(locale_dir ${QUENDAL_TEST_LOCPATH}/${name}.UTF-8)
  add_custom_command(
    OUTPUT ${locale_dir}/LC_NUMERIC
    COMMAND ${CMAKE_COMMAND} -E make_directory ${locale_dir}
    COMMAND ${QUENDAL_LOCALEDEF} -i ${name} -f UTF-8 ${locale_dir}
    DEPENDS /usr/share/i18n/locales/${name}
    COMMENT "Compiling the locale ${name}.UTF-8 for the tests"
    VERBATIM)
  list(APPEND test_locales ${locale_dir}/LC_NUMERIC)
endforeach()
# A locale of the tests' own, with empty numeric separators: localedef takes its empty
# decimal point only when forced (-c), and then says so unless quiet.
set(locale_dir ${QUENDAL_TEST_LOCPATH}/en_ZZ.UTF-8)
set(definition ${CMAKE_CURRENT_SOURCE_DIR}/widgets/posix/locales/en_ZZ)
add_custom_command(
  OUTPUT ${locale_dir}/LC_NUMERIC
  COMMAND ${CMAKE_COMMAND} -E make_directory ${locale_dir}
  COMMAND ${QUENDAL_LOCALEDEF} --quiet -c -i ${definition} -f UTF-8 ${locale_dir}
  DEPENDS ${definition} /usr/share/i18n/locales/en_US
  COMMENT "Compiling the locale en_ZZ.UTF-8 for the tests"
  VERBATIM)
list(APPEND test_locales ${locale_dir}/LC_NUMERIC)
add_custom_target(quendal_test_locales ALL DEPENDS ${test_locales})
