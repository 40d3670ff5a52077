# Installs the udev rules (the mouse's hidraw nodes, /dev/uinput) and the
# uinput modules-load entry where udev and systemd read them: under /usr/lib
# for the prefix /usr (the Debian package), under /etc for /usr/local. Any
# other prefix, or folders this user cannot write, skip them with the
# commands that install them by hand: the rest works without them, only the
# mouse stays root's until they are in place. (z3_system_sources is set
# before: the folder of the rule files.)
include(${CMAKE_CURRENT_LIST_DIR}/WritableFolder.cmake)
string(REGEX REPLACE "/+" "/" prefix "${CMAKE_INSTALL_PREFIX}/")
set(reason "")
if(prefix STREQUAL "/usr/")
  set(rules_dir /usr/lib/udev/rules.d)
  set(modules_dir /usr/lib/modules-load.d)
elseif(prefix STREQUAL "/usr/local/")
  set(rules_dir /etc/udev/rules.d)
  set(modules_dir /etc/modules-load.d)
else()
  set(reason "udev reads no rules under ${CMAKE_INSTALL_PREFIX}")
endif()
if(NOT reason)
  foreach(folder ${rules_dir} ${modules_dir})
    z3_writable_folder("$ENV{DESTDIR}${folder}" writable blocking)
    if(NOT writable)
      set(reason "${blocking} is not writable")
      break()
    endif()
  endforeach()
endif()

set(rules "${z3_system_sources}/70-zerrat-z3.rules" "${z3_system_sources}/70-zerrat-z3-uinput.rules")
set(modules "${z3_system_sources}/zerrat-z3-modules.conf")
if(reason)
  list(JOIN rules " " rule_list)
  message(NOTICE "-- Skipped the udev rules (${reason}). Until they are installed, only root "
    "can use the mouse. To install them, as root:\n"
    "     install -m 644 ${rule_list} /etc/udev/rules.d/\n"
    "     install -m 644 ${modules} /etc/modules-load.d/zerrat-z3.conf\n"
    "     udevadm control --reload-rules && udevadm trigger --subsystem-match=hidraw\n"
    "     modprobe uinput && udevadm trigger --sysname-match=uinput")
  return()
endif()
file(INSTALL DESTINATION "${rules_dir}" TYPE FILE FILES ${rules})
file(INSTALL DESTINATION "${modules_dir}" TYPE FILE RENAME zerrat-z3.conf FILES ${modules})
