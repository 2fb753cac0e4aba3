# SPDX-License-Identifier: GPL-3.0-or-later
# The protections Debian builds its programs with: checked buffer functions, a guarded stack and
# a relocation table made read-only once the program is loaded. Left out of a sanitizer build,
# whose own checks they would only get in the way of.
if(NOT QUARRENDELL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-fstack-protector-strong
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
