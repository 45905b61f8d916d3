# Every include folder pkg-config gives for a set of modules must exist. A folder that is not
# there means a package that is not installed (the .pc file of one package naming the headers
# of another), and passing it over would only move the failure to a compile on some other
# machine, as "No such file or directory".
#   mi_check_include_folders(SHEETS)  checks SHEETS_INCLUDE_DIRS (from pkg_check_modules)
function(mi_check_include_folders prefix)
  foreach(dir IN LISTS ${prefix}_INCLUDE_DIRS)
    if(NOT EXISTS "${dir}")
      message(FATAL_ERROR "pkg-config gives the include folder ${dir}, and it does not exist: the package "
                          "that ships those headers is not installed (./scripts/bootstrap installs every "
                          "package of scripts/debian-packages.txt; one missing from that list goes in it)")
    endif()
  endforeach()
endfunction()
